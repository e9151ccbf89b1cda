#pragma once

#include <string>

// qelview's command line. parse stops the process with a message and exit
// status 1 on a line it cannot use, and prints the help and exits with 0
// for --help.
struct Options {
  std::string world;
  bool gl1 = false;
  // A freeglut window instead of SDL2's.
  bool glut = false;
  // Empty for a window.
  std::string snapshot;
  // Read the world without a window and report its findings (Check.h);
  // with checkLoads, findings do not fail it: only a world that cannot load.
  bool check = false;
  bool checkLoads = false;
  int width = 640;
  int height = 400;
  // Frames drawn for the snapshot after loading; more than 1 also reports
  // their median time.
  int frames = 1;

  static Options parse(int argc, char** argv);
  static const char* help();
};
