#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qel/sprites/Renderer.h"

namespace qel {

// Draws with one shader program, vertex and index buffer objects and texture
// coordinates computed in the vertex shader. init() must run once, with a
// context current, before the first draw (a draw before it stops the
// process); it is not to be called twice. Destroy the renderer while the
// context that init() used is current.
//
// Within a run (Renderer::beginDraws), unit squares (or one of their
// triangles, held as the square with the other triangle's far corner on its
// first, so that it covers nothing) drawn one after another
// with the same texture are held back and drawn with one call, at most
// maxBatchQuads at a time: when the texture changes, when another mesh comes
// (which is drawn at once, as outside a run), at flush() and at the outermost
// endDraws. Their corners are transformed on the processor in single
// precision in the order the shader uses, so the picture is the one the
// draws give one by one. Holding needs OpenGL 3.2 (a GLSL 1.30 shader with a
// flat colour, and draws from a base vertex); on an older context every draw
// is made at once, as outside a run.
//
// A distance-field glyph (drawField) is drawn by a program of its own:
// coverage from the field's distance to the edge over the width of a screen
// pixel in sheet pixels (taken from the derivatives of the texture
// coordinates, so the edge is one screen pixel soft at any scale), in the
// colour times the sheet's ink (style.ink), over the outline over the
// shadow, both from the same field, the result premultiplied by the
// colour's alpha. Field glyphs are held like unit squares, in runs of one texture
// and one style: a change of either draws what is held. Fields need the
// same OpenGL 3.2; on an older context a field draws as a plain picture.
//
// A plain square whose texels land one to one on whole pixels (pixelAligned)
// is sampled nearest, through a sampler object bound on the texture's unit
// for that draw alone (sampler 0 is bound there again afterwards): the
// picture is the one linear sampling gives, for less of llvmpipe's time.
// That needs OpenGL 3.3; before it, every draw samples as its texture says.
class RendererGL2 : public Renderer {
 public:
  static constexpr int maxBatchQuads = 2048;

  RendererGL2();
  ~RendererGL2() override;

  // Uploads the unit square, compiles and links the shaders (a failure stops
  // the process) and makes the white texture used by untextured draws.
  void init() override;
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override;
  void drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                 Texture2D* texture, const FieldStyle& style) override;
  bool mayLeaveOutTransparent() const override;
  // Keeps the quads held within a run, and holds them again while same and
  // the projection and viewport are as they were (see Renderer): the same
  // picture, without transforming a corner.
  void drawKept(std::unique_ptr<Kept>& kept, bool same,
                const std::function<void()>& draws) override;
  void flush() override;

  std::uint32_t squareVertexBuffer = 0;
  std::uint32_t squareIndexBuffer = 0;
  std::uint32_t program = 0;
  std::int32_t positionAttribute = -1;
  std::uint32_t vertexShader = 0;
  std::uint32_t fragmentShader = 0;
  std::int32_t matrixUniform = -1;
  std::int32_t colorUniform = -1;
  std::int32_t textureUniform = -1;
  std::int32_t texMatrixUniform = -1;
  std::uint32_t meshVertexBuffer = 0;
  std::uint32_t meshIndexBuffer = 0;
  std::unique_ptr<Texture2D> whiteTexture;
  bool initialized = false;

 private:
  // One corner of a held quad: its position in clip space, its texture
  // coordinates before the division by the third and its colour.
  struct BatchVertex {
    float position[4];
    float texCoord[3];
    float color[4];
  };
  // What a held quad needs of the batch it joins, beside its field style.
  struct HeldState {
    std::uint32_t texture = 0;
    int unit = 0;
    int width = 0, height = 0;
    bool nearest = false;
    bool operator==(const HeldState& other) const;
  };
  // The corners of the quads held while drawKept's draws ran, and where
  // each run of them with one state begins.
  struct KeptQuads : Renderer::Kept {
    struct Run {
      HeldState state;
      FieldStyle field;
      std::size_t first = 0;
      // Where the whole run was last written to the store (stored), and in
      // which of the store's buffers.
      bool stored = false;
      std::size_t storedAt = 0;
      std::uint64_t storedIn = 0;
    };
    std::vector<Run> runs;
    std::vector<BatchVertex> corners;
    Mat4 projection;
    int viewport[4] = {0, 0, 0, 0};
    // Whether every draw was held, so that the quads are all of them.
    bool whole = false;
    const RendererGL2* renderer = nullptr;
  };
  // Which program and arrays are set up: none (the state Renderer.h states),
  // those of a single draw, or those of the held quads.
  enum class Setup { None, Single, Batch, Field };

  static std::uint32_t compileShader(std::uint32_t kind, const char* source);
  void initBatch();
  void deleteBatch();
  void drawSingle(Mesh& mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                  const Texture2D& texture);
  // square: the unit square or one of its triangles; field: the style of a
  // field glyph, or null for a plain picture.
  void hold(const Mesh& square, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            const Texture2D& texture, const FieldStyle* field);
  // Makes the held quads' state that of the quads to come, drawing the
  // held ones first when it differs.
  void join(const HeldState& state, const FieldStyle& field);
  // Adds quads (four corners each) of run's state to the held ones, drawing
  // them whenever they are full.
  void hold(KeptQuads::Run& run, const BatchVertex* corners, std::size_t quads);
  // Whether the square with these single-precision matrices is sampled
  // nearest (see above). Reads the viewport once until the next flush().
  bool samplesNearest(const float* clip, const float* tex, const Texture2D& texture);
  void initField();
  void deleteField();
  // Puts the held style's field program in use with the style's uniforms.
  void useField();
  // Draws the held quads with one call and holds none.
  void drawBatch();
  // Draws count corners of quads, four each, in the held quads' state, and
  // says where in the store they went.
  std::size_t drawCorners(const BatchVertex* corners, std::size_t count);
  // Draws the count corners at at in the store, in the held quads' state.
  void drawStored(std::size_t at, std::size_t count);
  void setUp(Setup setup);
  void setUpBatch();

  Setup setup_ = Setup::None;
  // Where drawKept keeps the quads held while its draws run, or null.
  KeptQuads* recording_ = nullptr;
  std::uint32_t batchProgram_ = 0;
  std::uint32_t batchShaders_[2] = {0, 0};
  std::int32_t batchTextureUniform_ = -1;
  std::uint32_t batchVertexBuffer_ = 0;
  std::uint32_t batchIndexBuffer_ = 0;
  std::vector<BatchVertex> batch_;
  // The vertex store that batches are streamed into, in vertices: room for
  // several full batches, and how much of it is used.
  static constexpr std::size_t streamCapacity = 8 * maxBatchQuads * 4;
  std::size_t streamed_ = 0;
  // Counts the buffers that replaced a full store.
  std::uint64_t storeGeneration_ = 0;
  // The texture of the held quads (its GL name and unit).
  std::uint32_t batchTexture_ = 0;
  int batchUnit_ = 0;
  bool batchNearest_ = false;
  std::uint32_t nearestSampler_ = 0;
  int viewport_[4] = {0, 0, 0, 0};
  bool viewportKnown_ = false;
  // The style of the held quads (spread 0: plain) and their texture's size.
  FieldStyle batchField_;
  int batchWidth_ = 0;
  int batchHeight_ = 0;

  // The distance programs: the glyph alone, with an outline, and with an
  // outline and a shadow.
  struct FieldProgram {
    std::uint32_t program = 0;
    std::uint32_t shader = 0;
    struct Uniforms {
      std::int32_t sheet, spread, ink, outlineWidth, outlineColor, shadowShift, shadowBlur,
          shadowColor;
    } uniforms{};
  };
  FieldProgram fieldPrograms_[3];
  // The one that draws the held style.
  const FieldProgram& fieldProgram() const;
};

}  // namespace qel
