#include "surface/stream_sampler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/messages.h"
#include "base/share_layers.h"
#include "formula/evaluate_postfix.h"
#include "formula/proves_no_failure.h"
#include "formula/variables.h"

namespace isoshade {

namespace {

// Rows handed out at a time when a level is shared between the threads,
// and the smallest level worth sharing.
constexpr int kRowsPerChunk = 8;
constexpr std::int64_t kPointsForTwoThreads = 20000;
// The largest box bounded first, in blocks along x and y; undecided boxes
// are split in four down to single blocks.
constexpr int kTopBoxBlocks = 8;

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool ParametersFinite(const ViewState& state) {
  for (const variable::Parameter& parameter : variable::kParameters) {
    if (!std::isfinite(state.*parameter.Value)) return false;
  }
  return true;
}

int BlocksAlong(int points) { return (points - 1 + kSkipBlock - 1) / kSkipBlock; }

// The blocks whose closed box, widened by one point beyond its upper face,
// holds lattice index n along an axis: from the first such to the last.
int FirstBlockNeeding(int n) { return n >= kSkipBlock + 1 ? (n - 2) / kSkipBlock : 0; }
int LastBlockNeeding(int n, int blocks) { return std::min(n / kSkipBlock, blocks - 1); }

}  // namespace

StreamSampler::StreamSampler(const StreamLattice& lattice, const PostfixProgram& program,
                             const ViewState& params, bool skip, bool faces)
    : lattice_(lattice),
      program_(program),
      params_(params),
      skip_(skip),
      faces_(faces),
      workers_{Worker(params), Worker(params)} {
  PostfixProgram swapped = program;
  for (PostfixItem& item : swapped) {
    if (item.Code == variable::kX) {
      item.Code = variable::kY;
    } else if (item.Code == variable::kY) {
      item.Code = variable::kX;
    }
  }
  byRows_ = PrepareRowProgram(swapped, rows_) && ParametersFinite(params) &&
            AllFinite(lattice.Xs) && AllFinite(lattice.Ys) && AllFinite(lattice.Zs);
  blocksX_ = BlocksAlong(lattice.CountX);
  blocksY_ = BlocksAlong(lattice.CountY);
  blocksZ_ = BlocksAlong(lattice.CountZ);
  const std::size_t blockLayer = static_cast<std::size_t>(blocksX_) * blocksY_;
  for (auto& layer : blocks_) layer.assign(blockLayer, 0);
  const std::size_t level = static_cast<std::size_t>(lattice.CountX) * lattice.CountY;
  for (auto& values : levels_) values.assign(level, 0.0);
}

void StreamSampler::SampleShell(double thickness, double h) {
  skip_ = false;
  shellScale_ = thickness / (4.0 * h);
  shellStep_ = h;
  for (int side = 0; side < 2; ++side) {
    shiftedXs_[side] = lattice_.Xs;
    for (double& x : shiftedXs_[side]) x = side == 0 ? x - h : x + h;
  }
}

namespace {

// |F| - (T/2) |grad F| from F and its six neighbours (x - h, x + h, y - h,
// y + h, z - h, z + h), T/2 / 2h being `scale`.
double ShellValue(double f, const double (&around)[6], double scale) {
  const double dx = around[1] - around[0];
  const double dy = around[3] - around[2];
  const double dz = around[5] - around[4];
  return std::fabs(f) - scale * std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

Evaluation StreamSampler::ValueAt(double x, double y, double z) const {
  const FormulaParameters parameters = variable::ParametersOf(params_);
  Evaluation centre = EvaluatePostfix(program_, parameters, {x, y, z});
  if (!Shell() || !centre.Message.empty()) return centre;
  const double h = shellStep_;
  const double points[6][3] = {{x - h, y, z}, {x + h, y, z}, {x, y - h, z},
                               {x, y + h, z}, {x, y, z - h}, {x, y, z + h}};
  double around[6];
  for (int n = 0; n < 6; ++n) {
    const Evaluation e =
        EvaluatePostfix(program_, parameters, {points[n][0], points[n][1], points[n][2]});
    if (!e.Message.empty()) return e;
    around[n] = e.Value;
  }
  centre.Value = ShellValue(centre.Value, around, shellScale_);
  return centre;
}

// The shell's values of n points of a row from seven rows of F; false when
// one of them fails somewhere (the caller then goes point by point).
bool StreamSampler::EvaluateShellRows(Worker& worker, double y, double z, int first, int n,
                                      double* row) {
  const FormulaParameters parameters = variable::ParametersOf(params_);
  const double h = shellStep_;
  const double* xs = lattice_.Xs.data() + first;
  const double* lowXs = shiftedXs_[0].data() + first;
  const double* highXs = shiftedXs_[1].data() + first;
  struct Shift {
    double Y, Z;
    const double* Xs;
  };
  const Shift shifts[6] = {{y, z, lowXs},  {y, z, highXs}, {y - h, z, xs},
                           {y + h, z, xs}, {y, z - h, xs}, {y, z + h, xs}};
  if (!EvaluatePostfixRow(rows_, parameters, y, z, xs, n, row + first, worker.Scratch)) {
    return false;
  }
  for (int m = 0; m < 6; ++m) {
    if (!EvaluatePostfixRow(rows_, parameters, shifts[m].Y, shifts[m].Z, shifts[m].Xs, n,
                            worker.Shifted[m], worker.Scratch)) {
      return false;
    }
  }
  for (int i = 0; i < n; ++i) {
    double around[6];
    for (int m = 0; m < 6; ++m) around[m] = worker.Shifted[m][i];
    row[first + i] = ShellValue(row[first + i], around, shellScale_);
  }
  return true;
}

std::int64_t StreamSampler::Evaluations() const {
  return workers_[0].Evaluations + workers_[1].Evaluations;
}

void StreamSampler::ClassifyBlockLayer(int blockZ) {
  std::vector<signed char>& layer = blocks_[static_cast<std::size_t>(blockZ & 1)];
  std::fill(layer.begin(), layer.end(), 0);
  if (!skip_) return;
  const int cellsZ0 = blockZ * kSkipBlock;
  const int cellsZ1 = std::min(cellsZ0 + kSkipBlock, lattice_.CountZ - 1);
  for (int x0 = 0; x0 < blocksX_; x0 += kTopBoxBlocks) {
    for (int y0 = 0; y0 < blocksY_; y0 += kTopBoxBlocks) {
      ClassifyBox(blockZ, x0, std::min(x0 + kTopBoxBlocks, blocksX_), y0,
                  std::min(y0 + kTopBoxBlocks, blocksY_), cellsZ0, cellsZ1);
    }
  }
}

// Bounds F over the blocks [x0, x1) x [y0, y1) of one layer of blocks (its
// cells cellsZ0..cellsZ1 along z); marks them with the sign F provably
// keeps there, or splits the box while it has more than one block.
void StreamSampler::ClassifyBox(int blockZ, int x0, int x1, int y0, int y1, int cellsZ0,
                                int cellsZ1) {
  const auto span = [](const std::vector<double>& coordinates, int first, int last) {
    return ValueRange{coordinates[static_cast<std::size_t>(first)],
                      coordinates[static_cast<std::size_t>(last)]};
  };
  const int lastX = std::min(x1 * kSkipBlock, lattice_.CountX - 1);
  const int lastY = std::min(y1 * kSkipBlock, lattice_.CountY - 1);
  ValueRange value;
  signed char sign = 0;
  if (BoundsOverBox(
          program_, variable::ParametersOf(params_), span(lattice_.Xs, x0 * kSkipBlock, lastX),
          span(lattice_.Ys, y0 * kSkipBlock, lastY), span(lattice_.Zs, cellsZ0, cellsZ1), value)) {
    sign = value.Low > 0.0 ? 1 : value.High < 0.0 ? -1 : 0;
  }
  if (sign != 0) {
    std::vector<signed char>& layer = blocks_[static_cast<std::size_t>(blockZ & 1)];
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        layer[static_cast<std::size_t>(x) * static_cast<std::size_t>(blocksY_) +
              static_cast<std::size_t>(y)] = sign;
      }
    }
    skippedBlocks_ += static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
    return;
  }
  if (x1 - x0 <= 1 && y1 - y0 <= 1) return;  // one block, left open
  const int xm = x1 - x0 > 1 ? (x0 + x1) / 2 : x1;
  const int ym = y1 - y0 > 1 ? (y0 + y1) / 2 : y1;
  ClassifyBox(blockZ, x0, xm, y0, ym, cellsZ0, cellsZ1);
  if (ym < y1) ClassifyBox(blockZ, x0, xm, ym, y1, cellsZ0, cellsZ1);
  if (xm < x1) {
    ClassifyBox(blockZ, xm, x1, y0, ym, cellsZ0, cellsZ1);
    if (ym < y1) ClassifyBox(blockZ, xm, x1, ym, y1, cellsZ0, cellsZ1);
  }
}

// Points i0..i1-1 of row j of level k (along x), into row[i0..i1): a
// hundred at a time through the row evaluator, point by point where that
// fails. Returns false at the first failing point.
bool StreamSampler::EvaluateRun(Worker& worker, int k, int j, int i0, int i1, double* row) {
  const double y = lattice_.Ys[static_cast<std::size_t>(j)];
  const double z = lattice_.Zs[static_cast<std::size_t>(k)];
  const FormulaParameters parameters = variable::ParametersOf(params_);
  for (int first = i0; first < i1; first += kMaxRowPoints) {
    const int n = std::min(kMaxRowPoints, i1 - first);
    worker.Evaluations += n;
    if (Shell()) {
      worker.Evaluations += 6 * n;
      if (byRows_ && EvaluateShellRows(worker, y, z, first, n, row)) continue;
      for (int i = first; i < first + n; ++i) {
        worker.Evaluations += byRows_ ? 7 : 0;  // evaluated again, point by point
        const Evaluation evaluation = ValueAt(lattice_.Xs[static_cast<std::size_t>(i)], y, z);
        row[i] = evaluation.Value;
        if (!evaluation.Message.empty()) return false;
      }
      continue;
    }
    // The program with x and y exchanged, so that its row runs along x.
    if (byRows_ && EvaluatePostfixRow(rows_, parameters, y, z, lattice_.Xs.data() + first, n,
                                      row + first, worker.Scratch)) {
      continue;
    }
    if (byRows_) worker.Evaluations += n;  // evaluated again, point by point
    worker.Point.SampleY = y;
    worker.Point.SampleZ = z;
    for (int i = first; i < first + n; ++i) {
      worker.Point.SampleX = lattice_.Xs[static_cast<std::size_t>(i)];
      const Evaluation evaluation = EvaluatePostfix(
          program_, parameters, {worker.Point.SampleX, worker.Point.SampleY, worker.Point.SampleZ});
      row[i] = evaluation.Value;
      if (!evaluation.Message.empty()) return false;
    }
  }
  return true;
}

// Calls run(i0, i1) for the runs of row j of level k that some open block
// needs (its closed box and one point beyond its upper faces, for the
// forward differences of the gradients), in increasing order; every point
// without skipping. Stops at the first false.
template <typename Run>
bool StreamSampler::ForNeededRuns(int k, int j, Run run) const {
  const int nx = lattice_.CountX;
  if (!skip_) return run(0, nx);
  if (faces_ && (j == 0 || j == lattice_.CountY - 1 || k == 0 || k == lattice_.CountZ - 1)) {
    return run(0, nx);
  }
  const int by0 = FirstBlockNeeding(j);
  const int by1 = LastBlockNeeding(j, blocksY_);
  const int bz0 = FirstBlockNeeding(k);
  const int bz1 = LastBlockNeeding(k, blocksZ_);
  // The runs of neighbouring open blocks overlap; each stretch of them is
  // handed out whole, as long rows evaluate faster.
  int start = 0;
  int end = faces_ ? 1 : 0;  // the stretch [start, end) gathered so far
  for (int bx = 0; bx < blocksX_; ++bx) {
    bool open = false;
    for (int bz = bz0; bz <= bz1 && !open; ++bz) {
      for (int by = by0; by <= by1 && !open; ++by) open = BlockOpen(bx, by, bz);
    }
    if (!open) continue;
    const int i0 = bx * kSkipBlock;
    const int i1 = std::min(i0 + kSkipBlock + 2, nx);
    if (i0 > end) {
      if (start < end && !run(start, end)) return false;
      start = i0;
    }
    end = i1;
  }
  if (faces_ && end < nx) {
    if (end < nx - 1) {
      if (start < end && !run(start, end)) return false;
      start = nx - 1;
    }
    end = nx;
  }
  return start >= end || run(start, end);
}

bool StreamSampler::SampleRow(Worker& worker, int k, int j) {
  double* row = levels_[static_cast<std::size_t>(k % 4)].data() +
                static_cast<std::size_t>(j) * static_cast<std::size_t>(lattice_.CountX);
  return ForNeededRuns(k, j,
                       [&](int i0, int i1) { return EvaluateRun(worker, k, j, i0, i1, row); });
}

bool StreamSampler::SampleRows(Worker& worker, int k, int first, int end) {
  for (int j = first; j < end; ++j) {
    if (!SampleRow(worker, k, j)) {
      worker.Failed = true;
      return false;
    }
  }
  return true;
}

// The first failing point of level k in x, then y order among the points
// sampled, and its message; run only once some point of the level failed.
std::string_view StreamSampler::FirstFailure(int k) {
  // Every needed point of the level, as (i, j) pairs in x, then y order.
  std::vector<std::pair<int, int>> points;
  for (int j = 0; j < lattice_.CountY; ++j) {
    ForNeededRuns(k, j, [&](int i0, int i1) {
      for (int i = i0; i < i1; ++i) points.emplace_back(i, j);
      return true;
    });
  }
  std::sort(points.begin(), points.end());
  const FormulaParameters parameters = variable::ParametersOf(params_);
  ViewState point = params_;
  point.SampleZ = lattice_.Zs[static_cast<std::size_t>(k)];
  for (const auto& [i, j] : points) {
    point.SampleX = lattice_.Xs[static_cast<std::size_t>(i)];
    point.SampleY = lattice_.Ys[static_cast<std::size_t>(j)];
    const Evaluation evaluation =
        Shell()
            ? ValueAt(point.SampleX, point.SampleY, point.SampleZ)
            : EvaluatePostfix(program_, parameters, {point.SampleX, point.SampleY, point.SampleZ});
    if (!evaluation.Message.empty()) return evaluation.Message;
  }
  return msg::kFloatInvalid;  // not reached: some point failed
}

std::string_view StreamSampler::SampleLevel(int k) {
  while (classifiedLayers_ <= std::min(k / kSkipBlock, blocksZ_ - 1)) {
    ClassifyBlockLayer(classifiedLayers_++);
  }
  for (Worker& worker : workers_) worker.Failed = false;
  struct Part {
    StreamSampler* Sampler;
    Worker* Rows;
    int Level;
    bool operator()(int first, int end) { return Sampler->SampleRows(*Rows, Level, first, end); }
  };
  Part mine{this, &workers_[0], k};
  Part helper{this, &workers_[1], k};
  const bool shared =
      static_cast<std::int64_t>(lattice_.CountX) * lattice_.CountY >= kPointsForTwoThreads;
  // The rows run along x, while the first failure is the first in x, then
  // y order: a level where some point fails is searched again in that
  // order, point by point (a rare and final path).
  ShareLayers(lattice_.CountY, kRowsPerChunk, mine, shared ? &helper : nullptr);
  if (workers_[0].Failed || workers_[1].Failed) return FirstFailure(k);
  return {};
}

}  // namespace isoshade
