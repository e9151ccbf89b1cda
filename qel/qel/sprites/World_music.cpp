// The world's music: read from its description, written back, streamed by
// the world's frame step.
#include "qel/audio/Context.h"
#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/macbank/Bank.h"
#include "qel/parse/Node.h"
#include "qel/sprites/World.h"

namespace qel {

void World::readMusic(const parse::Node& description) {
  if (!bank) stop("World %s reading music with no bank.\n", name.c_str());
  if (description.kind() != parse::Node::BraceList) {
    warn("World %s: its music is not a description in braces; it has none.\n", name.c_str());
    return;
  }
  // The music's source is made on the world's context.
  context->makeCurrent();
  music = std::make_unique<Music>();
  music->readNode(description);
  music->setGroupGain(musicVolume_);
  music->open(bank->pathOf(music->file.c_str()));
  music->play();
}

std::string World::bodyText(const std::string& indent) const {
  const std::string body = Node::bodyText(indent);
  if (!music) return body;
  return appendEntries(body, entryLine(indent, "music", music->serialize(indent + indentUnit)));
}

void World::step(double now) {
  if (music) music->update(now);
}

void World::setMusicVolume(double volume) {
  musicVolume_ = volume;
  if (music) music->setGroupGain(volume);
}

}  // namespace qel
