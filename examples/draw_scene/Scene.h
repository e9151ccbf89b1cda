#pragma once

#include "qel/core/ColorProperty.h"
#include "qel/core/IntProperty.h"
#include "qel/core/Mat4Property.h"
#include "qel/core/Serializable.h"
#include "qel/core/StringProperty.h"
#include "qel/sprites/Node.h"

// A picture described in text: an image file drawn as a textured quad, then
// polygons filled, then polygons outlined, over a background colour. Names of
// files are relative to the description file.
class Scene : public qel::Serializable {
 public:
  Scene();

  qel::IntProperty width{160};
  qel::IntProperty height{120};
  qel::ColorProperty background;
  qel::StringProperty image;
  // Where the unit square carrying the image goes, and its tint.
  qel::Mat4Property imageMatrix;
  qel::ColorProperty imageColor;
  // Their Polygon children are drawn filled and as outlines; the scene owns them.
  qel::Node filled;
  qel::Node outlined;
};
