#pragma once

#include "qel/BoolProperty.h"
#include "qel/ColorProperty.h"
#include "qel/DoubleProperty.h"
#include "qel/IntProperty.h"
#include "qel/Serializable.h"
#include "qel/StringProperty.h"

// The settings of one font sheet. Its description text is the document's
// file: fourteen entries, no "type" or "name", numberOfColumns written
// before numberOfRows, then 'antialias' only when it is off. The model
// checks nothing; the editor changes it by replacing whole members.
class Model : public qel::Serializable {
 public:
  Model();
  virtual ~Model();

  // The registered settings, then "antialias".
  void readEntry(const parse::Node& keyNode) override;
  // The fourteen settings, then 'antialias' : 0 when it is off, so that a
  // document that smooths its glyphs reads and writes as it always did.
  std::string bodyText(const std::string& indent) const override;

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
  // Whether glyphs are drawn smoothed; off keeps pixel fonts crisp. A
  // document without the entry smooths them.
  qel::BoolProperty antialias;
};
