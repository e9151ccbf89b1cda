/*
 * Saves the thread's GLX display, drawable and context, unbinds them, and later rebinds the same
 * three.
 */
#include "GlxCurrent.h"

#include <GL/glx.h>

namespace bench {

void GlxCurrent::release() {
  // Read before the unbinding below, after which GLX reports nothing current.
  display_ = glXGetCurrentDisplay();
  drawable_ = glXGetCurrentDrawable();
  context_ = glXGetCurrentContext();
  if (context_) glXMakeCurrent(static_cast<Display*>(display_), None, nullptr);
}

void GlxCurrent::restore() const {
  if (context_)
    glXMakeCurrent(static_cast<Display*>(display_), drawable_, static_cast<GLXContext>(context_));
}

}  // namespace bench
