#include "WindowSession.h"

#include <GL/gl.h>

#include <cstdio>

#include "DataDirectory.h"
#include "LoadTrial.h"
#include "Options.h"
#include "qel/math/Clock.h"

namespace {

constexpr int kPollsPerRetry = 3;

}  // namespace

WindowSession::WindowSession(const Options& options, qel::Player& player,
                             WindowBinding& binding)
    : options_(options),
      player_(player),
      binding_(binding),
      renderer_(options.gl1),
      text_(progressFontPath()) {}

WindowSession::~WindowSession() {
  // Input must not reach the world as it goes.
  binding_.setCurrentListener(nullptr);
}

void WindowSession::load() {
  binding_.setCurrentListener(nullptr);
  viewer_.reset();
  std::string said = tryLoading(options_.world);
  // Said once, not at every try.
  if (!said.empty() && said != failure_) std::fputs(said.c_str(), stderr);
  failure_ = std::move(said);
  if (failure_.empty()) {
    viewer_ = std::make_unique<Viewer>(options_.world, &player_, progressFontPath());
    viewer_->resize(width_, height_);
  }
  watch_.watch({options_.world});
  binding_.redisplay();
}

void WindowSession::resize(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  if (viewer_) viewer_->resize(width, height);
}

bool WindowSession::display(double now) {
  if (!viewer_) {
    // An empty scene under the message.
    glClearColor(0.13f, 0.15f, 0.22f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    text_.drawMessage(failure_, width_, height_);
    return false;
  }
  const bool wasLoaded = viewer_->loaded();
  viewer_->drawFrame(now);
  // Over the world: what may be why it does not look as meant.
  text_.drawMessage(viewer_->report(), width_, height_);
  if (!wasLoaded && viewer_->loadStep()) {
    // The binding gives a world its mouse in the world's own coordinates.
    binding_.setCurrentListener(&viewer_->world());
    std::vector<std::string> files = viewer_->files();
    files.push_back(options_.world);
    watch_.watch(std::move(files));
  }
  // One more frame after the last piece, to show the loaded world.
  return !wasLoaded || viewer_->busy();
}

void WindowSession::poll() {
  ++polls_;
  // A window that draws only on demand still streams the world's music.
  if (viewer_) viewer_->world().step(qel::steadyTime());
  if (watch_.changed() || (!viewer_ && polls_ % kPollsPerRetry == 0)) load();
}
