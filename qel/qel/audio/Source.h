#pragma once

namespace qel {

class Player;

// One voice that plays a sound, made on the player of currentContext.
class Source {
 public:
  // Stops the process if no context is current or it has no player. Keeps
  // that player (not owned), which must outlive this source.
  Source();
  // Gives the handle back to the player it was made on.
  virtual ~Source();

  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  bool isPlaying();
  bool isPaused();
  // What the player's operations of the same names do to this source.
  void setGain(double gain);
  void setPitch(double pitch);
  void setPan(double pan);
  void pause();
  void resume();
  void stop();

  int handle = 0;
  Player* player = nullptr;
};

}  // namespace qel
