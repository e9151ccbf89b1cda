#pragma once

#include <string>

// Whether a world can be loaded, tried in a child process (qelview
// --check-loads), since the engine ends the process on a world it cannot
// load. Returns an empty string when it loads, else what the child printed
// (the engine's or qelview's message). Blocks until the child ends; the
// child reads the files without decoding images, so it takes a fraction of
// a real load.
std::string tryLoading(const std::string& worldPath);
