#include "GlutViewer.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DataDirectory.h"
#include "FileWatch.h"
#include "LoadTrial.h"
#include "Options.h"
#include "ProgressText.h"
#include "RendererChoice.h"
#include "Viewer.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/math/Clock.h"
#include "qel/sprites/GlutInput.h"

namespace {

constexpr unsigned char kEscape = 27, kControlQ = 17;
// How often the files are looked at.
constexpr unsigned int kWatchMilliseconds = 400;
constexpr int kPollsPerRetry = 3;

// What the GLUT callbacks reach: made once the window (and its GL context)
// exists, destroyed by the close callback while that context is current.
// The renderer and the player outlive every world shown; a world is loaded
// again, in a new Viewer, whenever a file that it read changes.
struct Session {
  Session(const Options& options, qel::Player& player)
      : options(options), player(player), renderer(options.gl1), text(progressFontPath()) {}

  // Tries the world in a child first, since a world that cannot load ends
  // the process that loads it; a failure is shown until the files change.
  void load() {
    qel::setCurrentListener(nullptr);
    viewer.reset();
    std::string said = tryLoading(options.world);
    // Said once, not at every try.
    if (!said.empty() && said != failure) std::fputs(said.c_str(), stderr);
    failure = std::move(said);
    if (failure.empty()) {
      viewer = std::make_unique<Viewer>(options.world, &player, progressFontPath());
      viewer->resize(width, height);
    }
    watch.watch({options.world});
    glutPostRedisplay();
  }

  void resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    glViewport(0, 0, width, height);
    if (viewer) viewer->resize(width, height);
  }

  void display() {
    if (!viewer) {
      // An empty scene under the message.
      glClearColor(0.13f, 0.15f, 0.22f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      text.drawMessage(failure, height);
      glutSwapBuffers();
      return;
    }
    const bool wasLoaded = viewer->loaded();
    viewer->drawFrame(qel::currentTime());
    // Over the world: what may be why it does not look as meant.
    text.drawMessage(viewer->report(), height);
    glutSwapBuffers();
    if (!wasLoaded && viewer->loadStep()) {
      // The binding gives a world its mouse in the world's own coordinates.
      qel::setCurrentListener(&viewer->world());
      std::vector<std::string> files = viewer->files();
      files.push_back(options.world);
      watch.watch(std::move(files));
    }
    // One more frame after the last piece, to show the loaded world.
    if (!wasLoaded || viewer->busy()) glutPostRedisplay();
  }

  // A failed world is also tried again every few polls: a file that it
  // lacks, and so is not watched, may have come meanwhile.
  void poll() {
    ++polls;
    if (watch.changed() || (!viewer && polls % kPollsPerRetry == 0)) load();
  }

  const Options& options;
  qel::Player& player;
  RendererChoice renderer;
  ProgressText text;
  std::unique_ptr<Viewer> viewer;
  std::string failure;
  FileWatch watch;
  int polls = 0;
  int width = 1;
  int height = 1;
};

std::unique_ptr<Session> session;

void display() {
  if (session) session->display();
}

void reshape(int width, int height) {
  if (session) session->resize(width, height);
}

void poll(int) {
  if (!session) return;
  session->poll();
  glutTimerFunc(kWatchMilliseconds, poll, 0);
}

void keyboard(unsigned char key, int x, int y) {
  if (key == kEscape || key == kControlQ)
    glutLeaveMainLoop();
  else
    qel::keyboardCallback(key, x, y);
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
