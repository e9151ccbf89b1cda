#pragma once

#include "qel/core/BoolProperty.h"
#include "qel/core/ColorProperty.h"
#include "qel/core/DoubleProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/Serializable.h"
#include "qel/core/StringProperty.h"
#include "qel/core/Vec2Property.h"

// The settings of one font sheet. Its description text is the document's
// file: fourteen entries, no "type" or "name", numberOfColumns written
// before numberOfRows, then the optional settings, each only when it is not
// its default, so that a document without them reads and writes exactly as
// before. The model checks nothing; the editor changes it by replacing
// whole members.
class Model : public qel::Serializable {
 public:
  Model();
  virtual ~Model();

  // The registered settings, then the optional ones.
  void readEntry(const parse::Node& keyNode) override;
  // The fourteen settings, then each optional setting that is not its
  // default, in the order of optionalKeys().
  std::string bodyText(const std::string& indent) const override;
  // The keys of the optional settings, in the order they are written.
  static const std::vector<std::string>& optionalKeys();
  // Whether the optional setting under key differs from its default.
  bool optionalIsSet(const std::string& key) const;
  // Why the value of an entry of an optional setting is not of the
  // setting's sort (a number, a quoted text, a list of 2 or 4 numbers),
  // naming the setting and quoting the value; empty when it is, or when the
  // key is no optional setting. Read anyway, such a value becomes 0, "" or
  // a colour half replaced, and a save writes that over the file. text is
  // the text the entry was read from.
  static std::string wrongSort(const parse::Node& keyNode, std::string_view text);

  qel::StringProperty fontName;
  qel::IntProperty fontSize;
  qel::ColorProperty backgroundColor;
  qel::ColorProperty textColor;
  qel::IntProperty imageWidth;
  qel::IntProperty imageHeight;
  qel::IntProperty numberOfRows;
  qel::IntProperty numberOfColumns;
  qel::DoubleProperty startX;
  qel::DoubleProperty startY;
  qel::DoubleProperty deltaX;
  qel::DoubleProperty deltaY;
  qel::StringProperty text;
  qel::BoolProperty bottomUp;

  // The optional settings; the comment gives each one's default, the value
  // of a document without the entry.
  // Whether glyphs are drawn smoothed; off keeps pixel fonts crisp. On.
  qel::BoolProperty antialias;
  // The spread of a signed distance field, in sheet pixels: each glyph's
  // alpha is 0.5 on its outline, 1 at the spread inside, 0 at the spread
  // outside. 0: the plain sheet.
  qel::DoubleProperty distanceField;
  // An outline around each glyph, in sheet pixels; 0: none.
  qel::DoubleProperty outlineWidth;
  // Opaque black.
  qel::ColorProperty outlineColor;
  // A shadow under each glyph (and its outline), in sheet pixels, x to the
  // right and y down as on the sheet; with shadowBlur 0 as well, no shadow.
  qel::Vec2Property shadowOffset;
  // The shadow's blur radius in sheet pixels; 0: a hard shadow.
  qel::DoubleProperty shadowBlur;
  // Black at half opacity.
  qel::ColorProperty shadowColor;
  // Whether every description states whole-pixel advances and kerning, so
  // that every engine puts each glyph on the same pixel. Off.
  qel::BoolProperty wholePixels;
  // A .ttf, .otf or .ttc file to draw with, relative to the document's
  // folder; empty: the installed family named by fontName.
  qel::StringProperty fontFile;

  // The folder of the document's file, which fontFile is relative to (UTF-8,
  // absolute); empty for an untitled document. Not a setting: never written.
  std::string documentFolder;
};
