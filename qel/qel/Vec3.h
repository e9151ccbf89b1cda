/*
 * Three doubles, zero by default, brace-initialized as x, y, z.
 */
#pragma once

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};
