// A point or a direction in the scene: three doubles.
#pragma once

namespace isoshade {

struct Vector3D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

}  // namespace isoshade
