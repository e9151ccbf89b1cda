#pragma once

// A plain aggregate of 3 doubles, copied by value.
struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};
