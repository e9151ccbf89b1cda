#pragma once

#include <string>

// Where qelview's own files are: the data folder found from the folder that
// holds the program the way the build laid them out (share/qelview beside
// bin by default), both in the build tree and once installed.
std::string dataDirectory();

// qelview's own font sheet, for the progress text.
std::string progressFontPath();
