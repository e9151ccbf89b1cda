#include "qel/sprites/TransparentDraws.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace qel {

namespace {

GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// dst * factor is dst when the source is 0.
bool keepsDestination(GLint factor) {
  return factor == GL_ONE || factor == GL_ONE_MINUS_SRC_ALPHA || factor == GL_ONE_MINUS_SRC_COLOR;
}

// 0 * factor is 0 for every factor a single colour output defines.
bool addsNothing(GLint factor) {
  return factor != GL_SRC1_COLOR && factor != GL_ONE_MINUS_SRC1_COLOR && factor != GL_SRC1_ALPHA &&
         factor != GL_ONE_MINUS_SRC1_ALPHA;
}

bool keepsWithEquation(GLint equation) {
  return equation == GL_FUNC_ADD || equation == GL_FUNC_REVERSE_SUBTRACT;
}

}  // namespace

bool transparentLeavesTarget() {
  if (!glIsEnabled(GL_BLEND) || glIsEnabled(GL_COLOR_LOGIC_OP) ||
      glIsEnabled(GL_FRAMEBUFFER_SRGB) || glIsEnabled(GL_STENCIL_TEST))
    return false;
  // A pixel that a sample of a multisampled target finds inside a
  // triangle takes its coordinates at its centre, which may lie beyond the
  // triangle by half a pixel, where the texels are no longer known.
  if (glIsEnabled(GL_MULTISAMPLE) && integer(GL_SAMPLE_BUFFERS) > 0) return false;
  if (glIsEnabled(GL_DEPTH_TEST)) {
    GLboolean writes = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    if (writes) return false;
  }
  return keepsDestination(integer(GL_BLEND_DST_RGB)) &&
         keepsDestination(integer(GL_BLEND_DST_ALPHA)) && addsNothing(integer(GL_BLEND_SRC_RGB)) &&
         addsNothing(integer(GL_BLEND_SRC_ALPHA)) &&
         keepsWithEquation(integer(GL_BLEND_EQUATION_RGB)) &&
         keepsWithEquation(integer(GL_BLEND_EQUATION_ALPHA));
}

}  // namespace qel
