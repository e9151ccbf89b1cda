/*
 * Sets up a new sheet's settings and ties them to the inherited reading and writing of entries.
 * The constructor registers fourteen members by key, and the base class handles those. The
 * antialias setting is not registered, so readEntry and bodyText each add it by hand after the
 * base class has done its part.
 */
#include "sheet/Model.h"

#include <string>

#include "qel/Literals.h"
#include "qel/parse/Node.h"

namespace {

// The printable ASCII characters and one more space: 16 columns by 6 rows.
std::string defaultText() {
  // 95 characters run from space to tilde; the extra space makes 96, which fills the default 16 by
  // 6 grid exactly.
  std::string text;
  for (char c = ' '; c <= '~'; ++c) text += c;
  return text + ' ';
}

}  // namespace

Model::Model()
    : fontName("Helvetica"),
      fontSize(40),
      backgroundColor(qel::Color(1, 1, 1, 0)),
      textColor(qel::Color(0, 0, 0, 1)),
      imageWidth(1024),
      imageHeight(512),
      numberOfRows(6),
      numberOfColumns(16),
      startX(10),
      startY(10),
      deltaX(1024.0 / 16),
      deltaY(512.0 / 6),
      text(defaultText()),
      bottomUp(false),
      antialias(true) {
  addProperty("fontName", fontName);
  addProperty("fontSize", fontSize);
  addProperty("backgroundColor", backgroundColor);
  addProperty("textColor", textColor);
  addProperty("imageWidth", imageWidth);
  addProperty("imageHeight", imageHeight);
  addProperty("numberOfColumns", numberOfColumns);
  addProperty("numberOfRows", numberOfRows);
  addProperty("startX", startX);
  addProperty("startY", startY);
  addProperty("deltaX", deltaX);
  addProperty("deltaY", deltaY);
  addProperty("text", text);
  addProperty("bottomUp", bottomUp);
}

Model::~Model() = default;

void Model::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
  // A key without a value leaves the setting as it was.
  if (keyNode.data.stringValue == "antialias" && keyNode.valueNode)
    antialias.readNode(*keyNode.valueNode);
}

std::string Model::bodyText(const std::string& indent) const {
  const std::string body = Serializable::bodyText(indent);
  // Smoothing on adds no entry, so the text is then the base class's alone.
  if (antialias.value) return body;
  return qel::appendEntries(body, qel::entryLine(indent, "antialias", "0"));
}
