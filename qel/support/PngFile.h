#pragma once

namespace qel {

class Bitmap;
class GLContext;

// Writes a 32-bit bitmap held bottom row first (as OpenGL reads pixels back)
// as an RGBA PNG file, top row first, replacing the file at path. Returns
// whether the whole file was written.
bool writePng(const char* path, const Bitmap& picture);

// Writes what the context's framebuffer holds now, as writePng does.
bool writeFramePng(const char* path, const GLContext& gl);

}  // namespace qel
