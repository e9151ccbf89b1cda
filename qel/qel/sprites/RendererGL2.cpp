/*
 * Draws meshes through one shader program and passes unit squares drawn within a run on to be held
 * and drawn together. draw() makes that choice: a square that can be held goes to hold(), while
 * anything else first draws what is held and then goes through drawSingle(). setUp() switches
 * programs and attribute arrays, and setup_ remembers the current choice so that like draws in a
 * row switch nothing. Outside a run each draw ends in Setup::None, and flush() returns there too.
 * init() has to run before any draw.
 */
#include "qel/sprites/RendererGL2.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/image/Texture2D.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/PixelAligned.h"
#include "qel/sprites/TransparentDraws.h"

namespace qel {

namespace {

// A vertex's own x and y serve as its texture coordinates, so meshes carry no separate ones. With
// an identity texMatrix, corner (0, 1) samples the texture at (0, 1).
const char* const vertexSource =
    "\n"
    "    attribute vec3 position;\n"
    "    uniform mat4 matrix;\n"
    "    uniform mat3 texMatrix;\n"
    "    varying vec2 v_texcoord;\n"
    "    void main() {\n"
    "        vec3 t = texMatrix * vec3(position.xy, 1.0);\n"
    "        v_texcoord = t.xy / t.z;\n"
    "        gl_Position = matrix * vec4(position, 1.0);\n"
    "    }\n";

const char* const fragmentSource =
    "\n"
    "#ifdef GL_ES\n"
    "precision highp float;\n"
    "#endif\n"
    "    uniform vec4 color;\n"
    "    uniform sampler2D texture;\n"
    "    varying vec2 v_texcoord;\n"
    "    void main() {\n"
    "        gl_FragColor = color * texture2D(texture, v_texcoord);\n"
    "    }\n";

}  // namespace

RendererGL2::RendererGL2() = default;

// Names stay 0 and initialized stays false until init() sets them, so destroying a renderer that
// was never initialised makes no OpenGL calls.
RendererGL2::~RendererGL2() {
  if (program) glDeleteProgram(program);
  if (vertexShader) glDeleteShader(vertexShader);
  if (fragmentShader) glDeleteShader(fragmentShader);
  whiteTexture.reset();
  if (initialized) {
    const GLuint buffers[] = {squareVertexBuffer, squareIndexBuffer, meshVertexBuffer,
                              meshIndexBuffer};
    glDeleteBuffers(4, buffers);
    deleteBatch();
  }
}

std::uint32_t RendererGL2::compileShader(std::uint32_t kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  // The length counts the closing zero, so the buffer prints as a string. A log can also come with
  // a successful compile, so it is printed before the status is checked.
  if (logLength > 0) {
    std::vector<char> log(static_cast<size_t>(logLength));
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    std::printf("Shader compile log:\n%s", log.data());
  }
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    glDeleteShader(shader);
    stop("%s", "");  // the log above says what went wrong
  }
  return shader;
}

void RendererGL2::init() {
  glGenBuffers(1, &squareVertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, squareVertexBuffer);
  // 48 bytes are 4 corners of 3 floats of 4 bytes; the 12 bytes of indices below are 2 triangles
  // of 3 two-byte numbers.
  glBufferData(GL_ARRAY_BUFFER, 48, unitSquare.vertices.get(), GL_STREAM_DRAW);
  glGenBuffers(1, &squareIndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, squareIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, 12, unitSquare.indices.get(), GL_STREAM_DRAW);
  glGenBuffers(1, &meshVertexBuffer);
  glGenBuffers(1, &meshIndexBuffer);

  vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource);
  fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
  program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) stop("Shader program did not link.\n");

  positionAttribute = glGetAttribLocation(program, "position");
  matrixUniform = glGetUniformLocation(program, "matrix");
  colorUniform = glGetUniformLocation(program, "color");
  textureUniform = glGetUniformLocation(program, "texture");
  texMatrixUniform = glGetUniformLocation(program, "texMatrix");

  static const unsigned char white[] = {255, 255, 255, 255};
  // Multiplying by a white texel leaves the colour unchanged, so untextured draws can use the same
  // program.
  whiteTexture = std::make_unique<Texture2D>(0);
  whiteTexture->initWithData(white, 1, 1, 32);
  initBatch();
  // Set last, because draw(), flush() and the destructor take it to mean that everything above
  // exists.
  initialized = true;
}

void RendererGL2::draw(Mesh* meshOrNull, const Mat4& matrix, const Mat3& texMatrix,
                       const Color& color, Texture2D* texture) {
  if (!initialized) stop("RendererGL2 draw called before initialization.\n");
  Mesh& mesh = meshOrSquare(meshOrNull);
  // A texture never uploaded would sample as opaque black.
  const Texture2D& bound = texture && texture->getGLName() != 0 ? *texture : *whiteTexture;
  if (inRun() && batchProgram_ && isSquare(mesh)) {
    hold(mesh, matrix, texMatrix, color, bound, nullptr);
    return;
  }
  // This draw is not among the held quads, so a recording under way no longer has the whole
  // picture.
  if (recording_) recording_->whole = false;
  // The held squares were asked for earlier and must reach the target first, or blending and
  // overlap would come out in another order.
  drawBatch();
  drawSingle(mesh, matrix, texMatrix, color, bound);
  if (!inRun()) setUp(Setup::None);
}

void RendererGL2::drawSingle(Mesh& mesh, const Mat4& matrix, const Mat3& texMatrix,
                             const Color& color, const Texture2D& texture) {
  const int indexCount = mesh.indexCount();
  // The square was uploaded once by init(). Any other mesh, the square's single triangles
  // included, is uploaded again at each draw, so changes to its vertices show at once.
  if (&mesh != &unitSquare) {
    glBindBuffer(GL_ARRAY_BUFFER, meshVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexCount) * 3 * 4,
                 mesh.vertices.get(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * 2,
                 mesh.indices.get(), GL_STREAM_DRAW);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, squareVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, squareIndexBuffer);
  }

  // Comes after the buffers are bound, which works because the Single case leaves bindings alone.
  // The attribute pointer is set at each draw, since it records the buffer bound at that moment.
  setUp(Setup::Single);
  glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  toFloats((projection * matrix).m, 16);
  // floatMatrix is about to be overwritten by texMatrix, and samplesNearest() needs both matrices,
  // so the first is copied out.
  float clip[16];
  std::copy(floatMatrix, floatMatrix + 16, clip);
  glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, clip);
  toFloats(texMatrix.m, 9);
  glUniformMatrix3fv(texMatrixUniform, 1, GL_FALSE, floatMatrix);
  const bool nearest = isSquare(mesh) && samplesNearest(clip, floatMatrix, texture);
  const GLfloat rgba[] = {static_cast<float>(color.r), static_cast<float>(color.g),
                          static_cast<float>(color.b), static_cast<float>(color.a)};
  glUniform4fv(colorUniform, 1, rgba);
  glActiveTexture(GL_TEXTURE0 + texture.getUnit());
  glBindTexture(GL_TEXTURE_2D, texture.getGLName());
  glUniform1i(textureUniform, texture.getUnit());
  const auto unit = static_cast<GLuint>(texture.getUnit());
  // A bound sampler overrides the texture's own filtering. It is taken off right after the draw,
  // or later draws on this unit would be sampled nearest too.
  if (nearest) glBindSampler(unit, nearestSampler_);
  glDrawElements(mesh.primitive == Mesh::linesPrimitive ? GL_LINES : GL_TRIANGLES, indexCount,
                 GL_UNSIGNED_SHORT, nullptr);
  if (nearest) glBindSampler(unit, 0);
  // The program may change the viewport between draws outside a run, so the next one reads it
  // afresh; within a run one reading serves until flush().
  if (!inRun()) viewportKnown_ = false;
}

bool RendererGL2::samplesNearest(const float* clip, const float* tex, const Texture2D& texture) {
  if (!nearestSampler_) return false;
  if (!viewportKnown_) {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    viewportKnown_ = true;
  }
  return pixelAligned(clip, tex, texture.getWidth(), texture.getHeight(), viewport_);
}

bool RendererGL2::mayLeaveOutTransparent() const {
  return transparentLeavesTarget();
}

void RendererGL2::flush() {
  // endDraws() calls this even when init() never ran, and then there is nothing to draw or reset.
  if (!initialized) return;
  // Has to precede setUp(Setup::None), since drawing the held quads needs their own program and
  // arrays.
  drawBatch();
  viewportKnown_ = false;
  setUp(Setup::None);
}

void RendererGL2::setUp(Setup wanted) {
  if (setup_ == wanted) return;
  // The old setup's arrays are disabled while setup_ still names it; left enabled, they could feed
  // stale pointers to the next draw.
  if (setup_ == Setup::Single) glDisableVertexAttribArray(positionAttribute);
  if (setup_ == Setup::Batch || setup_ == Setup::Field)
    for (GLuint attribute : {0, 1, 2}) glDisableVertexAttribArray(attribute);
  setup_ = wanted;
  switch (wanted) {
    case Setup::None:
      glUseProgram(0);
      // Left bound, they would turn the client-side arrays of a
      // fixed-function draw (RendererGL1's or the program's) into offsets.
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      break;
    case Setup::Single:
      glUseProgram(program);
      glEnableVertexAttribArray(positionAttribute);
      break;
    case Setup::Batch:
      setUpBatch();
      break;
    case Setup::Field:
      setUpBatch();  // its arrays; useField() then puts its program in use
      break;
  }
}

}  // namespace qel
