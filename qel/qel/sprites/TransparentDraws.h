#pragma once

namespace qel {

// Whether, in the current OpenGL state, a draw whose every fragment is
// transparent black (all four components 0) leaves every buffer of the
// target as it was: blending is on and adds nothing to colour and alpha
// (a destination factor of one, or of one minus the source's alpha or
// colour, the source added or subtracted from the destination), with no
// logic operation, no sRGB conversion, no stencil test, no depth written
// and no multisampling. Needs a current context; reads the state each call.
bool transparentLeavesTarget();

}  // namespace qel
