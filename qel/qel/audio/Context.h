#pragma once

namespace qel {

class Player;

// One context of a player. Sources and sounds are made on the player of the
// context made current last (currentContext), so make a context current
// before making any of them.
class Context {
 public:
  // Asks the player for a context at once. The player is not owned and must
  // outlive this context.
  explicit Context(Player* player);
  // Gives the index back to the player; clears currentContext if it is this.
  virtual ~Context();

  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Stops the process if the player gave no valid index.
  void makeCurrent();

  int index = 0;
  Player* player;
};

// The context made current last; null at start and once it is destroyed.
extern Context* currentContext;

}  // namespace qel
