/*
 * Lets tests drive the GLUT input binding without a window. While the object lives it receives the
 * binding's GLUT calls: each registration appends its name to one list and keeps the function
 * pointer, which a test then calls itself to play an event.
 */
#pragma once

#include <string>
#include <vector>

#include "qel/sprites/Glut.h"

namespace qel::test {

// Records the GLUT calls of the input binding instead of making them;
// installed for the lifetime of the object.
class FakeGlut : public Glut {
 public:
  FakeGlut() { Glut::install(this); }
  // Passes null rather than an earlier instance, so the lifetimes of two fakes must not overlap.
  ~FakeGlut() override { Glut::install(nullptr); }

  void postRedisplay() override { ++redisplays; }
  void motionFunc(void (*callback)(int, int)) override {
    registered.push_back("motion");
    motion = callback;
  }
  void mouseFunc(void (*callback)(int, int, int, int)) override {
    registered.push_back("mouse");
    mouse = callback;
  }
  void keyboardFunc(void (*callback)(unsigned char, int, int)) override {
    registered.push_back("keyboard");
    keyboard = callback;
  }
  void keyboardUpFunc(void (*callback)(unsigned char, int, int)) override {
    registered.push_back("keyboardUp");
    keyboardUp = callback;
  }
  void specialFunc(void (*callback)(int, int, int)) override {
    registered.push_back("special");
    special = callback;
  }
  int windowWidth() override { return width; }
  int windowHeight() override { return height; }

  int redisplays = 0;
  // Tests rely on this size: in a 640 x 400 window, pixel (0, 0) has its centre at 0.5,399.5 with
  // y up.
  int width = 640;
  int height = 400;
  std::vector<std::string> registered;
  void (*motion)(int, int) = nullptr;
  void (*mouse)(int, int, int, int) = nullptr;
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*keyboardUp)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
};

}  // namespace qel::test
