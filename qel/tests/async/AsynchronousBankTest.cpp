/*
 * Puts a recording bank behind a ForwardingAsynchronousBank and checks what reaches it, in which
 * order and when. Requests to load textures, sounds and described files wait in a queue until
 * loadNext() carries one out, while the remaining operations pass through at once. The recorder
 * notes operation, object address and name, so a test can compare whole lists of calls. The
 * fixture owns the textures and described objects it hands out, which keeps queued pointers valid
 * until the test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Sound.h"
#include "qel/core/Serializable.h"
#include "qel/image/Bitmap.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"

namespace qel {
namespace {

// Objects are compared by address. Some tests record a Texture2D pointer and expect a Serializable
// one, which relies on both having the same address.
struct Call {
  std::string operation;
  const void* object;
  std::string name;
  bool operator==(const Call&) const = default;
};

// GoogleTest prints calls with this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << call.operation << "(" << call.object << ", " << call.name << ")";
}

// Records every call; a described file may ask for more loads while it is
// "read", as a world does for its sprites and sounds.
class RecordingBank : public Bank {
 public:
  void loadData(Data* out, const char* name) override { note("loadData", out, name); }
  void loadSerializable(Serializable* object, const char* name) override {
    note("loadSerializable", object, name);
  }
  void saveSerializable(Serializable* object, const char* name) override {
    note("saveSerializable", object, name);
  }
  void loadSerializableFile(Serializable* object, const char* name) override {
    note("loadSerializableFile", object, name);
    // The hook is emptied before it runs, so it acts for one file only and a nested read would not
    // start it again.
    if (whileReading) std::exchange(whileReading, nullptr)();
  }
  void saveSerializableFile(Serializable* object, const char* path) override {
    note("saveSerializableFile", object, path);
  }
  void loadSound(Sound* sound, const char* name) override { note("loadSound", sound, name); }
  void loadTexture(Texture2D* texture, const char* name) override {
    note("loadTexture", texture, name);
  }
  void initBitmapWithPath(Bitmap* bitmap, const char* path) override {
    note("initBitmapWithPath", bitmap, path);
  }

  // The name is copied into the Call, so a record outlives the caller's buffer.
  void note(const char* operation, const void* object, const char* name) {
    calls.push_back({operation, object, name});
  }

  std::vector<Call> calls;
  std::function<void()> whileReading;
};

// Sounds need a current context; the stub player serves it.
class AsynchronousBankTest : public testing::Test {
 protected:
  AsynchronousBankTest() { context.makeCurrent(); }

  // The vector holds pointers, so the address returned stays good when later calls make the vector
  // grow.
  Texture2D* textureNamed(const std::string& type) {
    textures.push_back(std::make_unique<Texture2D>());
    textures.back()->type = type;
    return textures.back().get();
  }
  Serializable* describedNamed(const std::string& type) {
    described.push_back(std::make_unique<Serializable>());
    described.back()->type = type;
    return described.back().get();
  }

  // The order matters: the context is built on the player and the bank on the recorder, and
  // destruction runs in reverse.
  Player player;
  Context context{&player};
  RecordingBank recorder;
  ForwardingAsynchronousBank bank{&recorder};
  std::vector<std::unique_ptr<Texture2D>> textures;
  std::vector<std::unique_ptr<Serializable>> described;
};

TEST_F(AsynchronousBankTest, QueuesLoadsAndCarriesThemOutOnePerCallInOrder) {
  Texture2D* texture = textureNamed("Texture2D");
  Sound sound;
  Serializable* world = describedNamed("World");
  std::string name = "sprites.png";
  bank.loadTexture(texture, name.c_str());
  bank.loadSound(&sound, "boom.wav");
  bank.loadSerializableFile(world, "world.txt");
  name = "changed";  // the queue keeps its own copy
  EXPECT_TRUE(recorder.calls.empty());

  std::vector<bool> results;
  // Three loads are queued and four calls made. True marks the call that empties the queue, the
  // third; the fourth finds nothing to do and returns false.
  for (int i = 0; i < 4; ++i) results.push_back(bank.loadNext());
  EXPECT_EQ(results, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(recorder.calls, (std::vector<Call>{{"loadTexture", texture, "sprites.png"},
                                               {"loadSound", &sound, "boom.wav"},
                                               {"loadSerializableFile", world, "world.txt"}}));
}

// Whatever operation queued it, the object's type name chooses the load.
TEST_F(AsynchronousBankTest, TheTypeNameChoosesTheLoad) {
  struct Case {
    Serializable* object;
    const char* operation;
  };
  Sound sound;
  // Only exact names select a texture load: "texture" in lower case and "Layer" go to the file
  // load, although the latter object is a Texture2D. The sound keeps the type it was constructed
  // with.
  const std::vector<Case> cases{
      {textureNamed("Texture"), "loadTexture"},
      {textureNamed("Texture2D"), "loadTexture"},
      {textureNamed("Sprite"), "loadTexture"},
      {textureNamed("Font"), "loadTexture"},
      {&sound, "loadSound"},
      {describedNamed("CubeMap"), "loadSerializableFile"},
      {describedNamed(""), "loadSerializableFile"},
      {describedNamed("texture"), "loadSerializableFile"},
      {textureNamed("Layer"), "loadSerializableFile"},
  };
  std::vector<Call> expected;
  for (const Case& c : cases) {
    // The type doubles as the file name, so a mismatch in the recorded list shows which case it
    // came from.
    bank.loadSerializableFile(c.object, c.object->type.c_str());
    expected.push_back({c.operation, c.object, c.object->type});
  }
  // Nine loads are queued, so the loop body runs eight times and the ninth call ends it.
  while (!bank.loadNext()) {
  }
  EXPECT_EQ(recorder.calls, expected);
}

TEST_F(AsynchronousBankTest, LoadsAskedForWhileAFileIsReadJoinTheBack) {
  Serializable* world = describedNamed("World");
  Texture2D* sprite = textureNamed("Sprite");
  Texture2D* font = textureNamed("Font");
  Serializable* nested = describedNamed("Layer");
  bank.loadSerializableFile(world, "world.txt");
  bank.loadTexture(sprite, "sprite.png");
  recorder.whileReading = [&] {
    bank.loadTexture(font, "font.png");
    bank.loadSerializableFile(nested, "layer.txt");
  };

  EXPECT_EQ(bank.progress(), 0);
  EXPECT_FALSE(bank.loadNext());
  // Taking the world out leaves 1 entry, and the two that join during the read make 3. Had the
  // entry stayed in the queue while it was read, the peak would have been 4 and the progress below
  // 25.
  EXPECT_EQ(bank.queue.size(), 3u);
  EXPECT_EQ(bank.progress(), 0);  // the queue is as long as ever
  EXPECT_FALSE(bank.loadNext());
  EXPECT_FALSE(bank.loadNext());
  EXPECT_TRUE(bank.loadNext());
  // The sprite was queued before the world was read, so it comes ahead of the font and the layer.
  EXPECT_EQ(recorder.calls, (std::vector<Call>{{"loadSerializableFile", world, "world.txt"},
                                               {"loadTexture", sprite, "sprite.png"},
                                               {"loadTexture", font, "font.png"},
                                               {"loadSerializableFile", nested, "layer.txt"}}));
  EXPECT_EQ(bank.progress(), 100);
}

TEST_F(AsynchronousBankTest, ProgressIsTheShareDoneOfTheLongestQueue) {
  // With no longest queue to divide by, the answer is complete rather than zero.
  EXPECT_EQ(bank.progress(), 100);  // nothing was ever queued

  for (int i = 0; i < 4; ++i) bank.loadSerializableFile(describedNamed("Node"), "a.txt");
  EXPECT_EQ(bank.progress(), 0);
  bank.loadNext();
  bank.loadNext();
  EXPECT_EQ(bank.progress(), 50);
  bank.loadNext();
  bank.loadNext();
  EXPECT_EQ(bank.progress(), 100);

  // A later, shorter loading is measured against the longest queue seen.
  bank.loadSerializableFile(describedNamed("Node"), "b.txt");
  // One load is left against a longest queue of 4, so 3 of 4 count as done.
  EXPECT_EQ(bank.progress(), 75);
  bank.loadNext();

  // A fresh bank is needed because the first one still measures against 4. One of three done is
  // 33.3 and two are 66.7, and both lose their fraction.
  ForwardingAsynchronousBank three{&recorder};
  for (int i = 0; i < 3; ++i) three.loadSerializableFile(describedNamed("Node"), "c.txt");
  EXPECT_EQ(three.progress(), 0);
  three.loadNext();
  EXPECT_EQ(three.progress(), 33);  // truncated
  three.loadNext();
  EXPECT_EQ(three.progress(), 66);
}

TEST_F(AsynchronousBankTest, EverythingElseGoesStraightToTheWrappedBank) {
  Serializable* object = describedNamed("Node");
  Data data;
  Bitmap bitmap;
  // None of these calls is followed by loadNext(), so what the recorder holds must have arrived
  // directly. Names and paths have to come through unchanged.
  bank.loadSerializable(object, "settings");
  bank.saveSerializable(object, "saved");
  bank.saveSerializableFile(object, "../out/file.txt");
  bank.loadData(&data, "bytes.bin");
  bank.initBitmapWithPath(&bitmap, "/images/a.png");
  EXPECT_TRUE(bank.queue.empty());
  EXPECT_EQ(recorder.calls, (std::vector<Call>{{"loadSerializable", object, "settings"},
                                               {"saveSerializable", object, "saved"},
                                               {"saveSerializableFile", object, "../out/file.txt"},
                                               {"loadData", &data, "bytes.bin"},
                                               {"initBitmapWithPath", &bitmap, "/images/a.png"}}));
}

TEST_F(AsynchronousBankTest, StopsWithoutAWrappedBank) {
  ForwardingAsynchronousBank unset;
  // The anchors make this the whole error output. EXPECT_EXIT runs its statement in a child
  // process, so the exit does not end the test program and the bank here stays as it was.
  const char* message = "^AsynchronousBank used with no bank set.\n$";
  // Before looking at the queue: an empty one stops too.
  EXPECT_EXIT(unset.loadNext(), testing::ExitedWithCode(1), message);
  Serializable object;
  EXPECT_EXIT(unset.saveSerializableFile(&object, "a.txt"), testing::ExitedWithCode(1), message);
  Data data;
  EXPECT_EXIT(unset.loadData(&data, "a.bin"), testing::ExitedWithCode(1), message);
}

TEST_F(AsynchronousBankTest, StopsOnATypeNameThatTheObjectDoesNotHave) {
  // The object is a plain Serializable that only calls itself a Sprite. The name sends it to the
  // texture load, where the actual class is found not to fit.
  bank.loadSerializableFile(describedNamed("Sprite"), "a.png");
  EXPECT_EXIT(bank.loadNext(), testing::ExitedWithCode(1), "type name Sprite.*not a texture");
}

// "N of M" for a progress line: a file that queues more while it is read
// raises M; a loading begun once the queue ran empty counts from 0 again.
TEST_F(AsynchronousBankTest, CountsTheLoadsOfTheCurrentLoading) {
  Serializable* world = describedNamed("World");
  std::vector<std::pair<int, int>> seen;
  // Each pair is loads finished and loads still queued; their sum is the M of the progress line.
  auto note = [&] { seen.emplace_back(bank.finished(), bank.queued()); };
  note();
  bank.loadSerializableFile(world, "world.txt");
  recorder.whileReading = [&] {
    bank.loadTexture(textureNamed("Sprite"), "a.png");
    bank.loadTexture(textureNamed("Font"), "b.png");
  };
  note();
  while (!bank.loadNext()) note();
  // The loop skips its note when loadNext() returns true, so the state after the last load is
  // taken here.
  note();
  // The sum goes 0, 1, 3, 3, 3: reading the world finishes one load and adds two.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}, {2, 1}, {3, 0}}));

  bank.loadTexture(textureNamed("Sprite"), "c.png");
  // The count was still 3 when the queue ran empty; queueing the next load is what sets it back to
  // 0.
  EXPECT_EQ(bank.finished(), 0);
  EXPECT_EQ(bank.queued(), 1);
  bank.loadNext();
  EXPECT_EQ(bank.finished(), 1);
}

}  // namespace
}  // namespace qel
