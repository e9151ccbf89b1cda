#pragma once

#include "qel/BoolProperty.h"
#include "qel/ColorProperty.h"
#include "qel/DoubleProperty.h"
#include "qel/IntProperty.h"
#include "qel/Serializable.h"
#include "qel/StringProperty.h"

// The settings of one font sheet. Its description text is the document's
// file: fourteen entries, no "type" or "name", numberOfColumns written
// before numberOfRows. The model checks nothing; the editor changes it by
// replacing whole members.
class Model : public qel::Serializable {
 public:
  Model();
  virtual ~Model();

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
};
