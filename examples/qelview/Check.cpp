#include "Check.h"

#include "Options.h"
#include "WatchedBank.h"
#include "qel/Bitmap.h"
#include "qel/sprites/World.h"
#include "support/SilentPlayer.h"

namespace {

// Decodes the images that a world names, for their messages, and keeps
// nothing: there is no GL context to take them.
class CheckingBank : public WatchedBank {
 public:
  void loadTexture(qel::Texture2D*, const char* name) override {
    qel::Bitmap bitmap;
    initBitmapWithPath(&bitmap, name);
  }
};

}  // namespace

int runCheck(const Options& options) {
  CheckingBank bank;
  qel::test::SilentPlayer player;
  {
    qel::World world(&player);
    world.bank = &bank;
    world.initialize(options.world.c_str());
  }
  return bank.findings > 0 && !options.checkLoads ? 1 : 0;
}
