/*
 * Ties each member to its key in the description text, so deserialize fills the members directly.
 */
#include "Scene.h"

Scene::Scene() {
  addProperty("width", width);
  addProperty("height", height);
  addProperty("background", background);
  addProperty("image", image);
  addProperty("imageMatrix", imageMatrix);
  addProperty("imageColor", imageColor);
  addProperty("filled", filled);
  addProperty("outlined", outlined);
}
