#include "GlutViewer.h"

#include <GL/freeglut.h>

#include <memory>
#include <string>

#include "DataDirectory.h"
#include "Options.h"
#include "RendererChoice.h"
#include "Viewer.h"
#include "qel/Clock.h"
#include "qel/OpenALPlayer.h"
#include "qel/sprites/GlutInput.h"

namespace {

// What the GLUT callbacks reach: made once the window (and its GL context)
// exists, destroyed by the close callback while that context is current.
struct Session {
  Session(const Options& options, qel::Player& player)
      : renderer(options.gl1), viewer(options.world, &player, progressFontPath()) {}

  RendererChoice renderer;
  Viewer viewer;
};

std::unique_ptr<Session> session;

void display() {
  if (!session) return;
  Viewer& viewer = session->viewer;
  const bool wasLoaded = viewer.loaded();
  viewer.drawFrame(qel::currentTime());
  glutSwapBuffers();
  // The binding gives a world its mouse in the world's own coordinates.
  if (!wasLoaded && viewer.loadStep()) qel::setCurrentListener(&viewer.world());
  // One more frame after the last piece, to show the loaded world.
  if (!wasLoaded || viewer.busy()) glutPostRedisplay();
}

void reshape(int width, int height) {
  if (session) session->viewer.resize(width, height);
}

// Input hands its events to the binding's current listener, which must not
// outlive the session.
void closeWindow() {
  qel::setCurrentListener(nullptr);
  session.reset();
}

}  // namespace

int runWindow(int& argc, char** argv, const Options& options) {
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(options.width, options.height);
  glutCreateWindow(("qelview " + options.world).c_str());

  qel::OpenALPlayer player;
  session = std::make_unique<Session>(options, player);
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutCloseFunc(closeWindow);
  qel::registerCallbacks();
  glutMainLoop();
  // Ended some other way than by closing the window.
  closeWindow();
  return 0;
}
