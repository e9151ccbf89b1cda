#pragma once

// A plain aggregate of 2 doubles, copied by value.
struct Vec2 {
  double x = 0;
  double y = 0;
};
