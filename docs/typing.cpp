// The code of the reference's "A typing game on SDL2" page (typing.md), each
// piece between its two [name] markers: a whole game on the SDL2 binding, a
// window, a world read from typing/world.txt, typed text in three
// languages, a gamepad button and the frame time. Built with the engine so
// that the page shows only code that compiles against the headers of the
// day; runTypingGame is what a game's main would call.
#include <GL/gl.h>

#include <cmath>
#include <iterator>
#include <string>

#include "qel/audio/OpenALPlayer.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sdl/SdlInput.h"
#include "qel/sdl/SdlLoop.h"
#include "qel/sdl/SdlWindow.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/TextInput.h"
#include "qel/sprites/World.h"

namespace typing {

//! [rules]
// The words to type, one after the other; a word typed right and ended
// with Return scores, and the "skip" button (a click, or A on a gamepad: its
// "gamepadButton" in the world file) moves on without scoring.
const char* const kWords[] = {"жук", "Straße", "été", "молоко", "Brötchen", "garçon"};

class Rules : public qel::ButtonHandler {
 public:
  explicit Rules(qel::World& world)
      : word_(dynamic_cast<qel::Text&>(*world.findNode("word"))),
        answer_(dynamic_cast<qel::TextInput&>(*world.findNode("answer"))),
        clock_(dynamic_cast<qel::Text&>(*world.findNode("clock"))) {
    dynamic_cast<qel::Button&>(*world.findNode("skip")).handler = this;
    dynamic_cast<qel::Integer&>(*world.findNode("score")).value = &score;
    // Return in the TextInput; it empties itself after this.
    answer_.onReturn = [this](qel::TextInput& typed) {
      if (typed.s == word_.s) ++score;
      next();
    };
    next();
  }

  void buttonClicked(qel::Button*) override { next(); }

  // The frame's duration, from the loop's steady clock: a minute to play.
  void update(double seconds) {
    left_ = std::max(0.0, left_ - seconds);
    clock_.s = std::to_string(static_cast<int>(std::ceil(left_))) + " s";
    answer_.listening = left_ > 0;  // time's up: typing stops
  }

  int score = 0;

 private:
  void next() { word_.s = kWords[count_++ % std::size(kWords)]; }

  qel::Text& word_;
  qel::TextInput& answer_;
  qel::Text& clock_;
  int count_ = 0;
  double left_ = 60;
};
//! [rules]

//! [main]
int runTypingGame() {
  // Stops with a message naming the cause when there is no display or no GL
  // context that the renderers can use.
  qel::SdlWindow window({.title = "Typing", .width = 640, .height = 400, .highDpi = true});
  qel::SdlInput input;  // after the window, so that it goes first
  qel::RendererGL2 renderer;
  renderer.init();
  qel::currentRenderer = &renderer;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // textures are premultiplied

  qel::OpenALPlayer player;
  qel::MacFileSystemBank files;  // names are found next to the file that names them
  qel::World world(&player);
  world.bank = &files;
  world.initialize("typing/world.txt");
  Rules rules(world);
  // The world's nodes get the keys, typed text, gamepads and the mouse (in
  // the world's own coordinates).
  input.setCurrentListener(&world);

  qel::SdlLoop loop;
  loop.frameCap = 60;
  // The world keeps 640 x 400 units whatever the window's size in pixels.
  loop.resize = [&](int, int) { world.resize(640, 400); };
  loop.update = [&](double seconds) { rules.update(seconds); };
  loop.draw = [&] {
    glClearColor(0.13f, 0.15f, 0.22f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world.draw();
  };
  loop.run(window, input);  // until the window is closed

  input.setCurrentListener(nullptr);
  qel::currentRenderer = nullptr;
  return rules.score;
}
//! [main]

}  // namespace typing
