#pragma once

#include <cstdint>
#include <memory>

#include "qel/sprites/Renderer.h"

namespace qel {

// Draws with one shader program, vertex and index buffer objects and texture
// coordinates computed in the vertex shader. init() must run once, with a
// context current, before the first draw (a draw before it stops the
// process); it is not to be called twice. Destroy the renderer while the
// context that init() used is current.
class RendererGL2 : public Renderer {
 public:
  RendererGL2();
  ~RendererGL2() override;

  // Uploads the unit square, compiles and links the shaders (a failure stops
  // the process) and makes the white texture used by untextured draws.
  void init() override;
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override;
  // Within a run, the program stays in use between draws: switching programs
  // costs more than the rest of a small draw on some drivers.
  void beginDraws() override;
  void endDraws() override;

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
  bool inRun = false;

 private:
  static std::uint32_t compileShader(std::uint32_t kind, const char* source);
  // What a draw outside a run, and the end of a run, leave: no program, no
  // attribute array, no buffer bound.
  void leaveState();
};

}  // namespace qel
