// In: a fixed lattice, a compiled formula and the parameters. Out: F on the
// lattice one z level at a time, the last four levels kept, with the
// points of provably empty blocks left unevaluated; and the first message.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/view_state.h"
#include "formula/evaluate_postfix.h"
#include "formula/evaluate_postfix_row.h"
#include "formula/postfix_program.h"
#include "surface/stream_lattice.h"

namespace isoshade {

// Cells along each edge of a block that is bounded as a whole.
inline constexpr int kSkipBlock = 8;

// Samples levels 0, 1, 2, ... in order, each row through the row evaluator
// (point by point where a row fails, to find the first failing point), the
// rows of a level shared with the helper thread.
//
// With skipping on, the cells are grouped in blocks of kSkipBlock^3, and
// before a layer of blocks is sampled each block is bounded by interval
// arithmetic (BoundsOverBox over the block's sample coordinates, larger
// boxes first and split in four while they are not decided). A block over
// which F cannot fail and keeps one sign holds no crossing: its cubes are
// not visited and its points are not evaluated, unless an open block's
// cubes need them (an open block's closed box and one point beyond its
// upper faces, for the forward differences of the gradients). Every cube
// of a skipped block has eight corners of one sign, so it emits nothing
// either way; every value a visited cube reads is the real one; and every
// point that could fail is evaluated, in the same order: the mesh and the
// message are those of a run without skipping. The points no cube reads
// keep whatever the slot held.
class StreamSampler {
 public:
  // faces: also evaluate every point on the box's faces, for the caps.
  StreamSampler(const StreamLattice& lattice, const PostfixProgram& program,
                const ViewState& params, bool skip, bool faces = false);

  // Samples the shell of thickness T round F = 0 instead of F: at each
  // point S = |F| - (T/2) |grad F|, the gradient by central differences
  // h apart, (F(p + h) - F(p - h)) / 2h along each axis, seven values of F
  // a point. S <= 0 is, to first order, the sheet within T/2 of F = 0. It
  // grows linearly with the distance across the sheet's two faces, where
  // the cubes interpolate it (the square F^2 - (T/2)^2 |grad F|^2 of the
  // same region would thin the sheet by a share of a step), and the kink
  // of |F| lies deep inside, on F = 0. No block is skipped: intervals
  // cannot bound the differences of F tightly enough. A failing point is
  // the first lattice point one of whose seven values fails.
  void SampleShell(double thickness, double h);
  bool Shell() const { return shellScale_ > 0.0; }

  // The sampled function at a point: F, or the shell's S.
  Evaluation ValueAt(double x, double y, double z) const;

  // Samples level k (k = 0, 1, 2, ... in turn) into the slot of level k - 4,
  // so that it may run while the three levels before it are read.
  // Returns the first message in x, then y order, "" when every point of
  // the level that was evaluated gave a value.
  std::string_view SampleLevel(int k);

  // F of level k, one of the last four sampled: row j (along x, CountX
  // values) after row j - 1, so that the cubes of a row are read in order.
  const double* Level(int k) const { return levels_[static_cast<std::size_t>(k % 4)].data(); }

  // Whether the block holding cube (x, y) of cube layer z may hold a
  // crossing; always true without skipping.
  bool BlockOpen(int blockX, int blockY, int blockZ) const {
    return BlockSign(blockX, blockY, blockZ) == 0;
  }
  int BlocksX() const { return blocksX_; }
  int BlocksY() const { return blocksY_; }

  std::int64_t Evaluations() const;
  // Blocks proved empty and blocks bounded, over all layers so far.
  std::int64_t SkippedBlocks() const { return skippedBlocks_; }

 private:
  struct Worker {
    explicit Worker(const ViewState& params) : Point(params) {}
    ViewState Point;
    RowScratch Scratch;
    double Shifted[6][kMaxRowPoints] = {};  // the shell's six neighbours of a row
    std::int64_t Evaluations = 0;
    bool Failed = false;  // some point of the level failed
  };

  // 0 for an open block, +1 or -1 for one proved to keep that sign.
  signed char BlockSign(int blockX, int blockY, int blockZ) const {
    return blocks_[static_cast<std::size_t>(blockZ & 1)]
                  [static_cast<std::size_t>(blockX) * static_cast<std::size_t>(blocksY_) +
                   static_cast<std::size_t>(blockY)];
  }
  void ClassifyBlockLayer(int blockZ);
  void ClassifyBox(int blockZ, int x0, int x1, int y0, int y1, int cellsZ0, int cellsZ1);
  template <typename Run>
  bool ForNeededRuns(int k, int j, Run run) const;
  bool SampleRows(Worker& worker, int k, int first, int end);
  bool SampleRow(Worker& worker, int k, int j);
  bool EvaluateRun(Worker& worker, int k, int j, int i0, int i1, double* row);
  bool EvaluateShellRows(Worker& worker, double y, double z, int first, int n, double* row);
  std::string_view FirstFailure(int k);

  const StreamLattice& lattice_;
  const PostfixProgram& program_;
  const ViewState& params_;
  RowProgram rows_;
  bool byRows_ = false;
  bool skip_ = false;
  bool faces_ = false;
  double shellScale_ = 0.0;           // T / 4h for a shell, 0 for F itself
  double shellStep_ = 0.0;            // h
  std::vector<double> shiftedXs_[2];  // x - h, x + h
  int blocksX_ = 0;
  int blocksY_ = 0;
  int blocksZ_ = 0;
  // Block signs of two layers of blocks, by the parity of the layer.
  std::vector<signed char> blocks_[2];
  int classifiedLayers_ = 0;
  std::int64_t skippedBlocks_ = 0;
  std::vector<double> levels_[4];
  Worker workers_[2];
};

}  // namespace isoshade
