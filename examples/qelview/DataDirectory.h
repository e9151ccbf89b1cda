#pragma once

#include <string>

// Where qelview's own files are: share/qelview beside the bin folder that
// holds the program, both in the build tree and once installed.
std::string dataDirectory();

// qelview's own font sheet, for the progress text.
std::string progressFontPath();
