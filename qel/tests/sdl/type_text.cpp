// A name field in a real SDL2 window: a world holding one TextInput, made
// the binding's current listener. What is typed is printed at Return as
// "typed: TEXT", and the program ends with status 0; without a Return in
// ten seconds it ends with 1.
//
//   type_text
//
// opens a 320 x 200 window named "type_text".
#include <GL/gl.h>

#include <cstdio>

#include "qel/math/Clock.h"
#include "qel/sdl/SdlInput.h"
#include "qel/sdl/SdlLoop.h"
#include "qel/sdl/SdlWindow.h"
#include "qel/sprites/TextInput.h"
#include "qel/sprites/World.h"

int main() {
  qel::SdlWindow window({.title = "type_text", .width = 320, .height = 200});
  qel::SdlInput input;
  qel::World world;
  world.deserialize(R"({ "type" : "World", "children" : [ { "type" : "TextInput" } ] })");
  auto* field = static_cast<qel::TextInput*>(world.children[0]);
  qel::SdlLoop loop;
  loop.frameCap = 60;
  bool typed = false;
  field->onReturn = [&](qel::TextInput& input) {
    std::printf("typed: %s\n", input.s.c_str());
    typed = true;
    loop.quit();
  };
  input.setCurrentListener(&world);
  const double started = qel::steadyTime();
  loop.update = [&](double) {
    if (qel::steadyTime() - started > 10) loop.quit();
  };
  loop.draw = [] {
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  loop.run(window, input);
  return typed ? 0 : 1;
}
