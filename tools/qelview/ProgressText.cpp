/*
 * Draws qelview's own messages with a font that is loaded once, in the constructor, from a
 * description and a sheet. A null font_ means that there is no text to show, and both drawing
 * methods then return at once, so callers need not ask. draw uses the projection and blending it
 * finds, while drawMessage sets both itself.
 */
#include "ProgressText.h"

#include <GL/gl.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "qel/core/Stop.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/Mat4.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Renderer.h"

ProgressText::ProgressText(const std::string& sheetPath) {
  if (sheetPath.empty()) return;
  // The editor's engine font description beside the sheet: the typeface's
  // own advances, so that a space is a space wide.
  const std::string descriptionPath =
      std::filesystem::path(sheetPath).replace_extension(".font").string();
  std::ifstream description(descriptionPath);
  if (!std::filesystem::is_regular_file(sheetPath) || !description) {
    qel::warn("qelview: no font sheet at %s with its %s; loading shows no progress text.\n",
              sheetPath.c_str(), descriptionPath.c_str());
    return;
  }
  // Made only after both files were found, so font_ is never left set without a description.
  font_ = std::make_unique<qel::Font>();
  font_->deserialize(std::string(std::istreambuf_iterator<char>(description), {}));
  qel::MacFileSystemBank bank;
  bank.loadTexture(font_.get(), sheetPath.c_str());
}

// Defined here because unique_ptr needs the complete Font to delete it, and the header only
// declares that class.
ProgressText::~ProgressText() = default;

void ProgressText::draw(int done, int total, int width, int height) {
  if (!font_) return;
  const std::string text = "Loading... " + std::to_string(done) + " of " + std::to_string(total);
  font_->drawString(Mat4(), qel::Color(0.9, 0.92, 1, 1), text.c_str(), "center",
                    width / 2.0, height / 2.0, 0.5);
}

void ProgressText::drawMessage(const std::string& message, int width, int height) {
  if (!font_) return;
  qel::currentRenderer->projection = ortho(0, width, 0, height, -1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The projection above has y growing upwards, so the text starts near the top: at y 370 in a
  // view 400 high.
  font_->drawString(Mat4(), qel::Color(1, 0.75, 0.7, 1), message.c_str(), "left", 12, height - 30,
                    0.3);
}
