// DrawShadedSurfaceWithOptions against its brute-force reference (each pixel
// the nearest of all triangles covering its centre), pixel for pixel and
// depth for depth: closed surfaces that fold in front of themselves, two
// bodies one behind the other, scattered triangles reaching past the
// picture and behind the eye, from many eyes, with the same counts of drawn
// and left-out triangles; and with Depth off, the pass with options against
// the plain pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "raster/view_images.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_shaded_surface_with_options.h"
#include "view/draw_shaded_surface_with_options_reference.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/view_test_support.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

// Each test fills a TriangleStore with shapes given in scene coordinates, which AddTriangle turns
// into grid units, and draws it into one or more Scene objects, each holding its own view, picture
// and depth buffer. Most tests then loop over kEyes and compare two or three such pictures byte
// for byte, so a Scene has to start from the same background and cleared depths as its partner.
// Because two blank pictures are equal too, several tests also check how many pixels differ from
// the background.
constexpr double kPi = 3.14159265358979323846;

// Grid units of a 25-point lattice over -1.1..1.1: the scene point of grid
// point g is 2.2/24 * g - 1.1.
constexpr double kStep = 2.2 / 24;
constexpr double kDef1 = -1.1;

// The inverse of the mapping above: scene 0 gives 1.1 / (2.2 / 24) = 12, the middle of the
// lattice, and -1.1 and 1.1 give 0 and 24. Scene hands the same kDef1 and kStep to the drawing; if
// the two disagreed, shapes would land shifted or scaled. Points outside the lattice give values
// below 0 or above 24, which the scattered triangles rely on.
Vector3D GridOf(double x, double y, double z) {
  return Vector3D{(x - kDef1) / kStep, (y - kDef1) / kStep, (z - kDef1) / kStep};
}

void AddTriangle(TriangleStore& store, const Vector3D (&at)[3], const Vector3D (&normal)[3]) {
  // The count goes up before the slot is taken, so the first triangle sits in slot 1, not 0. The
  // store must have room for one more; that is not checked here.
  Triangle& t = store.At(++store.TriangleCount);
  for (int m = 0; m < 3; ++m) {
    t.Vertex[m] = GridOf(at[m].X, at[m].Y, at[m].Z);
    // Normals go in unscaled: the step is the same on the three axes, so a direction in the scene
    // is the same direction in the grid.
    t.Normal[m] = normal[m];
  }
}

// A sphere of scene radius r around c, outward normals (where F grows for
// x^2+y^2+z^2-r^2), as rings x sides quads split in two.
void AddSphere(TriangleStore& store, Vector3D c, double r, int rings, int sides) {
  // The unit normal is computed first and the vertex is the centre plus r times it, so the two
  // agree by construction. Theta runs from 0 at the +z pole to pi at the other, where the corners
  // of a ring fall together; one triangle of each quad there has no area, or next to none.
  const auto point = [&](int i, int j, Vector3D& at, Vector3D& normal) {
    const double theta = kPi * i / rings;
    const double phi = 2 * kPi * j / sides;
    normal =
        Vector3D{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    at = Vector3D{c.X + r * normal.X, c.Y + r * normal.Y, c.Z + r * normal.Z};
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      Vector3D a[4], n[4];
      point(i, j, a[0], n[0]);
      point(i + 1, j, a[1], n[1]);
      point(i + 1, j + 1, a[2], n[2]);
      point(i, j + 1, a[3], n[3]);
      // Both halves use the diagonal a[0] to a[2] with identical corner values, so no gap opens
      // between them. A sphere adds 2 * rings * sides triangles, for example 2 * 8 * 10 = 160.
      AddTriangle(store, {a[0], a[1], a[2]}, {n[0], n[1], n[2]});
      AddTriangle(store, {a[0], a[2], a[3]}, {n[0], n[2], n[3]});
    }
  }
}

// The torus lies around the z axis: ring is the distance from the axis to the middle of the tube,
// tube the tube's radius. With 0.7 and 0.3 it spans radii 0.4 to 1.0 and heights -0.3 to 0.3.
void AddTorus(TriangleStore& store, double ring, double tube, int rings, int sides) {
  const auto point = [&](int i, int j, Vector3D& at, Vector3D& normal) {
    const double u = 2 * kPi * i / rings;
    const double v = 2 * kPi * j / sides;
    // The outward direction from the tube's middle circle, already of unit length; the vertex
    // below is that circle's point plus tube times this normal.
    normal = Vector3D{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
    const double radius = ring + tube * std::cos(v);
    at = Vector3D{radius * std::cos(u), radius * std::sin(u), tube * std::sin(v)};
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      Vector3D a[4], n[4];
      point(i, j, a[0], n[0]);
      point(i + 1, j, a[1], n[1]);
      point(i + 1, j + 1, a[2], n[2]);
      point(i, j + 1, a[3], n[3]);
      AddTriangle(store, {a[0], a[1], a[2]}, {n[0], n[1], n[2]});
      AddTriangle(store, {a[0], a[2], a[3]}, {n[0], n[2], n[3]});
    }
  }
}

// Large and small triangles anywhere around the scene, some through the
// eye's plane, some far past the picture.
void AddScattered(TriangleStore& store, int count, std::uint32_t seed) {
  // A fixed seed gives the same triangles on each run of a build, so a mismatch can be reproduced.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> centre(-3.0, 3.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double size[] = {0.05, 0.4, 2.0, 30.0};
  for (int k = 0; k < count; ++k) {
    const Vector3D c{centre(random), centre(random), centre(random)};
    // The four sizes take turns, so 120 triangles are 30 of each. At size 30 a corner can lie up
    // to 33 from the origin on an axis, far beyond the window's half width of 1.5.
    const double s = size[k % 4];
    Vector3D at[3], normal[3];
    for (int m = 0; m < 3; ++m) {
      // Braced initializers are evaluated left to right, so the order of the random draws, and
      // with it the shape, is fixed.
      at[m] = Vector3D{c.X + s * unit(random), c.Y + s * unit(random), c.Z + s * unit(random)};
      normal[m] = Vector3D{unit(random), unit(random), unit(random)};
    }
    AddTriangle(store, at, normal);
  }
}

struct Eye {
  double Alfa, Beta, Dist;
};

// What one drawing reads and writes, made ready by the constructor. Use a new Scene for each
// drawing: pixels and depths left by an earlier one would take part in the next.
struct Scene {
  RenderSettings Settings;
  ViewState View;
  ViewImages Images;
  DepthBuffer Depth;

  Scene(const Eye& eye, int width, int height) {
    Settings.DefX1 = Settings.DefY1 = Settings.DefZ1 = kDef1;
    View.StepX = View.StepY = View.StepZ = kStep;
    View.Surface = Rgb{10, 150, 255};
    SetViewFrame(View, eye.Alfa, eye.Beta, eye.Dist);
    SetLightDir(View.LightDir, 30, 30);
    // The window's height follows the picture's shape so that a pixel spans the same length both
    // ways. For 40 by 52 the aspect is 1.3 and y runs from -1.95 to 1.95.
    const double aspect = static_cast<double>(height) / width;
    SetWindowMapping(View, -1.5, 1.5, -1.5 * aspect, 1.5 * aspect, width, height);
    SetupImage(Images, width, height);
    SetupMemoryImage(Images, width, height);
    // PixelsNot is called with this same colour to tell drawn pixels from untouched ones, so the
    // two must change together.
    FillBackground(Images, 255, 255, 230);
    SetupDepthBuffer(Depth, width, height);
    // Clearing gives both sides of a comparison the same depths at pixels that no triangle
    // reaches.
    ClearDepthBuffer(Depth);
  }
};

bool SameBytes(const Bitmap24& a, const Bitmap24& b) {
  // The sizes are compared first, and the && keeps memcmp from running on pictures of different
  // size. Whole strides are compared, so any padding at the end of a row has to match as well.
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), static_cast<std::size_t>(a.Stride()) * a.Height()) == 0;
}

int PixelsNot(const Bitmap24& image, Rgb background) {
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint8_t* pixel = image.Row(y) + 3 * x;
      // The bytes of a pixel are stored blue, green, red, hence the reversed indices. A drawn
      // pixel whose shade happened to equal the background would not be counted.
      if (Rgb{pixel[2], pixel[1], pixel[0]} != background) ++count;
    }
  }
  return count;
}

// Draws the store both ways and expects the same picture, depths and
// counts (with Depth every triangle drawn, clipped; without, what a count
// apart from the passes finds); returns how many pixels were drawn.
int ExpectFastEqualsReference(const TriangleStore& store, const Eye& eye,
                              const PictureOptions& options, int width, int height) {
  // Two scenes from the same eye and size, so that neither drawing sees the other's pixels or
  // depths.
  Scene fast(eye, width, height);
  Scene reference(eye, width, height);
  DrawnCounts fastCounts, referenceCounts;
  EXPECT_TRUE(DrawShadedSurfaceWithOptions(store, {}, fast.Settings, fast.View, options,
                                           fast.Images, fast.Depth, ProgressHook(), &fastCounts));
  EXPECT_TRUE(DrawShadedSurfaceWithOptionsReference(store, {}, reference.Settings, reference.View,
                                                    options, reference.Images, reference.Depth,
                                                    ProgressHook(), &referenceCounts));
  // EXPECT rather than ASSERT: gtest's ASSERT needs a function returning void, and this way the
  // remaining eyes are still tried.
  EXPECT_TRUE(SameBytes(fast.Images.Image, reference.Images.Image))
      << "eye " << eye.Alfa << " " << eye.Beta << " " << eye.Dist;
  // An exact comparison with no tolerance: both passes must arrive at the same depth values, not
  // merely close ones.
  EXPECT_TRUE(fast.Depth.Values == reference.Depth.Values);
  // With Depth the whole store counts as drawn, even triangles that cover no pixel. For the torus
  // of 320 and the sphere of 160 triangles, Drawn is 480 from each eye.
  const DrawnCounts expected =
      options.Depth ? DrawnCounts{store.TriangleCount, 0, 0}
                    : testing::CountByProjection(store, fast.Settings, fast.View, width, height);
  testing::ExpectCounts(fastCounts, expected);
  testing::ExpectCounts(referenceCounts, expected);
  return PixelsNot(fast.Images.Image, Rgb{255, 255, 230});
}

// Besides ordinary views these take in both directions along the z axis (Beta 90 and -90), eyes
// close to or among the shapes, a negative distance and a Beta of 180. The first entry also serves
// alone at the end of the patches test.
const Eye kEyes[] = {
    {60, 25, 15},  {0, 90, 15},  {0, -90, 15},  {200, -40, 6}, {135, 10, 3},
    {300, 70, 15}, {45, 0, 1.0}, {10, -5, 0.3}, {90, 30, -8},  {250, 180, 4},
};

TEST(DrawWithOptionsReferenceTest, DepthMatchesBruteForceOnSurfacesThatFoldOverThemselves) {
  TriangleStore store;
  AddTorus(store, 0.7, 0.3, 16, 10);
  // The sphere's radius of 0.35 fits inside the torus's hole of about 0.4, so the bodies do not
  // meet, yet one can hide part of the other.
  AddSphere(store, {0.0, 0.0, 0.0}, 0.35, 8, 10);
  PictureOptions options;
  options.Depth = true;
  int drawn = 0;
  for (const Eye& eye : kEyes) drawn += ExpectFastEqualsReference(store, eye, options, 61, 47);
  // The sum over the ten eyes must exceed three full pictures, 8601 pixels, so that equal but
  // nearly empty pictures cannot pass.
  EXPECT_GT(drawn, 61 * 47 * 3);
}

TEST(DrawWithOptionsReferenceTest, DepthMatchesBruteForceWithTwoBodiesAndScatteredTriangles) {
  TriangleStore store;
  // The spheres span heights 0.1 to 0.9 and -0.9 to -0.1; seen along the z axis, one stands behind
  // the other.
  AddSphere(store, {0.0, 0.0, 0.5}, 0.4, 6, 8);
  AddSphere(store, {0.0, 0.0, -0.5}, 0.4, 6, 8);
  AddScattered(store, 120, 7);
  PictureOptions options;
  options.Depth = true;
  options.TwoSided = true;
  options.Ambient = 0.25;
  int drawn = 0;
  for (const Eye& eye : kEyes) drawn += ExpectFastEqualsReference(store, eye, options, 40, 52);
  EXPECT_GT(drawn, 40 * 52 * 3);
}

TEST(DrawWithOptionsReferenceTest, WithoutDepthTheColourOptionsMatchTheReferenceToo) {
  TriangleStore store;
  AddTorus(store, 0.7, 0.3, 12, 8);
  AddScattered(store, 60, 11);
  PictureOptions options;
  options.TwoSided = true;
  options.Ambient = 0.4;
  int drawn = 0;
  for (const Eye& eye : kEyes) drawn += ExpectFastEqualsReference(store, eye, options, 64, 64);
  // The bar is one full picture here, not three, since without Depth triangles at the eye's plane
  // or past the edge are left out whole.
  EXPECT_GT(drawn, 64 * 64);
}

TEST(DrawWithOptionsReferenceTest, WithEveryOptionOffItDrawsWhatThePlainPassDraws) {
  TriangleStore store;
  AddTorus(store, 0.7, 0.3, 24, 12);
  AddScattered(store, 200, 3);
  for (const Eye& eye : kEyes) {
    Scene plain(eye, 120, 90);
    Scene withOptions(eye, 120, 90);
    DrawShadedSurface(store, plain.Settings, plain.View, plain.Images);
    DrawShadedSurfaceWithOptions(store, withOptions.Settings, withOptions.View, PictureOptions(),
                                 withOptions.Images, withOptions.Depth);
    EXPECT_TRUE(SameBytes(plain.Images.Image, withOptions.Images.Image));
  }
}

TEST(DrawWithOptionsReferenceTest, PatchesAreDrawnAfterTheStoreTheSameBothWaysAndOnlyWithDepth) {
  // A torus as the store and scattered triangles as the patches.
  TriangleStore store;
  AddTorus(store, 0.7, 0.3, 16, 10);
  TriangleStore scattered;
  AddScattered(scattered, 80, 5);
  // The span starts at slot 1, the first one AddTriangle fills. It only points into scattered,
  // which must therefore stay alive and unchanged while the span is in use.
  const std::span<const Triangle> patches(&scattered.At(1),
                                          static_cast<std::size_t>(scattered.TriangleCount));
  for (const bool depth : {true, false}) {
    PictureOptions options;
    options.Depth = depth;
    options.TwoSided = true;
    for (const Eye& eye : kEyes) {
      Scene fast(eye, 48, 40);
      Scene reference(eye, 48, 40);
      Scene withoutPatches(eye, 48, 40);
      EXPECT_TRUE(DrawShadedSurfaceWithOptions(store, patches, fast.Settings, fast.View, options,
                                               fast.Images, fast.Depth));
      EXPECT_TRUE(DrawShadedSurfaceWithOptionsReference(store, patches, reference.Settings,
                                                        reference.View, options, reference.Images,
                                                        reference.Depth));
      DrawShadedSurfaceWithOptions(store, withoutPatches.Settings, withoutPatches.View, options,
                                   withoutPatches.Images, withoutPatches.Depth);
      EXPECT_TRUE(SameBytes(fast.Images.Image, reference.Images.Image)) << depth;
      EXPECT_TRUE(fast.Depth.Values == reference.Depth.Values);
      if (!depth) {
        // Without Depth the patches must leave no mark, so the picture equals one drawn without
        // them.
        EXPECT_TRUE(SameBytes(fast.Images.Image, withoutPatches.Images.Image));
      }
    }
  }
  // From one eye the patches show with Depth.
  PictureOptions options;
  options.Depth = true;
  Scene with(kEyes[0], 48, 40);
  Scene without(kEyes[0], 48, 40);
  DrawShadedSurfaceWithOptions(store, patches, with.Settings, with.View, options, with.Images,
                               with.Depth);
  DrawShadedSurfaceWithOptions(store, without.Settings, without.View, options, without.Images,
                               without.Depth);
  // The comparisons above would also hold if both passes ignored the patches; this shows that they
  // really change the picture.
  EXPECT_FALSE(SameBytes(with.Images.Image, without.Images.Image));
}

TEST(DrawWithOptionsReferenceTest, ProgressAndStoppingAreTheSameBothWays) {
  TriangleStore store;
  AddSphere(store, {0, 0, 0}, 0.8, 10, 25);  // 500 triangles
  PictureOptions options;
  options.Depth = true;
  for (const bool reference : {false, true}) {
    Scene scene({60, 25, 15}, 50, 50);
    std::vector<int> calls;
    // The hook answers true at 100 and 200 and false at 300, so the pass must report that it did
    // not finish and must not call again at 400.
    auto stopAt300 = [&](int done, int total) {
      calls.push_back(done);
      EXPECT_EQ(total, 500);
      return done < 300;
    };
    const bool finished =
        reference
            ? DrawShadedSurfaceWithOptionsReference(store, scene.Settings, scene.View, options,
                                                    scene.Images, scene.Depth, stopAt300)
            : DrawShadedSurfaceWithOptions(store, scene.Settings, scene.View, options, scene.Images,
                                           scene.Depth, stopAt300);
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, (std::vector<int>{100, 200, 300}));
  }
}

TEST(DrawWithOptionsReferenceTest, DepthDrawsTheVisiblePartOfATriangleReachingPastThePicture) {
  // One triangle far wider than the picture, in the picture plane: the
  // plain pass leaves it out whole; with Depth every pixel shows it.
  TriangleStore store;
  const Vector3D up{0, 0, 1};
  // The triangle surrounds the window amply: at y = 1.5 it is still about 30 wide on either side
  // of the middle, against the window's 1.5.
  AddTriangle(store, {Vector3D{-50, -50, 0}, Vector3D{50, -50, 0}, Vector3D{0, 80, 0}},
              {up, up, up});
  for (const bool depth : {false, true}) {
    Scene scene({0, 90, 15}, 32, 32);
    PictureOptions options;
    options.Depth = depth;
    options.Ambient = 0.5;
    DrawShadedSurfaceWithOptions(store, scene.Settings, scene.View, options, scene.Images,
                                 scene.Depth);
    EXPECT_EQ(PixelsNot(scene.Images.Image, Rgb{255, 255, 230}), depth ? 32 * 32 : 0);
  }
}

TEST(DrawWithOptionsReferenceTest, AnEyeInsideASphereSeesTheInsideWithDepth) {
  TriangleStore store;
  AddSphere(store, {0, 0, 0}, 1.0, 16, 24);
  for (const bool depth : {false, true}) {
    Scene scene({30, 20, 0.2}, 40, 40);
    PictureOptions options;
    options.Depth = depth;
    options.TwoSided = true;
    DrawShadedSurfaceWithOptions(store, scene.Settings, scene.View, options, scene.Images,
                                 scene.Depth);
    const int drawn = PixelsNot(scene.Images.Image, Rgb{255, 255, 230});
    if (depth) {
      // The sphere surrounds the eye, so a surface lies in each direction and all 1600 pixels must
      // be covered.
      EXPECT_EQ(drawn, 40 * 40);
      // From inside, every vertex faces away: the back colour, shaded.
      const Rgb centre = ReadPixel(scene.Images, {20, 20});
      // The front colour has Red 10 and Blue 255, so more red than blue at the middle pixel tells
      // that the back colour was used.
      EXPECT_GT(centre.Red, centre.Blue);
    } else {
      EXPECT_LT(drawn, 40 * 40);
    }
  }
}

}  // namespace
}  // namespace isoshade

namespace isoshade {
namespace {

TEST(DrawWithOptionsReferenceTest, AmongEqualDepthsTheLaterTriangleWinsAsWithoutDepth) {
  // The same triangle twice, its normals toward the light first and across
  // it second (a different shade): the second shows everywhere it covers.
  TriangleStore store;
  const Vector3D lit{0.75, 0.433013, 0.5};
  // The product of dim with lit is 0.375 - 0.375 + 0.15 = 0.15, against 1 for lit with itself, so
  // the two shades are far apart.
  const Vector3D dim{0.5, -0.866025, 0.3};
  const Vector3D at[3] = {Vector3D{-1, -1, 0.2}, Vector3D{1, -0.8, 0.1}, Vector3D{0, 1, -0.1}};
  AddTriangle(store, at, {lit, lit, lit});
  AddTriangle(store, at, {dim, dim, dim});
  TriangleStore secondOnly;
  // The second triangle drawn alone is the expected picture: a single pixel won by the first of
  // the pair would differ from it.
  AddTriangle(secondOnly, at, {dim, dim, dim});
  PictureOptions options;
  options.Depth = true;
  for (const Eye& eye : kEyes) {
    Scene both(eye, 48, 48);
    Scene second(eye, 48, 48);
    Scene reference(eye, 48, 48);
    DrawShadedSurfaceWithOptions(store, both.Settings, both.View, options, both.Images, both.Depth);
    DrawShadedSurfaceWithOptions(secondOnly, second.Settings, second.View, options, second.Images,
                                 second.Depth);
    DrawShadedSurfaceWithOptionsReference(store, reference.Settings, reference.View, options,
                                          reference.Images, reference.Depth);
    EXPECT_TRUE(SameBytes(both.Images.Image, second.Images.Image));
    // The reference is held to the same rule for ties; otherwise the two passes could disagree
    // wherever triangles coincide.
    EXPECT_TRUE(SameBytes(reference.Images.Image, second.Images.Image));
  }
}

}  // namespace
}  // namespace isoshade
