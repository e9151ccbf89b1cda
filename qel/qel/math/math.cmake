# Vectors, matrices, colours, scalar helpers and the clock.
qel_area(math FILES
  Clock.cpp
  Clock.h
  Color.h
  Mat3.h
  Mat4.h
  MatrixBuilders.cpp
  MatrixBuilders.h
  MatrixMath.cpp
  MatrixMath.h
  Scalar.h
  Vec2.h
  Vec3.h
  Vec4.h
)
