/*
 * Turns the argument list into an Options in one pass from left to right, then checks the
 * combinations that a single argument cannot settle. Options that take a value move the loop's
 * index past it through valueOf, and numbers go through positive. Every fault ends in qel::stop,
 * so a caller of parse gets back only a line that passed all the checks.
 */
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qel/core/Stop.h"

namespace {

// Joins the two parts without a space, so a caller ends the first one with a space where it wants
// one. It does not return, and the callers count on that: valueOf would otherwise read past the
// last argument.
[[noreturn]] void usageError(const char* what, const char* argument) {
  qel::stop("qelview: %s%s\nTry 'qelview --help'.\n", what, argument);
}

// Takes the argument after argv[i] and leaves i on it, so that the loop's own ++i goes on to the
// one behind. The value is taken as it stands, even with a leading dash: "--snapshot --gl1" names
// a picture "--gl1".
const char* valueOf(int argc, char** argv, int& i) {
  if (i + 1 >= argc) usageError("missing value after ", argv[i]);
  return argv[++i];
}

// Reads a whole decimal number from 1 to 1000000; the upper bound also makes the cast to int lose
// nothing.
int positive(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The tests refuse text with no digits, text with something after the number, and numbers out of
  // range. "12a" stops at the "a", so *end is not zero; a number too large for long comes back as
  // LONG_MAX or LONG_MIN and fails the range test.
  if (end == text || *end || value < 1 || value > 1000000) {
    // The value too, for --size, whose two numbers both come here.
    qel::stop("qelview: %s %s is not a count from 1 to 1000000\nTry 'qelview --help'.\n", option,
              text);
  }
  return static_cast<int>(value);
}

}  // namespace

const char* Options::help() {
  return
      "Usage: qelview [--gl1] [--glut] WORLD\n"
      "       qelview [--gl1] --snapshot OUT.png [--size WxH] [--frames N] WORLD\n"
      "       qelview --check WORLD\n"
      "\n"
      "Shows the world described in the file WORLD in a window, the way a game would:\n"
      "its images and sounds are found next to it, loaded one per frame while\n"
      "\"Loading... N of M\" is shown. The window's size is the world's view in\n"
      "pixels, origin at the lower left; mouse presses, drags and releases go to\n"
      "the world at those points, and keys to its nodes.\n"
      "\n"
      "Once loaded, qelview gives the world some life:\n"
      "  - a click on a Button plays the world's sound of the button's name, adds\n"
      "    one to the click count and makes every other actor with a sprite of\n"
      "    several frames hop for a second, running through its frames;\n"
      "  - every Integer shows the click count, which starts from the number in\n"
      "    the first Integer's \"s\";\n"
      "  - a TextInput follows what is typed, in any script (Backspace takes one\n"
      "    character away, Return empties it);\n"
      "  - fonts described without widths are measured from their sheets.\n"
      "Sound goes through OpenAL; without an audio device qelview says so once\n"
      "and runs silent.\n"
      "\n"
      "Options:\n"
      "  --gl1              draw with RendererGL1 instead of RendererGL2\n"
      "  --glut             open a freeglut window instead of an SDL2 one (it types\n"
      "                     ASCII only)\n"
      "  --snapshot OUT.png load the world, draw it without a window on a headless\n"
      "                     GL context, write the picture to OUT.png and exit; needs\n"
      "                     no display and no audio device, and plays no sound\n"
      "  --size WxH         the snapshot's size in pixels (default 640x400; also the\n"
      "                     window's first size)\n"
      "  --frames N         with --snapshot: draw N frames after loading and print\n"
      "                     the median frame time (default 1)\n"
      "  --check            read the world and every file it names without a window,\n"
      "                     print the faults of its description text, and exit with\n"
      "                     1 when there is any, or when the world cannot be loaded\n"
      "  --check-loads      as --check, but exit with 0 whenever the world loads\n"
      "  --help             print this and exit\n"
      "\n"
      "In the window, the world is loaded again whenever its file or a file that it\n"
      "read changes (within a second), keeping the window and the renderer. A world\n"
      "that cannot be loaded (a file missing, unreadable, a directory or not a\n"
      "world, or a fault the engine stops on) shows why in the window, and on\n"
      "standard error, until its files are fixed. Escape or Ctrl+Q quits. The faults\n"
      "of the description text of every file read are printed as FILE:LINE:COLUMN,\n"
      "and shown over the world in the window with the images that could not be read.\n"
      "With --snapshot or --check, a world that cannot be loaded ends qelview with\n"
      "a message and exit status 1. An image that cannot be read is drawn as a\n"
      "white square, with a message.\n";
}

Options Options::parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Acted on as soon as it is met, so help is printed even when a later argument is wrong, but
    // not when an earlier one is.
    if (std::strcmp(arg, "--help") == 0) {
      std::fputs(help(), stdout);
      std::exit(0);
    } else if (std::strcmp(arg, "--check") == 0) {
      options.check = true;
    } else if (std::strcmp(arg, "--check-loads") == 0) {
      // Sets check as well, so the rules for --check below hold for this option too.
      options.check = options.checkLoads = true;
    } else if (std::strcmp(arg, "--gl1") == 0) {
      options.gl1 = true;
    } else if (std::strcmp(arg, "--glut") == 0) {
      options.glut = true;
    } else if (std::strcmp(arg, "--snapshot") == 0) {
      options.snapshot = valueOf(argc, argv, i);
    } else if (std::strcmp(arg, "--frames") == 0) {
      options.frames = positive(valueOf(argc, argv, i), arg);
    } else if (std::strcmp(arg, "--size") == 0) {
      const char* size = valueOf(argc, argv, i);
      const char* x = std::strchr(size, 'x');
      if (!x) usageError("a size is WIDTHxHEIGHT, not ", size);
      // For "800x600" the part before the first x is "800" and the part after it "600". "800x"
      // leaves an empty height and "800x600x2" leaves "600x2"; positive refuses both.
      options.width = positive(std::string(size, x).c_str(), "--size");
      options.height = positive(x + 1, "--size");
    } else if (arg[0] == '-' && arg[1]) {
      // A lone "-" has no second character, so it does not come here and is taken as the world's
      // name.
      usageError("unknown option ", arg);
    } else if (!options.world.empty()) {
      usageError("more than one world: ", arg);
    } else {
      options.world = arg;
    }
  }
  // Checked after the loop, since the world may stand anywhere among the options. An empty
  // argument counts as no world.
  if (options.world.empty()) usageError("no world file given", "");
  // Only the number is known here, not whether the option was given: "--frames 1" equals the
  // default and passes without --snapshot.
  if (options.frames > 1 && options.snapshot.empty()) usageError("--frames needs ", "--snapshot");
  if (options.check && !options.snapshot.empty())
    usageError("--check cannot go with ", "--snapshot");
  return options;
}
