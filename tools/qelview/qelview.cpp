// qelview: a world viewer that embeds the engine the way a game does. See
// `qelview --help` and README.md beside this file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Check.h"
#include "GlutViewer.h"
#include "SdlViewer.h"
#include "Options.h"
#include "Snapshot.h"
#include "qel/core/DescribedFileReading.h"
#include "qel/core/Stop.h"
#include "qel/math/Clock.h"
#include "qel/parse/Checker.h"
#include "qel/parse/Node.h"
#include "qel/sprites/Animation.h"

namespace {

// The engine stops on a world file it cannot open too, but names neither
// the reason nor a directory given by mistake; and it reads any text as
// description text, so junk would show as an empty world.
void requireWorldFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    qel::stop("qelview: %s is a directory, not a world file\n", path.c_str());
  std::ifstream file(path, std::ios::binary);
  if (!file)
    qel::stop("qelview: cannot read the world file %s: %s\n", path.c_str(), std::strerror(errno));
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  if (parse::findType(parse::Node(text.c_str())) != "World") {
    // A fault of the text is often why its type is not found.
    for (const parse::Finding& finding : parse::Checker::check(text))
      std::fprintf(stderr, "%s\n", finding.describe(path).c_str());
    qel::stop("qelview: %s is not a world file: its top level has no \"type\" : \"World\"\n",
              path.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Options::parse(argc, argv);
  // qelview prints every file's findings as it reads it (WatchedBank): a
  // stop need not say them again.
  qel::DescribedFileReading::setExplainsStops(false);
  // The window tries each load first and shows in the window what fails.
  // Animations take their start from the clock the frames are stepped with,
  // which must not jump when the time of day is set.
  qel::Animation::clock = qel::steadyTime;
  if (options.snapshot.empty() && !options.check)
    return options.glut ? runGlutWindow(argc, argv, options) : runSdlWindow(options);
  requireWorldFile(options.world);
  return options.check ? runCheck(options) : runSnapshot(options);
}
