/*
 * A pair of doubles, zero by default, brace-initialized as x, y.
 */
#pragma once

struct Vec2 {
  double x = 0;
  double y = 0;
};
