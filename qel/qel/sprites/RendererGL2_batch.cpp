// Holding unit squares back within a run and drawing them with one call.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <vector>

#include "qel/MatrixMath.h"
#include "qel/Stop.h"
#include "qel/Texture2D.h"
#include "qel/sprites/RendererGL2.h"

namespace qel {

namespace {

// The corners arrive in clip space, so the shader only divides the texture
// coordinates as the single draw's shader does. The colour is flat: every
// corner of a quad has the same, and interpolating it could round.
const char* const batchVertexSource =
    "#version 130\n"
    "in vec4 position;\n"
    "in vec3 texCoord;\n"
    "in vec4 color;\n"
    "out vec2 v_texcoord;\n"
    "flat out vec4 v_color;\n"
    "void main() {\n"
    "    v_texcoord = texCoord.xy / texCoord.z;\n"
    "    v_color = color;\n"
    "    gl_Position = position;\n"
    "}\n";

const char* const batchFragmentSource =
    "#version 130\n"
    "uniform sampler2D sheet;\n"
    "in vec2 v_texcoord;\n"
    "flat in vec4 v_color;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(sheet, v_texcoord);\n"
    "}\n";

enum Attribute : GLuint { position, texCoord, color };

}  // namespace

void RendererGL2::initBatch() {
  batchShaders_[0] = compileShader(GL_VERTEX_SHADER, batchVertexSource);
  batchShaders_[1] = compileShader(GL_FRAGMENT_SHADER, batchFragmentSource);
  batchProgram_ = glCreateProgram();
  for (GLuint shader : batchShaders_) glAttachShader(batchProgram_, shader);
  glBindAttribLocation(batchProgram_, position, "position");
  glBindAttribLocation(batchProgram_, texCoord, "texCoord");
  glBindAttribLocation(batchProgram_, color, "color");
  glLinkProgram(batchProgram_);
  GLint linked = GL_FALSE;
  glGetProgramiv(batchProgram_, GL_LINK_STATUS, &linked);
  if (!linked) stop("Shader program did not link.\n");
  batchTextureUniform_ = glGetUniformLocation(batchProgram_, "sheet");

  // Every quad is two triangles of its own four corners, as the unit square.
  std::vector<GLushort> indices;
  indices.reserve(maxBatchQuads * 6);
  for (int quad = 0; quad < maxBatchQuads; ++quad)
    for (int corner : {0, 1, 2, 0, 2, 3})
      indices.push_back(static_cast<GLushort>(quad * 4 + corner));
  glGenBuffers(1, &batchVertexBuffer_);
  glGenBuffers(1, &batchIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  batch_.reserve(maxBatchQuads * 4);
}

void RendererGL2::deleteBatch() {
  glDeleteProgram(batchProgram_);
  for (GLuint shader : batchShaders_) glDeleteShader(shader);
  const GLuint buffers[] = {batchVertexBuffer_, batchIndexBuffer_};
  glDeleteBuffers(2, buffers);
}

void RendererGL2::hold(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                       const Texture2D& texture) {
  if (!batch_.empty() && (texture.getGLName() != batchTexture_ || texture.getUnit() != batchUnit_))
    drawBatch();
  batchTexture_ = texture.getGLName();
  batchUnit_ = texture.getUnit();

  // The single draw's uniforms, in the same precision.
  toFloats((projection * matrix).m, 16);
  const float* m = floatMatrix;
  float t[9];
  for (int i = 0; i < 9; ++i) t[i] = static_cast<float>(texMatrix.m[i]);
  const float rgba[] = {static_cast<float>(color.r), static_cast<float>(color.g),
                        static_cast<float>(color.b), static_cast<float>(color.a)};
  // The shader's order: matrix * vec4(position, 1.0) adds the columns times
  // x, y, z and 1 from the left; texMatrix * vec3(position.xy, 1.0) likewise.
  for (int corner = 0; corner < 4; ++corner) {
    const float* p = &unitSquare.vertices[3 * corner];
    BatchVertex& v = batch_.emplace_back();
    for (int i = 0; i < 4; ++i)
      v.position[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
    for (int i = 0; i < 3; ++i) v.texCoord[i] = t[i] * p[0] + t[3 + i] * p[1] + t[6 + i];
    for (int i = 0; i < 4; ++i) v.color[i] = rgba[i];
  }
  if (batch_.size() == static_cast<std::size_t>(maxBatchQuads) * 4) drawBatch();
}

void RendererGL2::drawBatch() {
  if (batch_.empty()) return;
  setUp(Setup::Batch);
  // A new store each time: rewriting the one the previous call draws from
  // would wait for that call to finish.
  glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(BatchVertex)),
               batch_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0 + batchUnit_);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glUniform1i(batchTextureUniform_, batchUnit_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  batch_.clear();
}

void RendererGL2::setUpBatch() {
  glUseProgram(batchProgram_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndexBuffer_);
  const auto field = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        field(offsetof(BatchVertex, position)));
  glVertexAttribPointer(texCoord, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        field(offsetof(BatchVertex, texCoord)));
  glVertexAttribPointer(color, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        field(offsetof(BatchVertex, color)));
  for (GLuint attribute : {position, texCoord, color}) glEnableVertexAttribArray(attribute);
}

}  // namespace qel
