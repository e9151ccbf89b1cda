#include "qel/sprites/RendererGL1.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <vector>

#include "qel/image/Texture2D.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/TransparentDraws.h"

namespace qel {

void RendererGL1::draw(Mesh* meshOrNull, const Mat4& matrix, const Mat3& texMatrix,
                       const Color& color, Texture2D* texture) {
  Mesh& mesh = meshOrSquare(meshOrNull);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  toFloats(projection.m, 16);
  glLoadMatrixf(floatMatrix);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();

  // Whatever the program or a cube-map upload left selected, fixed-function
  // texturing and its coordinates are on unit 0 here. A texture never
  // uploaded draws the plain colour, as in RendererGL2.
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  if (texture && texture->getGLName() != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->getGLName());
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  toFloats(matrix.m, 16);
  glLoadMatrixf(floatMatrix);
  glColor4f(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b),
            static_cast<float>(color.a));

  // Only the vertices that the indices reach get coordinates; the indices are
  // read as signed numbers, so a mesh keeps to vertex numbers below 32768.
  const int indexCount = mesh.indexCount();
  int highest = 0;
  for (int i = 0; i < indexCount; ++i)
    highest = std::max<int>(highest, static_cast<std::int16_t>(mesh.indices[i]));
  std::vector<float> texCoords(static_cast<size_t>(highest + 1) * 2);
  // A mesh without vertices still gets one coordinate pair, but nothing is read
  // past its vertex array.
  const int n = std::min(highest + 1, mesh.vertexCount);
  for (int k = 0; k < n; ++k) {
    const Vec3 c = texMatrix * Vec3{mesh.vertices[3 * k], mesh.vertices[3 * k + 1], 1};
    texCoords[2 * k] = static_cast<float>(c.x / c.z);
    texCoords[2 * k + 1] = static_cast<float>(c.y / c.z);
  }

  // Client-side arrays: with a buffer bound, OpenGL would read the pointers
  // as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.get());
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
  glDrawElements(mesh.primitive == Mesh::linesPrimitive ? GL_LINES : GL_TRIANGLES, indexCount,
                 GL_UNSIGNED_SHORT, mesh.indices.get());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// The combiner turns the field's alpha a into 4 * (a - 0.25), which is 1
// (clamped) from the edge inward and below 1 outside it, so the alpha test
// keeps exactly the inside, opaque; the colour comes from the draw and the
// ink, since premultiplied texels cannot be divided by their alpha here.
bool RendererGL1::mayLeaveOutTransparent() const {
  return transparentLeavesTarget();
}

void RendererGL1::drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                            Texture2D* texture, const FieldStyle& style) {
  if (!texture || texture->getGLName() == 0 || style.spread <= 0) {
    draw(nullptr, matrix, texMatrix, color, texture);
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_CONSTANT);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_ADD_SIGNED);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_CONSTANT);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
  glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 4);
  const GLfloat constant[] = {static_cast<float>(style.ink.r), static_cast<float>(style.ink.g),
                              static_cast<float>(style.ink.b), 0.25f};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GEQUAL, 1);

  draw(nullptr, matrix, texMatrix, Color(color.r, color.g, color.b, 1), texture);

  glDisable(GL_ALPHA_TEST);
  glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace qel
