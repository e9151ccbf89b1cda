#pragma once

#include <functional>
#include <memory>

#include "qel/math/Color.h"
#include "qel/math/Mat3.h"
#include "qel/math/Mat4.h"
#include "qel/sprites/FieldStyle.h"
#include "qel/sprites/Mesh.h"

namespace qel {

class Node;
class Texture2D;

// The drawing interface of the scene graph. Call init() once with an OpenGL
// context current before the first draw; keep that context current while
// drawing and when the renderer is destroyed.
//
// OpenGL state. Each draw sets what it needs and so gives the same picture in
// any order of use, beside cube maps and the program's own OpenGL calls:
// - RendererGL1 draws without a program, from client-side arrays (it binds
//   no buffer: GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER are 0 afterwards)
//   and textures on unit 0 with GL_TEXTURE_2D. It leaves unit 0 active (also
//   for client state), the texture bound there, GL_TEXTURE_2D enabled after
//   a textured draw and disabled after an untextured one, the vertex and
//   texture-coordinate arrays enabled, the colour array disabled, the
//   current colour set, and the matrix stacks as it found them; after a
//   field draw also the alpha test disabled and the texture environment
//   back to GL_MODULATE.
// - RendererGL2 binds the texture on the texture's own unit (unit 0 for its
//   white texture) and leaves that unit active with the texture bound; after
//   a draw outside a run (beginDraws below), at the outermost endDraws and at
//   flush(), it leaves program 0 in use, its attribute arrays disabled and no
//   buffer bound. It binds a sampler object only for the draw that uses it
//   and leaves sampler 0 on every unit.
// - A texture that was never uploaded (GL name 0) draws as the plain colour
//   in both.
// - Neither touches blending: textures hold premultiplied alpha, so the
//   program blends with glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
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

  // Draws the unit square as draw does, its texture's alpha read as the
  // signed distance field that style describes (a font's glyph): the edge
  // where alpha is 0.5, with style's outline and shadow. A renderer that
  // knows no fields draws the texture as a plain picture (this default);
  // RendererGL1 and RendererGL2 say what they draw.
  virtual void drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                         Texture2D* texture, const FieldStyle& style);

  // Whether a draw made now whose every sample is transparent black can be
  // left out with the same picture in every buffer (a font leaves out its
  // blank glyphs then). This default says no; RendererGL1 and RendererGL2
  // read it from OpenGL's state at each call (transparentLeavesTarget).
  virtual bool mayLeaveOutTransparent() const { return false; }

  // What a renderer keeps of draws that a caller makes again and again (a
  // text's glyphs, frame after frame): made by the renderer, owned by the
  // caller, who keeps one for each such group of draws.
  class Kept {
   public:
    virtual ~Kept() = default;
  };
  // Calls draws(), which draws through this renderer, and may leave in kept
  // what it made of those draws. With same, the caller's word that draws()
  // would make the very draws (meshes, matrices, colours, textures) that it
  // made when kept was last filled, the renderer may instead draw the same
  // picture from kept, when it filled kept itself under what the caller
  // cannot see (its projection, the viewport). This default calls draws().
  virtual void drawKept(std::unique_ptr<Kept>& kept, bool same,
                        const std::function<void()>& draws);

  // Runs. beginDraws opens a run of draws with nothing else drawn in between
  // (a string's glyphs, a world's frame); runs nest, and only the outermost
  // endDraws ends the run. Within a run a renderer may keep what it binds
  // for one draw bound for the next and may hold draws back to draw several
  // with one call; the outermost endDraws draws what is held and leaves the
  // state stated above. Until then, every texture a held draw uses must stay
  // alive and unchanged.
  //
  // Call order: every beginDraws is followed by one endDraws; an endDraws
  // without its beginDraws stops with a message. Runs are only counted, so a
  // beginDraws whose endDraws never comes keeps every run around it open:
  // the outermost caller's endDraws then does not end the run, and what is
  // held is drawn only at a later balancing endDraws or flush().
  void beginDraws();
  void endDraws();
  bool inRun() const { return runDepth_ > 0; }

  // A run for a scope: beginDraws when made, endDraws when it goes, on every
  // way out, also when a draw inside throws (a program's node may), so that
  // the outermost endDraws still ends the run.
  class Run {
   public:
    explicit Run(Renderer& renderer) : renderer_(renderer) { renderer_.beginDraws(); }
    ~Run() { renderer_.endDraws(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    Renderer& renderer_;
  };

  // Draws what is held and leaves the state stated above, also in the middle
  // of a run: a node whose draw issues OpenGL calls of its own calls this
  // first, and the next draw of the run sets its state again. Outside a run
  // there is nothing to do.
  virtual void flush() {}

  // Draws mesh with the node's world matrix and colour, untextured. Warns on
  // standard output when the projection is still the identity.
  void drawNode(Mesh* mesh, Node& node);

  Mat4 projection;
  // Scratch space for matrices converted to single precision; each draw
  // overwrites it.
  float floatMatrix[16] = {};
  // (0, 0) to (1, 1) as two triangles: 0 1 2 and 0 2 3.
  Mesh unitSquare;
  // Each of those triangles alone, over the same four corners:
  // squareTriangles[0] is 0 1 2, [1] is 0 2 3. Drawn, each gives the pixels
  // of its triangle as the whole square gives them.
  Mesh squareTriangles[2];

 protected:
  Mesh& meshOrSquare(Mesh* mesh) { return mesh ? *mesh : unitSquare; }
  // The unit square or one of its triangles.
  bool isSquare(const Mesh& mesh) const {
    return &mesh == &unitSquare || &mesh == &squareTriangles[0] || &mesh == &squareTriangles[1];
  }
  void toFloats(const double* values, int count);

 private:
  int runDepth_ = 0;
};

// The renderer everything draws with. The program creates it, calls init,
// sets it here and keeps it alive while nodes draw; the engine never sets or
// deletes it.
extern Renderer* currentRenderer;

}  // namespace qel
