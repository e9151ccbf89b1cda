/*
 * Draws textured unit squares with direct GL calls, one indexed draw per quad. The constructor
 * compiles the shaders, fills the buffers and leaves the program, buffers, vertex layout and
 * texture bound. Drawing and colour changes bind nothing themselves, so they need that state still
 * current: another program or buffer bound in between would break them.
 */
#define GL_GLEXT_PROTOTYPES
#include "RawQuadProgram.h"

#include <GL/glext.h>

#include <algorithm>

namespace {

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

RawQuadProgram::RawQuadProgram(GLuint texture) {
  const char* vertexSource =
      "attribute vec3 position; uniform mat4 matrix; uniform mat3 texMatrix;"
      "varying vec2 v_texcoord;"
      "void main() { vec3 t = texMatrix * vec3(position.xy, 1.0); v_texcoord = t.xy / t.z;"
      " gl_Position = matrix * vec4(position, 1.0); }";
  const char* fragmentSource =
      "uniform vec4 color; uniform sampler2D texture; varying vec2 v_texcoord;"
      "void main() { gl_FragColor = color * texture2D(texture, v_texcoord); }";
  program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
  glLinkProgram(program);
  const float square[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  // Two triangles share the diagonal from corner 0 to corner 2: (0,0), (1,0), (1,1) and (0,0),
  // (1,1), (0,1).
  const GLushort indices[] = {0, 1, 2, 0, 2, 3};
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  glUseProgram(program);
  const GLint position = glGetAttribLocation(program, "position");
  glEnableVertexAttribArray(position);
  // The null pointer is offset 0 into the bound GL_ARRAY_BUFFER, so the square's buffer must be
  // bound before this call.
  glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  matrixUniform = glGetUniformLocation(program, "matrix");
  texMatrixUniform = glGetUniformLocation(program, "texMatrix");
  colorUniform = glGetUniformLocation(program, "color");
  glUniform4f(colorUniform, 1, 1, 1, 1);
  glUniform1i(glGetUniformLocation(program, "texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

RawQuadProgram::~RawQuadProgram() {
  // GL puts off deleting a program while it is current, so it is released first.
  glUseProgram(0);
  glDeleteBuffers(2, buffers);
  glDeleteProgram(program);
}

void RawQuadProgram::setColor(const qel::Color& color) const {
  glUniform4f(colorUniform, float(color.r), float(color.g), float(color.b), float(color.a));
}

void RawQuadProgram::draw(const Mat4& matrix, const Mat3& texMatrix) const {
  float m[16], t[9];
  // The uniform calls take floats, and GL_FALSE passes the elements untransposed, so GL reads them
  // column by column.
  std::copy(matrix.m, matrix.m + 16, m);
  std::copy(texMatrix.m, texMatrix.m + 9, t);
  glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, m);
  glUniformMatrix3fv(texMatrixUniform, 1, GL_FALSE, t);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}
