#pragma once

#include "qel/math/Mat4.h"
#include "qel/math/Vec3.h"

// Transform and projection matrices in the column-major layout of Mat4.
// Angles are in radians.

Mat4 translation(const Vec3& v);
Mat4 scaling(const Vec3& v);
Mat4 rotationX(double angle);
Mat4 rotationY(double angle);
Mat4 rotationZ(double angle);
// Rotation about the axis, which need not be of unit length (but must not be
// zero).
Mat4 rotation(const Vec3& axis, double angle);

// fovy is the vertical field of view; aspect is width / height.
Mat4 perspective(double fovy, double aspect, double near, double far);
// The depth row is 2 / (far - near) and (near + far) / (far - near): the
// negation of the classic OpenGL orthographic matrix.
Mat4 ortho(double left, double right, double bottom, double top, double near, double far);
// The depth row maps the near plane to depth 0 and the far plane to 1.
Mat4 frustum(double left, double right, double bottom, double top, double near, double far);
// The view matrix of a camera at eye looking at target, up pointing to the
// top of the view: the inverse of the camera's frame. up must not be
// parallel to the line of sight (the result would not be finite).
Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
