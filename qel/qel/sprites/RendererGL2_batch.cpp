// Holding unit squares back within a run and drawing them with one call.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/image/Texture2D.h"
#include "qel/math/MatrixMath.h"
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

// Holding needs flat colours, mapped ranges and draws from a base vertex.
bool contextCanHold() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 3 || (major == 3 && minor >= 2);
}

// Sampler objects came with 3.3.
bool contextHasSamplers() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major > 3 || (major == 3 && minor >= 3);
}

}  // namespace

void RendererGL2::initBatch() {
  // An older context draws every sprite at once, as outside a run.
  if (!contextCanHold()) return;
  if (contextHasSamplers()) {
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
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
  glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, streamCapacity * sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &batchIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  batch_.reserve(maxBatchQuads * 4);
  initField();
}

void RendererGL2::deleteBatch() {
  if (!batchProgram_) return;
  if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
  glDeleteProgram(batchProgram_);
  for (GLuint shader : batchShaders_) glDeleteShader(shader);
  const GLuint buffers[] = {batchVertexBuffer_, batchIndexBuffer_};
  glDeleteBuffers(2, buffers);
  deleteField();
}

void RendererGL2::hold(const Mesh& square, const Mat4& matrix, const Mat3& texMatrix,
                       const Color& color, const Texture2D& texture, const FieldStyle* field) {
  static const FieldStyle plain;
  const FieldStyle& style = field ? *field : plain;
  // The single draw's uniforms, in the same precision.
  toFloats((projection * matrix).m, 16);
  const float* m = floatMatrix;
  float t[9];
  for (int i = 0; i < 9; ++i) t[i] = static_cast<float>(texMatrix.m[i]);
  // A field's edge is found between texels, so fields always blend them.
  const HeldState state{texture.getGLName(), texture.getUnit(), texture.getWidth(),
                        texture.getHeight(), !field && samplesNearest(m, t, texture)};
  join(state, style);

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
  // The triangle kept has the corners and coordinates it has in the square.
  BatchVertex* corners = &batch_[batch_.size() - 4];
  if (&square == &squareTriangles[0]) corners[3] = corners[0];
  if (&square == &squareTriangles[1]) corners[1] = corners[0];
  if (recording_) {
    std::vector<KeptQuads::Run>& runs = recording_->runs;
    if (runs.empty() || !(runs.back().state == state) || !(runs.back().field == style))
      runs.push_back({state, style, recording_->corners.size()});
    recording_->corners.insert(recording_->corners.end(), corners, corners + 4);
  }
  if (batch_.size() == static_cast<std::size_t>(maxBatchQuads) * 4) drawBatch();
}

bool RendererGL2::HeldState::operator==(const HeldState& other) const {
  return texture == other.texture && unit == other.unit && width == other.width &&
         height == other.height && nearest == other.nearest;
}

void RendererGL2::join(const HeldState& state, const FieldStyle& field) {
  if (!batch_.empty() && (state.texture != batchTexture_ || state.unit != batchUnit_ ||
                          !(field == batchField_) || state.nearest != batchNearest_))
    drawBatch();
  batchTexture_ = state.texture;
  batchUnit_ = state.unit;
  batchField_ = field;
  batchNearest_ = state.nearest;
  batchWidth_ = state.width;
  batchHeight_ = state.height;
}

void RendererGL2::hold(KeptQuads::Run& run, const BatchVertex* corners, std::size_t quads) {
  const std::size_t full = static_cast<std::size_t>(maxBatchQuads) * 4;
  for (bool first = true; quads > 0; first = false) {
    join(run.state, run.field);
    const std::size_t taken = std::min(quads, (full - batch_.size()) / 4);
    // Kept quads that begin a batch go to the store as they are, without
    // waiting for more; a whole run still there from its last draw is
    // drawn from there.
    const bool whole = first && taken == quads && batch_.empty();
    if (whole && run.stored && run.storedIn == storeGeneration_) {
      drawStored(run.storedAt, 4 * taken);
    } else if (batch_.empty() && taken > 1) {
      run.storedAt = drawCorners(corners, 4 * taken);
      run.storedIn = storeGeneration_;
      run.stored = whole;
    } else {
      batch_.insert(batch_.end(), corners, corners + 4 * taken);
    }
    corners += 4 * taken;
    quads -= taken;
    if (batch_.size() == full) drawBatch();
  }
}

void RendererGL2::drawKept(std::unique_ptr<Kept>& kept, bool same,
                           const std::function<void()>& draws) {
  // Only held quads are kept, and only one run of them at a time.
  if (!inRun() || !batchProgram_ || recording_) return draws();
  if (!viewportKnown_) {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    viewportKnown_ = true;
  }
  auto* mine = dynamic_cast<KeptQuads*>(kept.get());
  // What the caller does not know of: the projection, and the viewport that
  // chose nearest sampling.
  if (same && mine && mine->whole && mine->renderer == this &&
      std::equal(std::begin(projection.m), std::end(projection.m),
                 std::begin(mine->projection.m)) &&
      std::equal(viewport_, viewport_ + 4, mine->viewport)) {
    const std::size_t count = mine->runs.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t end = i + 1 < count ? mine->runs[i + 1].first : mine->corners.size();
      KeptQuads::Run& run = mine->runs[i];
      hold(run, &mine->corners[run.first], (end - run.first) / 4);
    }
    return;
  }
  if (!mine) {
    kept = std::make_unique<KeptQuads>();
    mine = static_cast<KeptQuads*>(kept.get());
  }
  mine->runs.clear();
  mine->corners.clear();
  mine->projection = projection;
  std::copy(viewport_, viewport_ + 4, mine->viewport);
  mine->whole = true;
  mine->renderer = this;
  recording_ = mine;
  draws();
  recording_ = nullptr;
}

void RendererGL2::drawBatch() {
  if (batch_.empty()) return;
  drawCorners(batch_.data(), batch_.size());
  batch_.clear();
}

std::size_t RendererGL2::drawCorners(const BatchVertex* corners, std::size_t count) {
  setUp(batchField_.spread > 0 ? Setup::Field : Setup::Batch);
  // Each batch goes after the ones before it in the store, written without
  // waiting for the draws that read those; a full store is replaced by a new
  // one, so nothing a pending draw reads is ever overwritten, and what was
  // written stays until then.
  glBindBuffer(GL_ARRAY_BUFFER, batchVertexBuffer_);
  if (streamed_ + count > streamCapacity) {
    glBufferData(GL_ARRAY_BUFFER, streamCapacity * sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
    streamed_ = 0;
    ++storeGeneration_;
  }
  void* store = glMapBufferRange(
      GL_ARRAY_BUFFER, streamed_ * sizeof(BatchVertex), count * sizeof(BatchVertex),
      GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (!store) stop("RendererGL2: no memory for %zu vertices.\n", count);
  std::memcpy(store, corners, count * sizeof(BatchVertex));
  glUnmapBuffer(GL_ARRAY_BUFFER);
  const std::size_t at = streamed_;
  streamed_ += count;
  drawStored(at, count);
  return at;
}

void RendererGL2::drawStored(std::size_t at, std::size_t count) {
  setUp(batchField_.spread > 0 ? Setup::Field : Setup::Batch);
  if (setup_ == Setup::Field) useField();
  glActiveTexture(GL_TEXTURE0 + batchUnit_);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  if (setup_ == Setup::Batch) glUniform1i(batchTextureUniform_, batchUnit_);
  if (batchNearest_) glBindSampler(static_cast<GLuint>(batchUnit_), nearestSampler_);
  glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, static_cast<GLuint>(count - 1),
                                static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLint>(at));
  if (batchNearest_) glBindSampler(static_cast<GLuint>(batchUnit_), 0);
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
