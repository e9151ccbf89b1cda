#pragma once

#include <optional>
#include <vector>

#include "qel/sprites/Renderer.h"

namespace qel::test {

// A renderer without OpenGL that keeps a copy of every draw call it gets
// (a field draw as the unit square with its style), whether it came within
// a run, and counts the flushes.
class RecordingRenderer : public Renderer {
 public:
  struct Call {
    int primitive;
    std::vector<std::uint16_t> indices;
    std::vector<float> vertices;
    Mat4 matrix;
    Mat3 texMatrix;
    Color color;
    Texture2D* texture;
    bool inRun;
    std::optional<FieldStyle> field;
  };

  void init() override {}
  void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
            Texture2D* texture) override {
    const Mesh& drawn = mesh ? *mesh : unitSquare;
    calls.push_back({drawn.primitive,
                     {drawn.indices.get(), drawn.indices.get() + drawn.indexCount()},
                     {drawn.vertices.get(), drawn.vertices.get() + drawn.vertexCount * 3},
                     matrix,
                     texMatrix,
                     color,
                     texture,
                     inRun(),
                     std::nullopt});
  }
  void drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                 Texture2D* texture, const FieldStyle& style) override {
    draw(nullptr, matrix, texMatrix, color, texture);
    calls.back().field = style;
  }
  void flush() override { ++flushes; }

  std::vector<Call> calls;
  int flushes = 0;
};

}  // namespace qel::test
