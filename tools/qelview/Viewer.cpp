/*
 * Drives one world from loading to drawing. The bank holds the requests until loadStep carries
 * them out one at a time; when it reports the last one done, wire connects the nodes to the click
 * count and the reactions. drawFrame works in both states and picks the progress or the world by
 * loaded_.
 */
#define GL_GLEXT_PROTOTYPES
#include "Viewer.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "FontMeasure.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/Integer.h"

namespace {

// Every node of the tree under root, each before its children, without
// recursing in the depth of the tree.
std::vector<qel::Node*> allNodes(qel::Node& root) {
  std::vector<qel::Node*> nodes;
  std::vector<qel::Node*> pending{&root};
  while (!pending.empty()) {
    qel::Node* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    // Pushed in reverse so that the first child is on top: with children A and B, A and all below
    // it come out before B.
    pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
  }
  return nodes;
}

int frameCount(const qel::Actor& actor) {
  return actor.sprite ? actor.sprite->numberOfRows * actor.sprite->numberOfColumns : 0;
}

}  // namespace

Viewer::Viewer(const std::string& worldPath, qel::Player* player,
               const std::string& progressFont)
    : world_(player), progress_(progressFont) {
  world_.bank = &bank_;
  world_.initialize(worldPath.c_str());
}

// The animations hold actors of the world, which goes after them.
Viewer::~Viewer() {
  animator_.clear();
}

bool Viewer::loadStep() {
  // Keeps wire to a single run; a second one would enter every dancer twice.
  if (loaded_) return true;
  if (bank_.loadNext()) {
    wire();
    loaded_ = true;
  }
  return loaded_;
}

void Viewer::wire() {
  measureUndescribedFonts(world_);
  bool counted = false;
  for (qel::Node* node : allNodes(world_)) {
    if (auto* button = dynamic_cast<qel::Button*>(node)) {
      // Tested before Actor, so a button never becomes a dancer, even with a sprite of several
      // frames.
      button->handler = &reactions_;
    } else if (auto* integer = dynamic_cast<qel::Integer*>(node)) {
      // Only the first Integer met in tree order sets the start, and atoi makes 0 of text that is
      // no number.
      if (!counted) clicks_ = std::atoi(integer->s.c_str());
      counted = true;
      integer->value = &clicks_;
    } else if (auto* actor = dynamic_cast<qel::Actor*>(node); actor && frameCount(*actor) > 1) {
      // The frame and height are noted now, before any hop has moved the actor, as the pose to
      // return to.
      reactions_.dancers.push_back({actor, actor->frame, actor->y, frameCount(*actor)});
    }
  }
}

void Viewer::resize(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  world_.resize(width, height);
}

void Viewer::drawFrame(double now) {
  animator_.step(now);
  world_.step(now);
  glClearColor(0.13f, 0.15f, 0.22f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Images come premultiplied from the bank.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (loaded_)
    world_.draw();
  else
    progress_.draw(bank_.finished(), bank_.finished() + bank_.queued(), width_, height_);
}

bool Viewer::busy() const {
  return !loaded_ || !animator_.S.empty();
}
