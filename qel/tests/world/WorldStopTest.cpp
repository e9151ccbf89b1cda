// Every stop of texts and worlds ends the process with status 1 and its message.
#include <gtest/gtest.h>

#include "WorldDoubles.h"
#include "helpers/RecordingRenderer.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Integer.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

using test::RecordingBank;
using testing::ExitedWithCode;

// Hands out a new world the caller owns. The bank is static, so it is shared by the worlds made
// here and outlives them. A world made inside an EXPECT_EXIT statement lives only in the child
// process, which exits with it.
World* worldWithBank() {
  static RecordingBank bank;
  World* world = new World;
  world->bank = &bank;
  return world;
}

TEST(WorldStopTest, WorldStops) {
  EXPECT_EXIT(World().initialize("world.txt"), ExitedWithCode(1),
              "^World initiailzied with no bank.\n$");
  // One world serves both checks: each statement runs in its own child process, so the parent's
  // copy is unchanged by the draw that stops.
  World named;
  named.name = "w";
  EXPECT_EXIT(named.draw(), ExitedWithCode(1), "^Attempt to draw with no renderer world: w\n$");
  EXPECT_EXIT(named.resize(1, 1), ExitedWithCode(1),
              "^Attempt to resize with no renderer world: w\n$");
  EXPECT_EXIT(worldWithBank()->deserialize(R"({ "sprites" : [ { "type" : "Texture2D" } ] })"),
              ExitedWithCode(1), "^Object in sprite list must be type Sprite or Font.\n$");
  EXPECT_EXIT(worldWithBank()->deserialize(R"({ "sounds" : [ { "file" : "a.wav" } ] })"),
              ExitedWithCode(1), "^Object in sound list must be type Sound.\n$");
  EXPECT_EXIT(worldWithBank()->deserialize(
                  R"({ "children" : [ { "type" : "Actor", "name" : "a", "spriteName" : "x" } ] })"),
              ExitedWithCode(1), "^Actor a requested sprite not found: x\n$");
  // The first initSound replaces the player the world began with and is accepted; only the second
  // call stops the process.
  test::RecordingPlayer player;
  EXPECT_EXIT(
      {
        World world;
        world.initSound(&player);
        world.initSound(&player);
      },
      ExitedWithCode(1), "^Sound intted for world twice$");
}

TEST(WorldStopTest, ReadingResourcesWithoutABankStops) {
  World world;
  world.name = "w";
  EXPECT_EXIT(world.deserialize(R"({ "sprites" : [ { "type" : "Sprite" } ] })"), ExitedWithCode(1),
              "^World w reading sprites with no bank.\n$");
  EXPECT_EXIT(world.deserialize(R"({ "sounds" : [ { "type" : "Sound" } ] })"), ExitedWithCode(1),
              "^World w reading sounds with no bank.\n$");
}

// The music's source, like a sound, belongs to the player it was made on.
TEST(WorldStopTest, InitSoundAfterSoundsOrMusicWereReadStops) {
  // Each text holds one kind of resource, which shows that a sound alone or music alone is enough
  // to forbid a later initSound.
  for (const char* text : {R"({ "sounds" : [ { "type" : "Sound", "file" : "a.wav" } ] })",
                           R"({ "music" : { "type" : "Music", "file" : "a.ogg" } })"}) {
    World* world = worldWithBank();
    world->name = "w";
    // No player has been installed yet, so the reading happens on the world's stub player; what is
    // printed meanwhile is swallowed.
    testing::internal::CaptureStdout();
    world->deserialize(text);
    testing::internal::GetCapturedStdout();
    test::RecordingPlayer player;
    EXPECT_EXIT(world->initSound(&player), ExitedWithCode(1),
                "^World w: initSound after its sounds were read; call it before initialize.\n$")
        << text;
    // The stop happened in the child process, so this world is still whole and has to be freed
    // here, once per text.
    delete world;
  }
}

TEST(TextStopTest, DrawingOrMeasuringWithoutAFontStops) {
  test::RecordingRenderer renderer;
  // Later tests in this process share this global, so it goes back to null before the local
  // renderer is destroyed.
  currentRenderer = &renderer;
  Text text;
  text.s = "Hi";
  text.fontName = "big";
  EXPECT_EXIT(text.draw(), ExitedWithCode(1),
              "^Attempt to draw string with no font.\nstring = Hi fontName = big\n$");
  EXPECT_EXIT(text.outline(), ExitedWithCode(1),
              "^Attempt to compute string rectangle with no font.\n$");
  // Hit testing needs the string's rectangle, so it stops with the same message as outline.
  EXPECT_EXIT(text.containsPoint({0, 0}), ExitedWithCode(1),
              "^Attempt to compute string rectangle with no font.\n$");
  int value = 3;
  // With neither a string nor a font name set, both places in the message are empty, hence the two
  // spaces after "string =".
  Integer number(nullptr, &value);
  EXPECT_EXIT(number.draw(), ExitedWithCode(1),
              "^Attempt to draw string with no font.\nstring =  fontName = \n$");
  currentRenderer = nullptr;
}

}  // namespace
}  // namespace qel
