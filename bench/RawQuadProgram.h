#pragma once

#include <GL/gl.h>

#include "qel/math/Color.h"
#include "qel/math/Mat3.h"
#include "qel/math/Mat4.h"

// The baseline that the renderer benchmarks compare with: what a program
// would write by hand for textured quads. The shader renderer's shader and a
// unit square in buffers are set up once and left in use (texture on unit 0),
// so that each quad costs only its uniforms and one draw. Needs a current
// context for its whole life; the colour starts white.
class RawQuadProgram {
 public:
  explicit RawQuadProgram(GLuint texture);
  ~RawQuadProgram();
  RawQuadProgram(const RawQuadProgram&) = delete;
  RawQuadProgram& operator=(const RawQuadProgram&) = delete;

  void setColor(const qel::Color& color) const;
  // One quad: matrix is projection times model.
  void draw(const Mat4& matrix, const Mat3& texMatrix) const;

 private:
  GLuint program = 0;
  GLuint buffers[2] = {0, 0};
  GLint matrixUniform = -1;
  GLint texMatrixUniform = -1;
  GLint colorUniform = -1;
};
