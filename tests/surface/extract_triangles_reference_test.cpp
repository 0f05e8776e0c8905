// ExtractTriangles against ExtractTrianglesReference, the plain cube pass it
// must match: the count and every stored triangle, vertex and normal bits
// included, on sampled surfaces and on hand-filled grids that put the
// classification and the interpolation on edge.
#include "surface/extract_triangles_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "formula/default_formula.h"
#include "surface/extract_triangles.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

using test::BoxSettings;
using test::DefaultBox;

class ExtractTrianglesEqualityTest : public testing::Test {
 protected:
  // Every vertex and normal coordinate the same to the bit. A grid holding
  // NaN (which sampling never leaves) makes NaN normals, whose sign bit
  // depends on which operand of a sum the compiled code names first; those
  // need only both be NaN.
  void ExpectSameTriangles(const std::string& what) {
    SCOPED_TRACE(what);
    ExtractTriangles(*grid_, *fast_);
    ExtractTrianglesReference(*grid_, *reference_);
    ASSERT_EQ(fast_->TriangleCount, reference_->TriangleCount);
    for (int n = 1; n <= fast_->TriangleCount; ++n) {
      const Triangle& a = fast_->At(n);
      const Triangle& b = reference_->At(n);
      for (int m = 0; m < 3; ++m) {
        for (const auto field : {&Triangle::Vertex, &Triangle::Normal}) {
          const Vector3D& u = (a.*field)[m];
          const Vector3D& v = (b.*field)[m];
          for (const auto axis : {&Vector3D::X, &Vector3D::Y, &Vector3D::Z}) {
            const double p = u.*axis;
            const double q = v.*axis;
            ASSERT_TRUE(std::memcmp(&p, &q, sizeof p) == 0 || (std::isnan(p) && std::isnan(q)))
                << "triangle " << n << ", vertex " << m << ": " << p << " against " << q;
          }
        }
      }
    }
  }

  void SampleAndCompare(const RenderSettings& settings) {
    ViewState state;
    ASSERT_EQ(test::Sample(settings, state, *grid_), "") << settings.Formula;
    ExpectSameTriangles(settings.Formula + " at " + std::to_string(settings.NodalPoints));
  }

  std::unique_ptr<ValueGrid> grid_ = std::make_unique<ValueGrid>();
  std::unique_ptr<TriangleStore> fast_ = std::make_unique<TriangleStore>();
  std::unique_ptr<TriangleStore> reference_ = std::make_unique<TriangleStore>();
};

TEST_F(ExtractTrianglesEqualityTest, SampledSurfaces) {
  const char* formulas[] = {
      kDefaultFormula,
      "x^2+y^2+z^2-1",
      "sin(9*x)*cos(9*y)+sin(9*z)",  // many small pieces, every case
      "x-0.3",
      "abs(x)+abs(y)+abs(z)-1",
      "x*y*z",  // zeros exactly on the lattice planes
      "1",      // no surface
  };
  for (const char* formula : formulas) {
    for (const int points : {2, 3, 25, 51}) SampleAndCompare(DefaultBox(formula, points));
  }
  SampleAndCompare(BoxSettings("x^2+y^2-z", -1, 1, -0.5, 0.3, -0.5, 0.3, 17));
  SampleAndCompare(BoxSettings("sin(5*x*y)-z", -1.3, 0.7, -0.2, 1.1, -1, 1, 51));
}

// At the finest grid the store outgrows its first 50,000 triangles; the
// triangles of a later, smaller run overwrite the start of the grown store.
TEST_F(ExtractTrianglesEqualityTest, TheFinestGridAndARunAfterIt) {
  SampleAndCompare(DefaultBox(kDefaultFormula, 101));
  SampleAndCompare(DefaultBox("sin(9*x)*cos(9*y)+sin(9*z)", 101));
  SampleAndCompare(DefaultBox("x^2+y^2+z^2-1", 25));
}

// Hand-filled blocks: exact zeros (not above zero), values closer than
// 1e-8 (the weight 0), signed zeros, a NaN, infinities, stale cells just
// past the block (which the last layers' gradients must not read), and
// blocks of two points along an axis.
TEST_F(ExtractTrianglesEqualityTest, HandFilledGrids) {
  for (double& cell : grid_->Cells) cell = 1e6;  // stale values everywhere
  const struct {
    const char* What;
    int Nx, Ny, Nz;
    double (*F)(int, int, int);
  } blocks[] = {
      {"checkerboard", 6, 7, 5, [](int i, int j, int k) { return ((i + j + k) % 2) ? 1.0 : -1.0; }},
      {"zeros", 5, 5, 5, [](int i, int j, int k) { return (i * j * k) % 3 == 0 ? 0.0 : 1.0; }},
      {"signed zeros", 4, 4, 4, [](int i, int j, int) { return (i + j) % 2 ? -0.0 : 0.5; }},
      {"close values", 5, 4, 3,
       [](int i, int j, int k) { return (i + j + k) % 2 ? 5e-9 : -4e-9 * (1 + k); }},
      {"tiny and huge", 4, 5, 6,
       [](int i, int j, int k) {
         return std::ldexp((i + j + k) % 3 - 1.0, 300 * ((i + k) % 3 - 1));
       }},
      {"not finite", 5, 5, 5,
       [](int i, int j, int k) {
         if (i != 2 || j != 2) return k - 2.0;
         return k % 2 ? std::numeric_limits<double>::quiet_NaN()
                      : -std::numeric_limits<double>::infinity();
       }},
      {"two points", 2, 2, 2, [](int i, int j, int k) { return i + j + k - 1.5; }},
      {"two along z", 9, 8, 2, [](int i, int j, int k) { return i - j + 0.25 * k - 0.1; }},
      {"every case", 10, 10, 10,
       [](int i, int j, int k) { return ((i * 7 + j * 13 + k * 29) % 5) - 2.0; }},
  };
  for (const auto& b : blocks) {
    test::FillBlock(*grid_, b.Nx, b.Ny, b.Nz, b.F);
    ExpectSameTriangles(b.What);
  }
}

// Counts that describe no block inside the grid leave the store empty.
TEST_F(ExtractTrianglesEqualityTest, CountsBeyondTheGrid) {
  grid_->GridCountX = 255;
  grid_->GridCountY = 3;
  grid_->GridCountZ = 3;
  ExpectSameTriangles("wrapped count");
  EXPECT_EQ(fast_->TriangleCount, 0);
}

}  // namespace
}  // namespace isoshade
