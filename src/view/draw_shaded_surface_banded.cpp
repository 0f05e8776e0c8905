#include "view/draw_shaded_surface_banded.h"

#include <algorithm>

#include "base/share_layers.h"
#include "raster/fill_triangle.h"
#include "view/shade_vertex.h"
#include "view/vertex_stages.h"

namespace isoshade {

namespace {

// Triangles projected per chunk, and filled between two questions to
// keepGoing: small enough that both threads get many chunks, large enough
// that taking one costs nothing next to it.
constexpr int kProjectChunk = 2048;
constexpr int kFillCheckEvery = 4096;

// Rows of the picture are weighed in this many buckets to place the split.
constexpr int kLoadBuckets = 64;

// Phase one on a range of triangles: projection, shading, counts and the
// weight of the rows each drawn triangle will fill.
struct ProjectPart {
  const TriangleStore* Store = nullptr;
  const VertexStages* Stages = nullptr;
  Rgb Surface;
  int Width = 0;
  int Height = 0;
  ProjectedTriangle* Out = nullptr;
  ProgressHook KeepGoing;  // asked only by this thread's part
  bool Asks = false;
  bool Stopped = false;
  DrawnCounts Counts;
  std::array<long, kLoadBuckets> Load{};

  bool operator()(int first, int end) {
    for (int i = first; i < end; ++i) {
      const Triangle& triangle = Store->At(i + 1);
      ProjectedTriangle& out = Out[i];
      const TriangleFate fate = FateOnPicture(*Stages, triangle, Width, Height, out.Corner);
      Count(Counts, fate);
      if (fate != TriangleFate::Drawn) {
        out.MinY = 1;
        out.MaxY = 0;
        continue;
      }
      for (int m = 0; m < 3; ++m) {
        out.Color[m] = Scaled(Surface, Stages->Brightness(triangle.Normal[m]));
      }
      const int minY = std::min({out.Corner[0].Y, out.Corner[1].Y, out.Corner[2].Y});
      const int maxY = std::max({out.Corner[0].Y, out.Corner[1].Y, out.Corner[2].Y});
      out.MinY = minY;
      out.MaxY = maxY;
      const int middle = (minY + maxY) / 2;
      Load[static_cast<std::size_t>(static_cast<long>(middle) * kLoadBuckets / Height)] +=
          maxY - minY + 4;  // the rows, and the edge walks and setup
    }
    if (Asks && !KeepGoing(end, Store->TriangleCount)) Stopped = true;
    return !Stopped;
  }
};

// Phase two on a band of rows: every drawn triangle's part inside it, in
// store order.
struct FillPart {
  const ProjectedTriangle* Triangles = nullptr;
  int Count = 0;
  ViewImages* Images = nullptr;
  int Split = 0;  // band 0 is rows 0..Split-1, band 1 the rest
  int Height = 0;
  ProgressHook KeepGoing;
  bool Asks = false;

  bool operator()(int band, int) {
    const int firstRow = band == 0 ? 0 : Split;
    const int endRow = band == 0 ? Split : Height;
    for (int i = 0; i < Count; ++i) {
      const ProjectedTriangle& t = Triangles[i];
      // Also passes over the triangles that are not drawn (MinY > MaxY).
      if (t.MaxY >= firstRow && t.MinY < endRow && t.MinY <= t.MaxY) {
        FillTriangleRows(*Images, t.Corner[0], t.Corner[1], t.Corner[2], t.Color[0], t.Color[1],
                         t.Color[2], firstRow, endRow);
      }
      if (Asks && (i + 1) % kFillCheckEvery == 0 && !KeepGoing(i + 1, Count)) return false;
    }
    return true;
  }
};

// The row at which the weight of the rows to fill above it reaches half.
int SplitRow(const std::array<long, kLoadBuckets>& load, int height) {
  long total = 0;
  for (const long w : load) total += w;
  long sum = 0;
  for (int b = 0; b < kLoadBuckets; ++b) {
    sum += load[static_cast<std::size_t>(b)];
    if (2 * sum >= total) return std::clamp((b + 1) * height / kLoadBuckets, 1, height - 1);
  }
  return height / 2;
}

}  // namespace

bool DrawShadedSurfaceBanded(const TriangleStore& store, const RenderSettings& settings,
                             const ViewState& view, ViewImages& images, BandedDrawScratch& scratch,
                             DrawnCounts& counts, ProgressHook keepGoing) {
  counts = DrawnCounts();
  const int count = store.TriangleCount;
  const int width = FillWidth(images);
  const int height = FillHeight(images);
  if (count == 0 || width <= 0 || height <= 0) {
    counts.PastEdge = width <= 0 || height <= 0 ? count : 0;
    return keepGoing(count, count);
  }
  if (scratch.Triangles.size() < static_cast<std::size_t>(count)) {
    scratch.Triangles.resize(static_cast<std::size_t>(count));
  }

  const VertexStages stages(settings, view);
  ProjectPart project;
  project.Store = &store;
  project.Stages = &stages;
  project.Surface = SurfaceColor(view);
  project.Width = width;
  project.Height = height;
  project.Out = scratch.Triangles.data();
  project.KeepGoing = keepGoing;
  ProjectPart projectHelper = project;
  project.Asks = true;
  const int chunks = (count + kProjectChunk - 1) / kProjectChunk;
  // The parts count chunk by chunk; ShareLayers hands out chunk indices.
  struct ChunkPart {
    ProjectPart* Part;
    int Count;
    bool operator()(int first, int end) {
      return (*Part)(first * kProjectChunk, std::min(end * kProjectChunk, Count));
    }
  };
  ChunkPart mineProject{&project, count};
  ChunkPart helperProject{&projectHelper, count};
  ShareLayers(chunks, 1, mineProject, &helperProject);

  counts.Drawn = project.Counts.Drawn + projectHelper.Counts.Drawn;
  counts.AtEye = project.Counts.AtEye + projectHelper.Counts.AtEye;
  counts.PastEdge = project.Counts.PastEdge + projectHelper.Counts.PastEdge;
  if (project.Stopped) return false;

  std::array<long, kLoadBuckets> load{};
  for (std::size_t b = 0; b < load.size(); ++b) load[b] = project.Load[b] + projectHelper.Load[b];

  FillPart fill;
  fill.Triangles = scratch.Triangles.data();
  fill.Count = count;
  fill.Images = &images;
  fill.Split = SplitRow(load, height);
  fill.Height = height;
  fill.KeepGoing = keepGoing;
  FillPart fillHelper = fill;
  fill.Asks = true;
  if (height > kFillTriangleMaxRows || height < 2) {
    // Taller triangles than the row buffer holds may occur: one band, with
    // FillTriangle's own way for them.
    for (int i = 0; i < count; ++i) {
      const ProjectedTriangle& t = scratch.Triangles[static_cast<std::size_t>(i)];
      if (t.MinY <= t.MaxY) {
        FillTriangle(images, t.Corner[0], t.Corner[1], t.Corner[2], t.Color[0], t.Color[1],
                     t.Color[2]);
      }
    }
  } else {
    bool stopped = false;
    struct BandPart {
      FillPart* Part;
      bool* Stopped;
      bool operator()(int band, int end) {
        if (!(*Part)(band, end)) {
          *Stopped = true;
          return false;
        }
        return true;
      }
    };
    BandPart mineFill{&fill, &stopped};
    BandPart helperFill{&fillHelper, &stopped};
    ShareLayers(2, 1, mineFill, &helperFill);
    if (stopped) return false;
  }
  return keepGoing(count, count);
}

}  // namespace isoshade
