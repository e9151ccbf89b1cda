#pragma once

#include <string>

namespace qel {

class Data;

enum class WholeFile { Read, NotFound, Short };

// Reads the regular file at path into out in one piece of the size the file
// system reports (64-bit, so files over 2 GiB are read whole), followed by one
// zero byte that out's size counts. NotFound: the file cannot be opened or is
// not a regular file (a directory, say). Short: it shrank or failed while it
// was read, and out holds nothing meaningful.
WholeFile readWholeFile(const std::string& path, Data* out);

}  // namespace qel
