#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qel/audio/Source.h"
#include "qel/audio/SoundStream.h"
#include "qel/core/Serializable.h"

namespace qel {

class Player;

// Music streamed from a file (every format SoundStream reads) in blocks
// through a small ring of the player's sounds queued on a source of its own,
// on the program's one thread: update(), once a frame, refills the blocks
// that have played. At most four blocks of 16,384 frames are held (256 KB of
// 16-bit stereo), so a frame may take up to a second before the music runs
// dry, and a five-minute file starts as soon as its first blocks are read.
//
// Make a context current first: the music takes that context's player (not
// owned; it must outlive the music) and makes its source there. A file that
// cannot be opened, or that breaks off or cannot be read on while it plays,
// says so once ("WARNING: ..." naming the file) and the music goes silent;
// nothing stops the process.
//
// Times are in seconds of the file (a pitch of 2 plays two of them a second
// of the clock); fades run on the clock given to update.
//
// Described (type "Music"), it reads and writes "file", "loop" (written when
// off), "loopStart" and "gain" (each written when not 0 and 1): a world's
// "music" is one.
class Music : public Serializable {
 public:
  // Without a file: open one before play.
  Music();
  // Music() and open(path).
  explicit Music(const std::string& path);
  ~Music() override;
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Streams from path from now on (stopping what played); a file that
  // cannot be opened says so once, and the music is silent.
  void open(const std::string& path);
  // From the start (or the point seek last chose), refilling the ring.
  void play();
  void pause();
  // Plays on from where pause left it.
  void resume();
  // Stops and goes back to the start.
  void stop();
  // Goes to `seconds` into the file, playing on from there when playing.
  void seek(double seconds);
  // Call once a frame: refills the blocks that have played, steps a fade,
  // and plays on when a late frame let the source run dry. now: seconds on
  // the program's clock (steadyTime), only compared with earlier calls.
  void update(double now);

  // The level (1 as the file is), and the player's pitch and pan. A gain
  // below 0 or no number, a pitch not above 0, and a pan that is no number
  // are named in a warning and change nothing.
  void setGain(double gain);
  double gain() const { return gain_; }
  void setPitch(double pitch);
  void setPan(double pan);
  // A level the owner multiplies in (a world's music volume).
  void setGroupGain(double gain);
  // Moves the level to `gain` over `seconds` of update's clock, from the
  // next update on; with stopAtEnd the music stops when it gets there (a
  // fade out).
  void fadeTo(double gain, double seconds, bool stopAtEnd = false);

  // Whether the end of the file starts it again, from loopStart seconds.
  bool loop = true;
  double loopStart = 0;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Whether the file could not be read (then nothing plays).
  bool failed() const { return failed_; }
  // Seconds into the file of what is heard now.
  double timePlayed();
  // The path opened, empty before.
  const std::string& path() const;
  // The frames of samples held in the ring now, for the curious.
  std::int64_t framesHeld() const;

  void readEntry(const parse::Node& keyNode) override;
  std::string bodyText(const std::string& indent) const override;

  static constexpr int kBlocks = 4;
  static constexpr long kBlockFrames = 16384;

  // The name the description gives ("file"); the path opened is the
  // owner's to find from it.
  std::string file;

 private:
  enum class State { Stopped, Playing, Paused };
  // One queued block: the file frame it starts at and its length.
  struct Queued {
    unsigned int sound;
    std::int64_t start;
    long frames;
  };

  // Reads the next block into sound and queues it; false at the end of
  // the file (without loop) or on a failure.
  bool fill(unsigned int sound);
  void clearQueue();
  // Says once why the music went silent, and silences it.
  void fail(const std::string& why);
  void applyGain();
  // The file frame `seconds` in: the start for a time before it or no
  // number, the end for one past it.
  std::int64_t frameAt(double seconds) const;
  // Whether gain is a level the player takes; if not, says so naming it.
  bool takesLevel(double gain) const;
  // The path opened, or before that the file described, for warnings.
  const std::string& shownName() const;

  std::unique_ptr<SoundStream> stream_;
  Source source_;
  Player* player_;
  std::vector<unsigned int> sounds_;
  std::deque<Queued> queued_;
  std::vector<std::int16_t> block_;
  State state_ = State::Stopped;
  bool failed_ = false;
  bool atEnd_ = false;
  // The file frame the next block is read from.
  std::int64_t position_ = 0;
  std::int64_t startFrame_ = 0;
  double gain_ = 1;
  double groupGain_ = 1;
  // A fade: from fadeFrom_ at the first update after fadeTo, to fadeTarget_.
  bool fading_ = false;
  bool fadeStarted_ = false;
  bool stopAtFadeEnd_ = false;
  double fadeFrom_ = 1, fadeTarget_ = 1, fadeSeconds_ = 0, fadeStart_ = 0;
};

}  // namespace qel
