// Which form of the sampling, cube and drawing passes a run uses: the one
// place where a run's drawing pass is chosen. RunStartPipeline and
// DrawPicture take it; RunFramePipeline always draws Banded.
#pragma once

namespace isoshade {

// All three leave the same grid, store, picture and messages.
//   Fast       the fast sampling and cube passes (rows at a time, both
//              cores), and the drawing on this thread with spans found
//              without the hidden image and a progress call after every
//              hundredth triangle: the desktop program's Start, whose
//              picture is watched as it grows.
//   Banded     the same sampling and cube passes, and the drawing shared by
//              both cores (DrawShadedSurfaceBanded, with the context's
//              Banded scratch), the hook asked between chunks of work only:
//              pictures nobody watches grow. A drawing with an option that
//              changes the drawing itself has no two-core form and is
//              Fast's.
//   Reference  the plain passes, a point, a cube, a triangle at a time, that
//              the other two are checked against.
enum class PassForm { Fast, Banded, Reference };

}  // namespace isoshade
