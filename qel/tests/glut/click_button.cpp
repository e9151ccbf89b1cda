// A game's smallest window: a world with one button, made the GLUT binding's
// current listener with one call, no adapter of its own. It ends with status
// 0 once the button is clicked, or with 1 after ten seconds without a click.
//
//   click_button DIRECTORY
//
// writes world.txt and its button's sheet into DIRECTORY, then shows them in
// a 320 x 200 window named "click_button". The button covers world x 100 to
// 180 and y 50 to 90 (y up), window pixels x 100 to 179 and rows 110 to 149.
#include <GL/freeglut.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/World.h"
#include "support/PngFile.h"

namespace {

constexpr const char* kWorld = R"({
  "type" : "World",
  "sprites" : [ { "type" : "Sprite", "name" : "button", "file" : "button.png",
                  "numberOfColumns" : 2 } ],
  "children" : [ { "type" : "Button", "name" : "ok", "spriteName" : "button",
                   "position" : [ 100, 50 ] } ]
}
)";

// Two frames of 80 x 40, grey at rest and white while pressed.
void writeSheet(const std::string& path) {
  std::vector<unsigned char> pixels(160 * 40 * 4, 255);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x)
      for (int c = 0; c < 3; ++c) pixels[(y * 160 + x) * 4 + c] = 128;
  qel::Bitmap sheet;
  sheet.initWithData(pixels.data(), 160, 40, 32);
  if (!qel::writePng(path.c_str(), sheet)) std::exit(2);
}

class Quit : public qel::ButtonHandler {
 public:
  void buttonClicked(qel::Button* button) override {
    std::printf("clicked %s\n", button->name.c_str());
    clicked = true;
    glutLeaveMainLoop();
  }
  bool clicked = false;
};

qel::World* shown = nullptr;

void display() {
  glClearColor(0, 0, 0.3f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  shown->draw();
  glutSwapBuffers();
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  shown->resize(width, height);
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: click_button DIRECTORY\n");
    return 2;
  }
  const std::string directory = std::string(argv[1]) + "/";
  std::ofstream(directory + "world.txt") << kWorld;
  writeSheet(directory + "button.png");

  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(320, 200);
  glutCreateWindow("click_button");

  qel::RendererGL1 renderer;
  qel::currentRenderer = &renderer;
  Quit quit;
  int status = 1;
  {
    qel::MacFileSystemBank bank;
    qel::World world;
    world.bank = &bank;
    world.initialize((directory + "world.txt").c_str());
    dynamic_cast<qel::Button&>(*world.findNode("ok")).handler = &quit;
    shown = &world;

    qel::registerCallbacks();
    qel::setCurrentListener(&world);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutTimerFunc(
        10000, [](int) { glutLeaveMainLoop(); }, 0);
    glutMainLoop();

    qel::setCurrentListener(nullptr);
    status = quit.clicked ? 0 : 1;
  }
  qel::currentRenderer = nullptr;
  return status;
}
