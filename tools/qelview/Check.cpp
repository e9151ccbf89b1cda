#include "Check.h"

#include "Options.h"
#include "WatchedBank.h"
#include "qel/audio/Music.h"
#include "qel/image/Bitmap.h"
#include "qel/sprites/World.h"
#include "support/SilentPlayer.h"

namespace {

// Keeps no image: there is no GL context to take them. Decodes them for
// their messages, unless only whether the world loads matters (an image that
// cannot be read never stops a load).
class CheckingBank : public WatchedBank {
 public:
  explicit CheckingBank(bool decodeImages) : decodeImages_(decodeImages) {}

  void loadTexture(qel::Texture2D*, const char* name) override {
    qel::Bitmap bitmap;
    if (decodeImages_) initBitmapWithPath(&bitmap, name);
  }

 private:
  bool decodeImages_;
};

}  // namespace

int runCheck(const Options& options) {
  CheckingBank bank(!options.checkLoads);
  qel::SilentPlayer player;
  bool musicSilent = false;
  {
    qel::World world(&player);
    world.bank = &bank;
    world.initialize(options.world.c_str());
    // The viewer and a game go on without these, but a world shipped so is
    // wrong: a white square in place of a picture, a game without its music.
    musicSilent = world.music && world.music->failed();
  }
  const bool faults = bank.findings > 0 || bank.missingImages > 0 || musicSilent;
  return faults && !options.checkLoads ? 1 : 0;
}
