#pragma once

// A plain aggregate of 4 doubles, copied by value.
struct Vec4 {
  double x = 0;
  double y = 0;
  double z = 0;
  double w = 0;
};
