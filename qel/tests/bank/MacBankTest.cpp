/*
 * Runs a bank against real files in a temporary directory and checks how it turns names into
 * paths, which bytes it hands back and how it stops on failure. A probe object calls back into the
 * bank while its own described file is being read and logs the directory current at that moment,
 * so nested reads show up as an ordered trace. Loads go through the base path and the current
 * directory, whereas saves take their path as given. Failures end the process with code 1, so
 * those calls run as death tests, in a child process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BankFixture.h"
#include "qel/core/Serializable.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/MacBank.h"
#include "qel/parse/Node.h"

namespace qel::test {
namespace {

using namespace std::string_literals;

// Keeps the text it is given and acts on its entries through the bank:
// "include" reads a nested described file, "data" loads a file and logs the
// directory it was resolved in with the bytes found. "note" is a registered
// property.
class Probe : public Serializable {
 public:
  // Registering note lets the base class fill it by name once readEntry passes the key on, and
  // write it out in serialize.
  Probe(MacBank* bank, std::vector<std::string>* log) : bank_(bank), log_(log) {
    addProperty("note", note);
  }

  // Keeps the raw text before the base class parses it and calls readEntry for the entries, so a
  // test can see exactly how much of the file the bank passed on.
  void deserialize(const std::string& text) override {
    received = text;
    Serializable::deserialize(text);
  }

  // Entries arrive in text order and a repeated key arrives again, which lets a text log the
  // directory both before and after an include. The texts must give these keys a value, since
  // valueNode is dereferenced straight away.
  void readEntry(const parse::Node& keyNode) override {
    const std::string_view key = keyNode.stringValue();
    const std::string value(keyNode.valueNode()->stringValue());
    if (key == "include") {
      // The nested probe writes to the same log, so its lines fall between those of the outer
      // file.
      Probe nested(bank_, log_);
      bank_->loadSerializableFile(&nested, value.c_str());
    } else if (key == "data") {
      Data data;
      bank_->loadData(&data, value.c_str());
      // Reading the bytes as a C string relies on the zero that loadData puts after them.
      log_->push_back("[" + bank_->currentDirectory + "] " + value + " = " +
                      reinterpret_cast<const char*>(data.bytes()));
    } else {
      // Without this fallback the registered note would stay empty.
      Serializable::readEntry(keyNode);
    }
  }

  std::string note;
  std::string received;

 private:
  MacBank* bank_;
  std::vector<std::string>* log_;
};

class MacBankTest : public BankFixture {
 protected:
  std::vector<std::string> log;
  Probe probe{&bank, &log};
};

TEST_F(MacBankTest, LoadDataAddsATerminatingZero) {
  // The s suffix keeps embedded zeros: "a\0b"s has three bytes, where a plain literal would end
  // after the first.
  const std::string cases[] = {""s, "abc"s, "a\0b"s, "\xff\x00\x01"s};
  for (const std::string& bytes : cases) {
    writeFile("file.bin", bytes);
    Data data;
    bank.loadData(&data, "file.bin");
    // The size counts the added zero, so an empty file gives 1 and a three-byte file 4.
    ASSERT_EQ(data.size(), bytes.size() + 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.bytes()), bytes.size()), bytes);
    EXPECT_EQ(data.bytes()[bytes.size()], 0);
  }
}

// A path is the base, the current directory and the name joined in that order; the directory
// brings its own trailing slash.
TEST_F(MacBankTest, NamesResolveAgainstBaseAndCurrentDirectory) {
  writeFile("sub/x.bin", "X");
  bank.currentDirectory = "sub/";
  EXPECT_EQ(bank.resolve("x.bin"), dir.string() + "/sub/x.bin");
  Data data;
  bank.loadData(&data, "x.bin");
  EXPECT_EQ(data.bytes()[0], 'X');
}

// From "top.txt" the directory goes from "" to "levels/" to "levels/deep/" and back the same way.
// In the deepest file "../art/hero.bin" means levels/deep/../art/hero.bin, the same file that
// one.txt calls "art/hero.bin", so both log H.
TEST_F(MacBankTest, NestedReadsResolveNextToTheirFileAndRestoreTheDirectory) {
  writeFile("top.txt",
            R"({ "data" : "top.bin", "include" : "levels/one.txt", "data" : "top.bin" })");
  writeFile("top.bin", "T");
  writeFile("levels/one.txt",
            R"({ "data" : "art/hero.bin", "include" : "deep/two.txt", "data" : "art/hero.bin" })");
  writeFile("levels/art/hero.bin", "H");
  writeFile("levels/deep/two.txt", R"({ "data" : "../art/hero.bin" })");

  const struct {
    std::string startDirectory;
    const char* name;
    std::vector<std::string> expected;
  } cases[] = {
      {"",
       "top.txt",
       {"[] top.bin = T", "[levels/] art/hero.bin = H", "[levels/deep/] ../art/hero.bin = H",
        "[levels/] art/hero.bin = H", "[] top.bin = T"}},
      {"levels/", "deep/two.txt", {"[levels/deep/] ../art/hero.bin = H"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe appends to one log for both cases, so the lines of the case before must go first.
    log.clear();
    bank.currentDirectory = c.startDirectory;
    bank.loadSerializableFile(&probe, c.name);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(bank.currentDirectory, c.startDirectory);
  }
}

TEST_F(MacBankTest, DescribedTextEndsAtTheFirstZeroByte) {
  writeFile("zero.txt", "{ \"note\" : \"kept\" }\0{ \"note\" : \"lost\" }"s);
  bank.loadSerializableFile(&probe, "zero.txt");
  EXPECT_EQ(probe.received, R"({ "note" : "kept" })");
  EXPECT_EQ(probe.note, "kept");
}

// Records the names the described-object operations pass on.
class RecordingBank : public MacFileSystemBank {
 public:
  // Both overrides record the name and touch no file, so the test sees just what the callers add
  // to it.
  void loadSerializableFile(Serializable*, const char* name) override {
    calls.push_back("load "s + name);
  }
  void saveSerializableFile(Serializable*, const char* path) override {
    calls.push_back("save "s + path);
  }
  std::vector<std::string> calls;
};

TEST_F(MacBankTest, SerializableNamesGainTxtThroughTheVirtualSlot) {
  RecordingBank recording;
  recording.loadSerializable(&probe, "menu");
  recording.saveSerializable(&probe, "levels/menu");
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"load menu.txt", "save levels/menu.txt"}));
}

TEST_F(MacBankTest, SaveWritesTheTextToThePathAsGivenAndReadsBack) {
  // The relative name "menu" is written to the process's working directory, so that is moved into
  // the temporary one. The base and current directories point elsewhere to show that saving
  // ignores them.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  bank.basePath = "/nonexistent/";
  bank.currentDirectory = "elsewhere/";
  // A quote, a line feed and a backslash must each be escaped for the note to read back unchanged.
  probe.note = "a \"quoted\"\nline\\";
  bank.saveSerializable(&probe, "menu");
  // Put back before the checks, as the fixture removes the directory afterwards.
  std::filesystem::current_path(previous);

  EXPECT_EQ(readFile(dir / "menu.txt"), probe.serialize(""));

  bank.basePath = dir.string() + "/";
  bank.currentDirectory = "";
  Probe reread(&bank, &log);
  bank.loadSerializable(&reread, "menu");
  EXPECT_EQ(reread.note, probe.note);
}

TEST_F(MacBankTest, SaveReplacesAnExistingFile) {
  const std::string path = (dir / "old.txt").string();
  // The old content is longer than the new text, so a write that did not truncate would leave a
  // tail of x behind.
  writeFile("old.txt", std::string(1000, 'x'));
  bank.saveSerializableFile(&probe, path.c_str());
  EXPECT_EQ(readFile(path), probe.serialize(""));
}

// A length past 2 GiB must be taken whole, not wrapped to a negative 32-bit
// count. The file is sparse and the address space is capped at 1 GiB, so the
// bank asks for exactly length + 1 bytes and stops cleanly when it cannot have
// them, without the time and memory a real read of 2 GiB would take.
// An address-space cap breaks AddressSanitizer's shadow memory, so the
// sanitizer build leaves this test out.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(MacBankTest, LoadDataTakesTheLengthOfFilesOverTwoGigabytesWhole) {
  // 2^31 + 4 is 2147483652, and one more for the terminating zero gives the 2147483653 in the
  // expected message. The cast comes before the shift because the result does not fit an int.
  const off_t length = (off_t{1} << 31) + 4;
  const std::string path = (dir / "big.bin").string();
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, length), 0);
  close(fd);

  // Must run inside EXPECT_EXIT: the lowered limit then dies with the child process and does not
  // bind the tests that follow.
  const auto loadCapped = [&] {
    rlimit cap;
    cap.rlim_cur = cap.rlim_max = 1 << 30;
    setrlimit(RLIMIT_AS, &cap);
    Data data;
    bank.loadData(&data, "big.bin");
  };
  EXPECT_EXIT(loadCapped(), testing::ExitedWithCode(1),
              "^Data: cannot allocate 2147483653 bytes\n$");
}
#endif

TEST_F(MacBankTest, FailuresStopWithThePath) {
  // Creates the levels directory too, which the cases need both as a directory to load and as the
  // place where two.txt is absent.
  writeFile("levels/one.txt", "{}");
  const std::string base = dir.string() + "/";
  const std::string unwritable = base + "no/such/dir/out.txt";
  const struct {
    const char* what;
    // Held back as a function so that the call happens in the child process, where its exit can be
    // caught.
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"missing data",
       [&] {
         Data d;
         bank.loadData(&d, "missing.bin");
       },
       "File not found: " + base + "missing.bin"},
      {"directory as data",
       [&] {
         Data d;
         bank.loadData(&d, "levels");
       },
       "File not found: " + base + "levels"},
      {"missing described file", [&] { bank.loadSerializableFile(&probe, "levels/two.txt"); },
       "serializable file not found: " + base + "levels/two.txt"},
      {"missing described name", [&] { bank.loadSerializable(&probe, "menu"); },
       "serializable file not found: " + base + "menu.txt"},
      {"nested missing file",
       [&] {
         writeFile("levels/one.txt", R"({ "include" : "gone.txt" })");
         bank.loadSerializableFile(&probe, "levels/one.txt");
       },
       "serializable file not found: " + base + "levels/gone.txt"},
      {"unwritable path", [&] { bank.saveSerializableFile(&probe, unwritable.c_str()); },
       "serializable file failed to open for writing: " + unwritable},
      {"full disk", [&] { bank.saveSerializableFile(&probe, "/dev/full"); },
       "serializable file failed to write: /dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The anchors make the message the whole of the error output. The last two saves differ in
    // where they fail: a missing directory stops the open, while /dev/full opens and then refuses
    // the bytes.
    EXPECT_EXIT(c.call(), testing::ExitedWithCode(1), "^" + c.message + "\n$");
  }
}

}  // namespace
}  // namespace qel::test
