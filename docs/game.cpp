// The code of the reference's "A whole game" page (game.md), each piece
// between its two [name] markers: a freeglut program from the window to the
// tear-down, around the world file game/world.txt. Built with the engine so
// that the page shows only code that compiles against the headers of the
// day; runGame is what a game's main would call.
#include <GL/freeglut.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "qel/audio/OpenALPlayer.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/Clock.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Animation.h"
#include "qel/sprites/Animator.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/World.h"

namespace game {

//! [animation]
// Half a second of a jump: update gets the progress t from 0 to 1, which the
// animator works out from the time the program passes to Animator::step.
class Jump : public qel::Animation {
 public:
  explicit Jump(qel::Actor& hero) : Animation(0, 0.5), hero_(hero), groundY_(hero.position.y) {}

  void update(double t) override {
    hero_.position.y = groundY_ + 60 * std::sin(t * std::numbers::pi);
    hero_.frame = static_cast<int>(t * 4) % 4;  // the sheet's four frames
  }
  void finish() override {
    hero_.position.y = groundY_;
    hero_.frame = 0;
  }

 private:
  qel::Actor& hero_;
  double groundY_;
};
//! [animation]

//! [handler]
// Told of the "jump" button's clicks (ButtonHandler): plays the chime,
// counts the jump, which the Integer "score" shows, and starts a jump unless
// one is under way.
class JumpButton : public qel::ButtonHandler {
 public:
  JumpButton(qel::World& world, qel::Animator& animator)
      : world_(world),
        animator_(animator),
        hero_(dynamic_cast<qel::Actor&>(*world.findNode("hero"))) {
    dynamic_cast<qel::Button&>(*world.findNode("jump")).handler = this;
    dynamic_cast<qel::Integer&>(*world.findNode("score")).value = &jumps;
  }

  void buttonClicked(qel::Button*) override {
    world_.playSound("chime", 1.0);
    ++jumps;
    if (animator_.S.empty()) animator_.add(new Jump(hero_));  // the animator deletes it
  }

  int jumps = 0;

 private:
  qel::World& world_;
  qel::Animator& animator_;
  qel::Actor& hero_;
};
//! [handler]

//! [game]
// Everything the GLUT callbacks reach, made once the window and its GL
// context exist. Members are made in this order and destroyed in the
// reverse: the world goes before the player and the renderer it uses.
struct Game {
  explicit Game(const char* worldFile) {
    renderer.init();
    qel::currentRenderer = &renderer;
    world.bank = &bank;
    world.initialize(worldFile);  // only queued: loadNext below reads it
  }
  ~Game() { qel::currentRenderer = nullptr; }

  qel::RendererGL2 renderer;
  qel::OpenALPlayer player;      // without an audio device: one warning, then silence
  qel::MacFileSystemBank files;  // finds names next to the file that names them
  qel::ForwardingAsynchronousBank bank{&files};
  qel::World world{&player};  // the program's player, no stub
  qel::Animator animator;
  std::unique_ptr<JumpButton> jumpButton;  // once loaded
  qel::Font* font = nullptr;
};

std::unique_ptr<Game> game;
//! [game]

//! [loading]
// One load per frame, then the world takes the window's input: the GLUT
// binding gives a World its mouse in the world's own coordinates.
void loadOne() {
  qel::ForwardingAsynchronousBank& bank = game->bank;
  const bool loaded = bank.loadNext();
  // The font is known once the world file is read, and draws once its sheet
  // is loaded: from then on it shows the progress of the rest.
  auto* font = dynamic_cast<qel::Font*>(game->world.findSprite("sans"));
  if (font && font->getPixels()) game->font = font;
  if (!loaded) return;
  game->jumpButton = std::make_unique<JumpButton>(game->world, game->animator);
  qel::setCurrentListener(&game->world);
}

// "Loading... N of M", in the world's font once its sheet is there (before
// that, nothing).
void drawProgress(int width, int height) {
  const qel::ForwardingAsynchronousBank& bank = game->bank;
  const std::string line = "Loading... " + std::to_string(bank.finished()) + " of " +
                           std::to_string(bank.finished() + bank.queued());
  if (game->font)
    game->font->drawString(Mat4(), qel::Color(1, 1, 1, 1), line.c_str(), "center", width / 2.0,
                           height / 2.0, 0.5);
}
//! [loading]

//! [callbacks]
void display() {
  glClear(GL_COLOR_BUFFER_BIT);
  if (game->jumpButton) {
    game->animator.step(qel::steadyTime());
    game->world.draw();
  } else {
    loadOne();
    drawProgress(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  }
  glutSwapBuffers();
  if (!game->jumpButton || !game->animator.S.empty()) glutPostRedisplay();
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  game->world.resize(width, height);  // one world unit per pixel, origin at the lower left
}

// Before the window and its GL context go: nothing may hold the world, and
// the world releases its textures while the context is current.
void close() {
  qel::setCurrentListener(nullptr);
  game->animator.clear();
  game.reset();
}
//! [callbacks]

//! [main]
int runGame(int argc, char** argv) {
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(640, 400);
  glutCreateWindow("Meadow");

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // textures are premultiplied
  // Animations start on the clock the frames step them with, one that does
  // not jump when the time of day is set.
  qel::Animation::clock = qel::steadyTime;
  game = std::make_unique<Game>("levels/world.txt");
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutCloseFunc(close);
  qel::registerCallbacks();
  glutMainLoop();
  if (game) close();  // the loop ended without closing the window
  return 0;
}
//! [main]

}  // namespace game
