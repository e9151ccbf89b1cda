/*
 * Streams a sound file through one source and a ring of kBlocks sounds, so only a few blocks are
 * decoded ahead. open prepares the stream and the sounds, play fills and queues them from
 * startFrame_, and update, which has to be called regularly, takes back played sounds, refills
 * them and queues them again. queued_ mirrors the player's queue in order, and timePlayed works
 * out the position from it. A failure keeps the music silent until the next open.
 */
#include "qel/audio/Music.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qel/audio/Player.h"
#include "qel/core/Literals.h"
#include "qel/core/Stop.h"
#include "qel/parse/Node.h"

namespace qel {

namespace {

// What the player takes as a float without overflowing it.
bool isLevel(double value) {
  // NaN fails the first comparison and infinity the second, so neither passes.
  return value >= 0 && value <= std::numeric_limits<float>::max();
}

}  // namespace

// player_ is copied out of source_, so source_ has to be initialized before it.
Music::Music() : player_(source_.player) {
  type = "Music";
}

Music::Music(const std::string& path) : Music() {
  open(path);
}

void Music::open(const std::string& path) {
  clearQueue();
  state_ = State::Stopped;
  failed_ = false;
  startFrame_ = 0;
  stream_ = std::make_unique<SoundStream>(path);
  if (!stream_->error().empty()) return fail(stream_->error());
  while (sounds_.size() < kBlocks) sounds_.push_back(player_->createSound());
  // Room for one block of interleaved samples; the channel count may differ from the previous
  // file's.
  block_.resize(static_cast<std::size_t>(kBlockFrames * stream_->channels()));
}

const std::string& Music::path() const {
  static const std::string none;
  return stream_ ? stream_->path() : none;
}

void Music::readEntry(const parse::Node& keyNode) {
  Serializable::readEntry(keyNode);
  const std::string_view key = keyNode.stringValue();
  const parse::Node& value = *keyNode.valueNode();
  if (key == "file") {
    file = value.stringValue();
    if (value.kind() != parse::Node::StringLiteral || file.empty())
      warn("Music: its \"file\" is not a file's name.\n");
  } else if (key == "loop") {
    loop = value.intValue() != 0;
  } else if (key == "loopStart") {
    loopStart = value.doubleValue();
    if (!(loopStart >= 0 && std::isfinite(loopStart)))
      warn("Music %s: a loopStart of %g is no time in the file; it loops from the start\n",
           shownName().c_str(), loopStart);
  } else if (key == "gain") {
    setGain(value.doubleValue());
  }
}

std::string Music::bodyText(const std::string& indent) const {
  std::string lines = entryLine(indent, "file", quoteString(file, '\''));
  // A loop that is on, a loopStart of 0 and a gain of 1 write no line, so they have to stay the
  // defaults for the text to read back the same.
  if (!loop) lines += entryLine(indent, "loop", "0");
  if (loopStart != 0) lines += entryLine(indent, "loopStart", formatDouble(loopStart));
  if (gain_ != 1) lines += entryLine(indent, "gain", formatDouble(gain_));
  return appendEntries(Serializable::bodyText(indent), lines);
}

Music::~Music() {
  // Sounds must be off the source's queue before they are destroyed; OpenAL does not delete a
  // buffer in use.
  clearQueue();
  for (unsigned int sound : sounds_) player_->destroySound(sound);
}

// Warns for the first failure only. failed_ then blocks play, seek and refills until open clears
// it.
void Music::fail(const std::string& why) {
  if (!failed_) warn("Music goes silent: %s\n", why.c_str());
  failed_ = true;
  if (state_ != State::Stopped) source_.stop();
  state_ = State::Stopped;
}

void Music::clearQueue() {
  source_.stop();
  // Once stopped, every queued sound counts as played.
  while (!queued_.empty()) {
    // An answer of 0 means that no more sounds come back; without the break this loop might not
    // end.
    if (player_->unqueueSound(static_cast<unsigned int>(source_.handle)) == 0) break;
    queued_.pop_front();
  }
  queued_.clear();
}

// Decodes up to one block and queues it, returning whether anything was queued. Reads may come up
// short, so it goes on until the block is full, wrapping to the loop point on the way: with 100
// frames left in a long file that loops from 0, the block holds those 100 and then the file's
// first kBlockFrames - 100.
bool Music::fill(unsigned int sound) {
  if (atEnd_ || failed_) return false;
  const int channels = stream_->channels();
  long got = 0;
  const std::int64_t blockStart = position_;
  while (got < kBlockFrames) {
    const long read = stream_->read(block_.data() + got * channels, kBlockFrames - got);
    if (read > 0) {
      got += read;
      position_ += read;
      continue;
    }
    if (!stream_->error().empty()) {
      fail(stream_->error());
      return false;
    }
    // Data that ends before the announced length is a failure, not a place to loop. Without a
    // positive length, the end of the data counts as the end of the file.
    if (stream_->frames() > 0 && position_ < stream_->frames()) {
      fail("the sound file " + path() + " breaks off after " + std::to_string(position_) +
           " of its " + std::to_string(stream_->frames()) + " frames");
      return false;
    }
    const std::int64_t loopFrame = frameAt(loopStart);
    // A file without frames after the loop point would loop on nothing.
    if (!loop || position_ <= loopFrame) {
      atEnd_ = true;
      break;
    }
    if (!stream_->seek(loopFrame)) {
      fail(stream_->error());
      return false;
    }
    // The block is queued at its start; a loop inside it is not marked, so
    // timePlayed counts on past the end until the next block.
    position_ = loopFrame;
  }
  // The file ended exactly where the last block did. The sound stays in sounds_, ready for the
  // next play.
  if (got == 0) return false;
  // got counts frames, while the player wants samples of all channels; the 2 is the bytes per
  // sample.
  player_->loadSoundData(sound, stream_->sampleRate(), static_cast<int>(got * channels), channels,
                         2, block_.data());
  player_->queueSound(static_cast<unsigned int>(source_.handle), sound);
  queued_.push_back({sound, blockStart, got});
  return true;
}

void Music::play() {
  if (failed_ || !stream_) return;
  // Takes all sounds back first, as the loop below refills each of them; this also makes play
  // restart music that is already playing.
  clearQueue();
  atEnd_ = false;
  position_ = startFrame_;
  if (!stream_->seek(position_)) return fail(stream_->error());
  for (unsigned int sound : sounds_)
    if (!fill(sound)) break;
  if (failed_ || queued_.empty()) return;
  applyGain();
  source_.resume();
  state_ = State::Playing;
}

void Music::pause() {
  if (state_ != State::Playing) return;
  source_.pause();
  state_ = State::Paused;
}

void Music::resume() {
  if (state_ != State::Paused) return;
  source_.resume();
  state_ = State::Playing;
}

void Music::stop() {
  if (failed_) return;
  clearQueue();
  state_ = State::Stopped;
  startFrame_ = 0;
}

// While stopped, this only sets where the next play starts. Otherwise the blocks queued ahead are
// from the old position, so play throws them away and fills anew.
void Music::seek(double seconds) {
  if (failed_ || !stream_) return;
  startFrame_ = frameAt(seconds);
  if (state_ == State::Stopped) return;
  const bool paused = state_ == State::Paused;
  play();
  // play has started the source, so paused music is paused again; if play failed, the state is
  // Stopped and pause does nothing.
  if (paused) pause();
}

void Music::update(double now) {
  if (fading_) {
    // fadeTo is given no clock, so the fade starts at the first update after it, from the gain of
    // that moment.
    if (!fadeStarted_) {
      fadeStarted_ = true;
      fadeStart_ = now;
      fadeFrom_ = gain_;
    }
    const double t = fadeSeconds_ > 0 ? (now - fadeStart_) / fadeSeconds_ : 1;
    // Linear in time: from 1 to 0 over 2 seconds, half a second in, t is 0.25 and the gain 0.75. A
    // clock that runs backwards holds the starting gain.
    gain_ = t >= 1 ? fadeTarget_ : fadeFrom_ + (fadeTarget_ - fadeFrom_) * std::max(0.0, t);
    if (t >= 1) {
      fading_ = false;
      if (stopAtFadeEnd_) stop();
    }
    applyGain();
  }
  if (state_ != State::Playing) return;
  const auto handle = static_cast<unsigned int>(source_.handle);
  // Bounded by the ring, whatever the player answers.
  for (int i = 0; i < kBlocks; ++i) {
    // Sounds come back in the order they were queued, so the one returned belongs to the front of
    // queued_.
    const unsigned int played = player_->unqueueSound(handle);
    if (played == 0) break;
    if (!queued_.empty()) queued_.pop_front();
    if (!fill(played)) break;
  }
  if (failed_) return;
  if (queued_.empty()) {
    state_ = State::Stopped;
    startFrame_ = 0;
  } else if (!source_.isPlaying()) {
    // A late frame let the source play all it had: it stopped, and plays on.
    source_.resume();
  }
}

// Turns seconds into a frame within the file: 1.5 seconds at 44100 Hz is frame 66150, and a time
// past the end gives the end. For an unknown length the bound only keeps the conversion within 64
// bits. Needs an open stream.
std::int64_t Music::frameAt(double seconds) const {
  const double frame = seconds * stream_->sampleRate();
  // Before the start, or no number: the start.
  if (!(frame > 0)) return 0;
  const std::int64_t end = stream_->frames() > 0 ? stream_->frames() : INT64_MAX / 2;
  return frame < static_cast<double>(end) ? static_cast<std::int64_t>(frame) : end;
}

const std::string& Music::shownName() const {
  return stream_ ? stream_->path() : file;
}

bool Music::takesLevel(double gain) const {
  if (isLevel(gain)) return true;
  warn("Music %s: a gain of %g is not a level; it stays %g\n", shownName().c_str(), gain, gain_);
  return false;
}

// Setting a gain also cancels a running fade, along with the stop that was to follow it.
void Music::setGain(double gain) {
  if (!takesLevel(gain)) return;
  gain_ = gain;
  fading_ = false;
  applyGain();
}

void Music::setGroupGain(double gain) {
  groupGain_ = gain;
  applyGain();
}

void Music::setPitch(double pitch) {
  if (pitch > 0 && isLevel(pitch))
    source_.setPitch(pitch);
  else
    warn("Music %s: a pitch of %g is not a speed; it stays as it was\n", shownName().c_str(),
         pitch);
}

void Music::setPan(double pan) {
  if (std::isfinite(pan))
    source_.setPan(pan);
  else
    warn("Music %s: a pan of %g is not a direction; it stays as it was\n", shownName().c_str(),
         pan);
}

// Only records the fade; the gain moves in update. A fade over 0 seconds therefore takes effect at
// the next update.
void Music::fadeTo(double gain, double seconds, bool stopAtEnd) {
  if (!takesLevel(gain)) return;
  // Over no time, or a time that is no number: there at once.
  if (!(seconds > 0)) seconds = 0;
  fading_ = true;
  fadeStarted_ = false;
  fadeTarget_ = gain;
  fadeSeconds_ = seconds;
  stopAtFadeEnd_ = stopAtEnd;
}

void Music::applyGain() {
  if (!failed_) source_.setGain(gain_ * groupGain_);
}

// Walks the queued blocks to find the one being heard, since a loop makes file positions jump.
// With blocks of 100 frames starting at 900 and 0, 130 played frames pass the first block and
// leave 30, so the position is frame 30, not 1030.
double Music::timePlayed() {
  if (failed_ || !stream_ || stream_->sampleRate() <= 0) return 0;
  if (queued_.empty()) return static_cast<double>(startFrame_) / stream_->sampleRate();
  const long long played = player_->sourceFramesPlayed(static_cast<unsigned int>(source_.handle));
  // Blocks that have played but not yet been unqueued count from the first.
  std::int64_t frame = queued_.front().start + played;
  long long left = played;
  for (const Queued& block : queued_) {
    if (left < block.frames) {
      frame = block.start + left;
      break;
    }
    left -= block.frames;
  }
  return static_cast<double>(frame) / stream_->sampleRate();
}

std::int64_t Music::framesHeld() const {
  std::int64_t frames = 0;
  for (const Queued& block : queued_) frames += block.frames;
  return frames;
}

}  // namespace qel
