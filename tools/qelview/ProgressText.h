#pragma once

#include <memory>
#include <string>

namespace qel {
class Font;
}

// "Loading... N of M" in the middle of the view, or why a world failed to
// load, in qelview's own font (a sheet exported by the editor), so that it
// shows without any of the world's fonts. Make it and draw it with a GL context current and
// currentRenderer set; destroy it with that context current.
class ProgressText {
 public:
  // Reads the sheet at sheetPath with the engine font description the editor
  // wrote beside it (the same name ending in .font). When either is missing,
  // warns and draws nothing: loading goes on without the text. An empty path
  // draws nothing without a warning.
  explicit ProgressText(const std::string& sheetPath);
  ~ProgressText();

  // The text for `done` pieces of `total`, centred in a view of width x height.
  void draw(int done, int total, int width, int height);
  // A message of one or more lines from the top left of a view of width x
  // height. It sets what it needs itself (the renderer's projection to the
  // view's pixels, premultiplied blending), since no world may have set them
  // yet: the first load can fail before any world is drawn.
  void drawMessage(const std::string& message, int width, int height);

 private:
  std::unique_ptr<qel::Font> font_;
};
