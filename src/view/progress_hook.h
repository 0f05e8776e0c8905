// A non-owning reference to a callable bool(int done, int total) that a long
// pass calls at fixed points; it answers whether the pass should go on.
#pragma once

#include <concepts>
#include <type_traits>

namespace isoshade {

// Costs one indirect call and allocates nothing. The referenced callable
// must outlive the hook; a default hook does nothing and always goes on.
class ProgressHook {
 public:
  ProgressHook() = default;

  template <typename F>
  requires(std::is_object_v<F> && !std::same_as<std::remove_cvref_t<F>, ProgressHook> &&
           std::is_invocable_r_v<bool, F&, int, int>)
      // Implicit, so a callable can be handed straight to the pass.
      ProgressHook(F& callable)
      : context_(const_cast<void*>(static_cast<const void*>(&callable))),
        call_([](void* context, int done, int total) -> bool {
          return (*static_cast<F*>(context))(done, total);
        }) {}

  // A temporary would be gone before the pass calls it.
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, ProgressHook>) ProgressHook(const F&& callable)
  = delete;

  // done: triangles drawn so far; total: triangles in the pass.
  bool operator()(int done, int total) const {
    return call_ == nullptr || call_(context_, done, total);
  }

 private:
  void* context_ = nullptr;
  bool (*call_)(void*, int, int) = nullptr;
};

}  // namespace isoshade
