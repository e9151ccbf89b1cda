// A world's "sprites" and "sounds" may name description files (the editor's
// NAME.font) instead of holding the descriptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "WorldDoubles.h"
#include "qel/macbank/ForwardingAsynchronousBank.h"
#include "qel/parse/Checker.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

namespace fs = std::filesystem;
using testing::ExitedWithCode;

// A game folder: the world in levels/, a font description in levels/fonts/
// and a sound description in levels/sounds/, each naming its file next to it.
class DescribedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    write("levels/world.txt", R"({ "type" : "World", "name" : "w",
  "sprites" : [ "fonts/sans.font", { "type" : "Sprite", "name" : "hero", "file" : "hero.png" } ],
  "sounds" : [ "sounds/chime.sound" ],
  "children" : [ { "type" : "Text", "name" : "t", "fontName" : "sans" },
                 { "type" : "Actor", "name" : "a", "spriteName" : "hero" } ] })");
    write("levels/fonts/sans.font", R"({
  "type" : "Font",
  "name" : "sans",
  "file" : "sans.png",
  "numberOfRows" : 6,
  "numberOfColumns" : 16
})");
    write("levels/sounds/chime.sound",
          R"({ "type" : "Sound", "name" : "chime", 'file' : 'chime.wav' })");
    bank.basePath = root.string() + "/";
    world.bank = &bank;
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }

  // Each element's file as the bank was asked for it, relative to the world.
  void expectLoadedNextToTheirDescriptions() {
    EXPECT_EQ(bank.textures, (std::vector<std::string>{"fonts/sans.png", "hero.png"}));
    EXPECT_EQ(bank.soundFiles, std::vector<std::string>{"sounds/chime.wav"});
    auto* font = dynamic_cast<Font*>(world.findSprite("sans"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->numberOfColumns, 16);
    EXPECT_EQ(font->file.get(), "fonts/sans.png");
    EXPECT_EQ(dynamic_cast<Text&>(*world.findNode("t")).font, font);
    ASSERT_NE(world.findSound("chime"), nullptr);
    EXPECT_EQ(world.findSound("chime")->file, "sounds/chime.wav");
  }

  // One folder per process: CTest runs the tests of this fixture side by side.
  fs::path root =
      fs::temp_directory_path() / ("qel_described_file_test_" + std::to_string(getpid()));
  test::RecordingBank bank;
  World world;
};

TEST_F(DescribedFileTest, ReadsTheNamedFilesNextToTheWorld) {
  world.initialize("levels/world.txt");
  expectLoadedNextToTheirDescriptions();
  EXPECT_TRUE(bank.currentDirectory.empty());

  // Written back, the world holds the descriptions with files that it finds.
  World again;
  test::RecordingBank other;
  again.bank = &other;
  other.currentDirectory = "levels/";
  again.deserialize(world.serialize(""));
  EXPECT_EQ(other.textures, bank.textures);
  EXPECT_EQ(other.soundFiles, bank.soundFiles);
}

// An asynchronous bank reads the description at once (the world links its
// names when its reading ends) and defers only the images and sounds.
TEST_F(DescribedFileTest, AnAsynchronousBankReadsTheDescriptionsAtOnce) {
  ForwardingAsynchronousBank later(&bank);
  world.bank = &later;
  world.initialize("levels/world.txt");
  while (!later.loadNext()) {
  }
  expectLoadedNextToTheirDescriptions();
}

TEST_F(DescribedFileTest, AMissingOrWrongDescriptionStopsNamingBothFiles) {
  write("levels/missing.txt", R"({ "type" : "World", "sprites" : [ "fonts/none.font" ] })");
  EXPECT_EXIT(world.initialize("levels/missing.txt"), ExitedWithCode(1),
              "levels/missing.txt: the description file fonts/none.font named in its \"sprites\" "
              "is not there");
  write("levels/wrong.txt", R"({ "type" : "World", "sounds" : [ "fonts/sans.font" ] })");
  EXPECT_EXIT(world.initialize("levels/wrong.txt"), ExitedWithCode(1),
              "levels/wrong.txt: fonts/sans.font, named in its \"sounds\", is not a description "
              "of a Sound \\(its \"type\" is \"Font\"\\)");
  write("levels/empty.font", "");
  write("levels/empty.txt", R"({ "type" : "World", "sprites" : [ "empty.font" ] })");
  EXPECT_EXIT(world.initialize("levels/empty.txt"), ExitedWithCode(1),
              "empty.font, named in its \"sprites\", is not a description of a Sprite or Font");
}

// One rule for every name in a world and in the descriptions it names: the
// bank takes it relative to the folder of the file that names it, one that
// begins with "/" too; a message says where it looked.
TEST_F(DescribedFileTest, NamesAreRelativeToTheirFileAndMessagesSayWhereTheBankLooked) {
  const std::string absolute = (root / "levels/fonts/sans.font").string();
  write("levels/absolute.txt", R"({ "type" : "World", "sprites" : [ ")" + absolute + R"(" ] })");
  EXPECT_EXIT(world.initialize("levels/absolute.txt"), ExitedWithCode(1),
              "levels/absolute.txt: the description file " + absolute +
                  " named in its \"sprites\" is not there: no file at " + root.string() +
                  "/levels/" + absolute +
                  " \\(names are relative to the world file's folder, "
                  "also those that begin with '/'\\)");
  write("levels/folder.txt", R"({ "type" : "World", "sounds" : [ "fonts" ] })");
  EXPECT_EXIT(world.initialize("levels/folder.txt"), ExitedWithCode(1),
              "levels/folder.txt: fonts, named in its \"sounds\", is a folder, not a "
              "description file \\(looked at " +
                  root.string() + "/levels/fonts\\)");

  write("levels/fonts/rooted.font",
        R"({ "type" : "Font", "name" : "rooted", "file" : "/art/rooted.png" })");
  write("levels/rooted.txt", R"({ "type" : "World", "sprites" : [ "fonts/rooted.font" ] })");
  world.initialize("levels/rooted.txt");
  EXPECT_EQ(bank.textures, std::vector<std::string>{"fonts//art/rooted.png"});
}

// Reading stays silent, but a stop while a file is read or linked first says
// the faults of its text, which are often why it stopped.
TEST_F(DescribedFileTest, AStopWhileAFileIsReadSaysTheFaultsOfItsTextFirst) {
  const std::string levels = root.string() + "/levels/";
  // The missing comma loses the sprite's name: the link fails.
  write("levels/comma.txt", R"({ "type" : "World",
  "sprites" : [ { "type" : "Sprite", "file" : "b.png"
    "name" : "button" } ],
  "children" : [ { "type" : "Actor", "name" : "restart", "spriteName" : "button" } ] })");
  EXPECT_EXIT(world.initialize("levels/comma.txt"), ExitedWithCode(1),
              "^" + levels +
                  "comma.txt:3:5: missing ',' or ':' before this value\n"
                  "Actor restart requested sprite not found: button\n$");
  // A description's faults, after the world's, when the stop comes while it
  // is read.
  write("levels/fonts/odd.font", R"({ "type" : "Sound", "name" : "odd" "file" : "odd.wav" })");
  write("levels/odd.txt",
        R"({ "type" : "World", "sprites" : [ "fonts/odd.font" ], "children" : [ {} {} ] })");
  EXPECT_EXIT(world.initialize("levels/odd.txt"), ExitedWithCode(1),
              "^" + levels + "odd.txt:1:73: missing ',' or ':' before this value\n" + levels +
                  "fonts/odd.font:1:36: missing ',' or ':' before this value\n"
                  "levels/odd.txt: fonts/odd.font, named in its \"sprites\", is not a description");
  // Text without faults: the stop's message alone.
  write("levels/lost.txt", R"({ "type" : "World", "sprites" : [ "fonts/none.font" ] })");
  EXPECT_EXIT(world.initialize("levels/lost.txt"), ExitedWithCode(1),
              "^levels/lost.txt: the description file fonts/none.font");
}

// The reference's game reads its world file as the page shows it: no fault
// in its text, every name linked, the font found through its description.
TEST(ReferenceGameTest, TheWorldFileOfTheReferenceReadsAsShown) {
  for (const char* name : {"world.txt", "fonts/sans.font"}) {
    std::ifstream file(std::string(QEL_DOCS_GAME) + "/" + name);
    ASSERT_TRUE(file) << name;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(parse::Checker::check(text).empty()) << name;
  }
  test::RecordingBank bank;
  bank.basePath = std::string(QEL_DOCS_GAME) + "/";
  World world;
  world.bank = &bank;
  world.initialize("world.txt");
  EXPECT_EQ(bank.textures,
            (std::vector<std::string>{"sprites/hero.png", "sprites/button.png", "fonts/sans.png"}));
  EXPECT_EQ(bank.soundFiles, std::vector<std::string>{"sounds/chime.wav"});
  Sprite* font = world.findSprite("sans");
  for (const char* text : {"jumpLabel", "scoreLabel", "score"})
    EXPECT_EQ(dynamic_cast<Text&>(*world.findNode(text)).font, font) << text;
  for (const char* node : {"hero", "jump", "ground", "hill"})
    EXPECT_NE(world.findNode(node), nullptr);
}

}  // namespace
}  // namespace qel
