// What one press of Start reads from the control panel and hands to the
// stages. Lives for one run; nothing ties the fields together.
#pragma once

#include <cstdint>
#include <string>

namespace isoshade {

struct RenderSettings {
  std::string Formula;  // left side F of F(x,y,z)=0, as typed
  double DefX1 = 0.0;   // definition set: lower and upper bound per axis
  double DefX2 = 0.0;
  double DefY1 = 0.0;
  double DefY2 = 0.0;
  double DefZ1 = 0.0;
  double DefZ2 = 0.0;
  std::int32_t NodalPoints = 0;  // grid points along the widest axis
  double Alfa = 0.0;             // horizontal viewing angle, degrees
  double Beta = 0.0;             // vertical viewing angle, degrees
};

}  // namespace isoshade
