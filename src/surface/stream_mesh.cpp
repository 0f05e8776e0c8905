#include "surface/stream_mesh.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include "base/helper_thread.h"
#include "base/messages.h"
#include "surface/layer_extractor.h"
#include "surface/stream_mesher.h"
#include "surface/stream_sampler.h"

namespace isoshade {

namespace {

// The helper thread's part of a step: level z + 3 sampled, then the cubes
// of layer z + 1 found (they read levels z + 1 to z + 3).
struct LayerAhead {
  LayerAhead(StreamSampler* sampler, LayerExtractor* extractor, int level, int layer,
             std::vector<CubeRecord>* cubes)
      : Sampler(sampler), Extractor(extractor), Level(level), Layer(layer), Cubes(cubes) {}
  StreamSampler* Sampler;
  LayerExtractor* Extractor;
  int Level;  // -1: none left to sample
  int Layer;  // -1: none left to extract
  std::vector<CubeRecord>* Cubes;
  std::string_view Message;
  std::atomic<bool> Done{false};

  static void Run(void* context) {
    LayerAhead& ahead = *static_cast<LayerAhead*>(context);
    // The helper thread has no caller to throw to: memory that runs out
    // here becomes the step's message, which the caller reports.
    try {
      if (ahead.Level >= 0) ahead.Message = ahead.Sampler->SampleLevel(ahead.Level);
      if (ahead.Message.empty() && ahead.Layer >= 0) {
        ahead.Extractor->Extract(ahead.Layer, *ahead.Cubes);
      }
    } catch (const std::bad_alloc&) {
      ahead.Message = msg::kMeshTooLarge;
    }
    ahead.Done.store(true, std::memory_order_release);
  }
};

// StreamMesh's steps; memory that runs out on this thread is thrown to
// StreamMesh, never while the helper still works on a step.
StreamMeshResult StreamMeshSteps(const RenderSettings& settings, const PostfixProgram& program,
                                 ViewState& state, const StreamMeshOptions& options, MeshSink& sink,
                                 const StreamProgress& progress) {
  StreamMeshResult result;
  StreamLattice lattice;
  result.Message = SetStreamLattice(settings, options.Resolution, state, lattice);
  if (!result.Message.empty()) return result;
  result.Lattice = lattice.Points();

  const bool caps = options.Body != MeshBody::Surface;
  const ClosingRule closing{options.Closed || caps, caps};
  auto sampler = std::make_unique<StreamSampler>(lattice, program, state, options.Skip, caps);
  // A shell is the solid of its own function; the differences of its
  // gradient span a quarter of a step.
  if (options.Body == MeshBody::Shell) sampler->SampleShell(options.Thickness, lattice.Step / 4.0);
  auto mesher =
      std::make_unique<StreamMesher>(lattice, *sampler, program, state, options.Refine, sink);
  auto finish = [&]() -> StreamMeshResult& {
    result.Evaluations = sampler->Evaluations() + mesher->Evaluations();
    result.Triangles = mesher->Triangles();
    result.Dropped = mesher->Dropped();
    result.Vertices = mesher->Vertices();
    result.SkippedBlocks = sampler->SkippedBlocks();
    return result;
  };

  const int layers = lattice.CountZ - 1;
  for (int k = 0; k < std::min(3, lattice.CountZ); ++k) {
    result.Message = sampler->SampleLevel(k);
    if (!result.Message.empty()) return finish();
  }
  auto extractor = std::make_unique<LayerExtractor>(lattice, *sampler, closing);
  std::vector<CubeRecord> cubes[2];
  extractor->Extract(0, cubes[0]);
  // The caps of the bottom and top faces, a row of cubes at a time on this
  // thread, with an extractor of their own while the helper uses the other.
  LayerExtractor capExtractor(lattice, *sampler, closing);
  std::vector<CubeRecord> capRow;
  const auto emitCap = [&](bool top) {
    for (int y = 0; caps && y < lattice.CountY - 1; ++y) {
      capExtractor.ExtractCapRow(top, y, capRow);
      if (!mesher->EmitMore(capRow)) return false;
    }
    return true;
  };
  for (int z = 0; z < layers; ++z) {
    // Stages 1 and 2 (level z + 3, layer z + 1) on the helper; 3 and 4
    // (layers z and z - 1) here.
    LayerAhead ahead(sampler.get(), extractor.get(), z + 3 < lattice.CountZ ? z + 3 : -1,
                     z + 1 < layers ? z + 1 : -1, &cubes[(z + 1) & 1]);
    const bool wanted = ahead.Level >= 0 || ahead.Layer >= 0;
    const bool helped = wanted && HelperThread::TryStart(&LayerAhead::Run, &ahead);
    bool emitted = false;
    bool exhausted = false;
    try {
      emitted = mesher->EmitLayer(z, cubes[z & 1]) && (z != 0 || emitCap(false)) &&
                (z == 0 || mesher->FlushLayer(z - 1));
    } catch (const std::bad_alloc&) {
      exhausted = true;  // thrown on once the helper has let go of `ahead`
    }
    if (helped) HelperThread::Join();
    if (exhausted) throw std::bad_alloc();
    if (!emitted) {
      result.Stopped = true;
      return finish();
    }
    if (wanted) {
      if (!ahead.Done.load(std::memory_order_acquire)) LayerAhead::Run(&ahead);
      result.Message = ahead.Message;
      if (!result.Message.empty()) return finish();
    }
    if (progress && !progress(z + 1, layers)) {
      result.Stopped = true;
      return finish();
    }
  }
  if (!emitCap(true) || !mesher->FlushLayer(layers - 1)) result.Stopped = true;
  return finish();
}

}  // namespace

StreamMeshResult StreamMesh(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, const StreamMeshOptions& options, MeshSink& sink,
                            const StreamProgress& progress) {
  // The lattice, its levels, cubes and vertices grow with the resolution:
  // a resolution too fine for the memory there is ends with a message.
  try {
    return StreamMeshSteps(settings, program, state, options, sink, progress);
  } catch (const std::bad_alloc&) {
    StreamMeshResult result;
    result.Message = msg::kMeshTooLarge;
    return result;
  }
}

}  // namespace isoshade
