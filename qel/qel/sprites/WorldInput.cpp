#include "qel/sprites/WorldInput.h"

#include "qel/sprites/World.h"

namespace qel {

namespace {

// GLUT's numbers, which the SDL2 binding gives too.
constexpr int kLeftButton = 0, kDown = 0;

// A view that resize never set, or a window of no size, maps one to one.
double scale(int view, int window) {
  return view > 0 && window > 0 ? static_cast<double>(view) / window : 1.0;
}

}  // namespace

Vec2 WorldInput::worldPoint(const World& world, int x, int y, int windowWidth, int windowHeight) {
  // The half steps to the pixel's middle. With a 200 by 100 window on a 400 by 200 view, pixel (0,
  // 99) gives (0.5 * 2, 0.5 * 2) = (1, 1).
  return {(x + 0.5) * scale(world.viewWidth, windowWidth),
          (windowHeight - y - 0.5) * scale(world.viewHeight, windowHeight)};
}

void WorldInput::mouse(World& world, int button, int state, int x, int y, int windowWidth,
                       int windowHeight) {
  if (button != kLeftButton) return;
  const Vec2 point = worldPoint(world, x, y, windowWidth, windowHeight);
  if (state == kDown) {
    pressed_ = true;
    world.mouseDown(point);
  } else if (pressed_) {
    pressed_ = false;
    world.mouseUp(point);
  }
}

void WorldInput::motion(World& world, int x, int y, int windowWidth, int windowHeight) {
  if (pressed_) world.mouseDrag(worldPoint(world, x, y, windowWidth, windowHeight));
}

}  // namespace qel
