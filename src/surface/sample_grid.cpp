#include "surface/sample_grid.h"

#include <cmath>

#include "base/share_layers.h"
#include "formula/evaluate_postfix.h"
#include "formula/evaluate_postfix_row.h"
#include "formula/proves_no_failure.h"
#include "formula/variables.h"
#include "surface/grid_limits.h"

namespace isoshade {

namespace {

// Below this many points a second thread costs more to start than it saves.
constexpr long kPointsForTwoThreads = 100000;

// The sample coordinates along each axis. They are accumulated, each the
// previous one plus the step, exactly as the sampling loops advance the
// sample point; every row and every layer runs through the same values.
struct Lattice {
  int nx = 0;
  int ny = 0;
  int nz = 0;
  double xs[kGridMaxPoints];
  double ys[kGridMaxPoints];
  double zs[kGridMaxPoints];
};

void Accumulate(double lower, double step, int count, double* coordinates) {
  double coordinate = lower;
  for (int n = 0; n < count; ++n) {
    coordinates[n] = coordinate;
    coordinate = coordinate + step;
  }
}

bool AllFinite(const double* values, int count) {
  for (int n = 0; n < count; ++n) {
    if (!std::isfinite(values[n])) return false;
  }
  return true;
}

bool ParametersFinite(const ViewState& state) {
  for (const variable::Parameter& parameter : variable::kParameters) {
    if (!std::isfinite(state.*parameter.Value)) return false;
  }
  return true;
}

ValueRange RangeOf(const double* values, int count) {
  ValueRange range{values[0], values[0]};
  for (int n = 1; n < count; ++n) {
    range.Low = std::fmin(range.Low, values[n]);
    range.High = std::fmax(range.High, values[n]);
  }
  return range;
}

// Samples layer k row by row: each row through the row evaluator when there
// is a prepared program and it succeeds, otherwise point by point with the
// sample point in `point`. Returns the first message, `point` left at the
// failing point; the row evaluator writes a row only when all of it
// succeeded, so the grid holds exactly what the point-by-point loops store.
std::string_view SampleLayer(const RowProgram* rows, const PostfixProgram& program,
                             const ViewState& params, ViewState& point, const Lattice& lattice,
                             int k, ValueGrid& grid, RowScratch& scratch) {
  const FormulaParameters parameters = variable::ParametersOf(params);
  for (int i = 0; i < lattice.nx; ++i) {
    double* row = &grid.At(k, i, 0);
    if (rows != nullptr && EvaluatePostfixRow(*rows, parameters, lattice.xs[i], lattice.zs[k],
                                              lattice.ys, lattice.ny, row, scratch)) {
      continue;
    }
    point.SampleX = lattice.xs[i];
    point.SampleZ = lattice.zs[k];
    for (int j = 0; j < lattice.ny; ++j) {
      point.SampleY = lattice.ys[j];
      const Evaluation evaluation =
          EvaluatePostfix(program, parameters, {point.SampleX, point.SampleY, point.SampleZ});
      row[j] = evaluation.Value;
      if (!evaluation.Message.empty()) return evaluation.Message;
    }
  }
  return {};
}

// One thread's part of SampleInParallel: the layers it is handed, each
// with the sample point in its own copy of the view state, until the first
// message, which it records with its layer.
struct LayerWorker {
  LayerWorker(const RowProgram& rows, const PostfixProgram& program, const ViewState& state,
              const Lattice& lattice, ValueGrid& grid)
      : Rows(rows), Program(program), Params(state), Layout(lattice), Grid(grid), Point(state) {}

  bool operator()(int first, int end) {
    RowScratch scratch;
    for (int k = first; k < end; ++k) {
      Message = SampleLayer(&Rows, Program, Params, Point, Layout, k, Grid, scratch);
      if (!Message.empty()) {
        FailedLayer = k;
        return false;
      }
    }
    return true;
  }

  const RowProgram& Rows;
  const PostfixProgram& Program;
  const ViewState& Params;
  const Lattice& Layout;
  ValueGrid& Grid;
  ViewState Point;
  int FailedLayer = -1;
  std::string_view Message;
};

// Both cores, for a program that cannot fail anywhere in the box: the
// layers can then be filled in any order, as nothing stops part-way.
// Returns the first message all the same, should one come.
std::string_view SampleInParallel(const RowProgram& rows, const PostfixProgram& program,
                                  ViewState& state, const Lattice& lattice, ValueGrid& grid) {
  LayerWorker mine(rows, program, state, lattice, grid);
  LayerWorker helper(rows, program, state, lattice, grid);
  // Without a free helper this thread simply takes every layer.
  ShareLayers(lattice.nz, 1, mine, &helper);

  const LayerWorker* first = nullptr;
  for (const LayerWorker* worker : {&mine, &helper}) {
    if (worker->FailedLayer >= 0 &&
        (first == nullptr || worker->FailedLayer < first->FailedLayer)) {
      first = worker;
    }
  }
  if (first == nullptr) return {};
  state.SampleX = first->Point.SampleX;
  state.SampleY = first->Point.SampleY;
  state.SampleZ = first->Point.SampleZ;
  return first->Message;
}

}  // namespace

std::string_view SampleGrid(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, ValueGrid& grid) {
  if (const std::string_view refusal = CheckGridSettings(settings); !refusal.empty()) {
    return refusal;
  }
  // Count the points with the step actually in the view state before
  // writing anything, so no step can push the loops past the grid.
  Lattice lattice;
  lattice.nx = CountAxisPoints(settings.DefX1, settings.DefX2, state.StepX);
  lattice.ny = CountAxisPoints(settings.DefY1, settings.DefY2, state.StepY);
  lattice.nz = CountAxisPoints(settings.DefZ1, settings.DefZ2, state.StepZ);
  for (const int n : {lattice.nx, lattice.ny, lattice.nz}) {
    if (n < 2 || n > kGridMaxPoints) return msg::kBadDefinitionSet;
  }
  Accumulate(settings.DefX1, state.StepX, lattice.nx, lattice.xs);
  Accumulate(settings.DefY1, state.StepY, lattice.ny, lattice.ys);
  Accumulate(settings.DefZ1, state.StepZ, lattice.nz, lattice.zs);

  // Whole rows at a time when the program allows it and every input is a
  // finite number; otherwise every point on its own.
  RowProgram rows;
  const bool byRows = PrepareRowProgram(program, rows) && ParametersFinite(state) &&
                      AllFinite(lattice.xs, lattice.nx) && AllFinite(lattice.ys, lattice.ny) &&
                      AllFinite(lattice.zs, lattice.nz);

  const long points = static_cast<long>(lattice.nx) * lattice.ny * lattice.nz;
  std::string_view message;
  if (byRows && points >= kPointsForTwoThreads &&
      ProvesNoFailure(program, variable::ParametersOf(state), RangeOf(lattice.xs, lattice.nx),
                      RangeOf(lattice.ys, lattice.ny), RangeOf(lattice.zs, lattice.nz))) {
    message = SampleInParallel(rows, program, state, lattice, grid);
  } else {
    // z, then x, then y, the order in which the first failing point is
    // found; the point-by-point rows leave the sample point in the view
    // state where they stop.
    RowScratch scratch;
    for (int k = 0; k < lattice.nz && message.empty(); ++k) {
      message =
          SampleLayer(byRows ? &rows : nullptr, program, state, state, lattice, k, grid, scratch);
    }
  }
  // The counts keep their previous values when sampling stops at a message.
  if (!message.empty()) return message;

  // The sample point ends one step past the last point of each axis, where
  // the loops leave it.
  state.SampleX = lattice.xs[lattice.nx - 1] + state.StepX;
  state.SampleY = lattice.ys[lattice.ny - 1] + state.StepY;
  state.SampleZ = lattice.zs[lattice.nz - 1] + state.StepZ;
  grid.GridCountX = static_cast<std::uint8_t>(lattice.nx - 2);
  grid.GridCountY = static_cast<std::uint8_t>(lattice.ny - 2);
  grid.GridCountZ = static_cast<std::uint8_t>(lattice.nz - 2);
  return {};
}

}  // namespace isoshade
