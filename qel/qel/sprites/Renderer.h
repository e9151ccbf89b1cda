#pragma once

#include "qel/Color.h"
#include "qel/Mat3.h"
#include "qel/Mat4.h"
#include "qel/sprites/Mesh.h"

namespace qel {

class Node;
class Texture2D;

// The drawing interface of the scene graph. Call init() once with an OpenGL
// context current before the first draw; keep that context current while
// drawing and when the renderer is destroyed.
class Renderer {
 public:
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  virtual void init() = 0;

  // Draws mesh (the unit square when null) transformed by projection * matrix,
  // its texture coordinates taken from texMatrix * (x, y, 1), coloured by color
  // times the texture (plain color when texture is null). Nothing is kept.
  virtual void draw(Mesh* mesh, const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                    Texture2D* texture) = 0;

  // Bracket a run of draws with nothing else drawn in between (the glyphs of
  // a string): until endDraws, a renderer may keep what it binds for one draw
  // bound for the next, and endDraws leaves the state as draw would have.
  // Every beginDraws is followed by one endDraws; runs do not nest.
  virtual void beginDraws() {}
  virtual void endDraws() {}

  // Draws mesh with the node's world matrix and colour, untextured. Warns on
  // standard output when the projection is still the identity.
  void drawNode(Mesh* mesh, Node& node);

  Mat4 projection;
  // Scratch space for matrices converted to single precision; each draw
  // overwrites it.
  float floatMatrix[16] = {};
  // (0, 0) to (1, 1) as two triangles: 0 1 2 and 0 2 3.
  Mesh unitSquare;

 protected:
  Mesh& meshOrSquare(Mesh* mesh) { return mesh ? *mesh : unitSquare; }
  void toFloats(const double* values, int count);
};

// The renderer everything draws with. The program creates it, calls init,
// sets it here and keeps it alive while nodes draw; the engine never sets or
// deletes it.
extern Renderer* currentRenderer;

}  // namespace qel
