#include "GlutViewer.h"

#include <GL/freeglut.h>

#include <memory>
#include <string>

#include "Options.h"
#include "WindowSession.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/math/Clock.h"
#include "qel/sprites/GlutInput.h"
#include "qel/sprites/Listener.h"

namespace {

constexpr unsigned char kEscape = 27, kControlQ = 17;
// How often the files are looked at.
constexpr unsigned int kWatchMilliseconds = 400;

class GlutBinding : public WindowBinding {
 public:
  void setCurrentListener(qel::Listener* listener) override { qel::setCurrentListener(listener); }
  void redisplay() override { glutPostRedisplay(); }
} binding;

// Made once the window (and its GL context) exists, destroyed by the close
// callback while that context is current.
std::unique_ptr<WindowSession> session;

void display() {
  if (!session) return;
  const bool more = session->display(qel::steadyTime());
  glutSwapBuffers();
  if (more) glutPostRedisplay();
}

void reshape(int width, int height) {
  if (session) session->resize(width, height);
}

void poll(int) {
  if (!session) return;
  session->poll();
  glutTimerFunc(kWatchMilliseconds, poll, 0);
}

// GLUT types bytes only: the printable ASCII ones also reach the current
// listener as typed text, so that a world's TextInput follows them.
void keyboard(unsigned char key, int x, int y) {
  if (key == kEscape || key == kControlQ) return glutLeaveMainLoop();
  if (key >= ' ' && key < 127 && qel::currentListener)
    qel::currentListener->text(std::string(1, static_cast<char>(key)));
  qel::keyboardCallback(key, x, y);
}

void closeWindow() {
  session.reset();
}

}  // namespace

int runGlutWindow(int& argc, char** argv, const Options& options) {
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(options.width, options.height);
  glutCreateWindow(("qelview " + options.world).c_str());

  qel::OpenALPlayer player;
  session = std::make_unique<WindowSession>(options, player, binding);
  session->resize(options.width, options.height);
  session->load();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutCloseFunc(closeWindow);
  qel::registerCallbacks();
  // Escape and Ctrl+Q end qelview; every other key goes to the binding.
  glutKeyboardFunc(keyboard);
  glutTimerFunc(kWatchMilliseconds, poll, 0);
  glutMainLoop();
  // Ended some other way than by closing the window.
  closeWindow();
  return 0;
}
