/*
 * Four doubles, zero by default; that includes w, which is not 1.
 */
#pragma once

struct Vec4 {
  double x = 0;
  double y = 0;
  double z = 0;
  double w = 0;
};
