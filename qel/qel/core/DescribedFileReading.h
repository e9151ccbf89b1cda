#pragma once

#include <string>

namespace qel {

// A described file whose text is being read (and, for a world, linked): made
// on the stack around that work, by the bank that reads the file and by a
// world that reads a description file it names. Reading stays silent; but
// when a stop ends the process while readings are under way, the stop first
// prints the syntax findings of each one's text, outermost file first, as
// "FILE:LINE:COLUMN: ..." lines on standard error, and then its own message,
// so that a stop that a fault of the text caused (a missing comma that loses
// a sprite's name) is explained.
//
// Ownership: text is the caller's, zero-terminated, and must outlive this
// object. Readings nest strictly (each is destroyed before the one made
// before it), as stack objects do.
class DescribedFileReading {
 public:
  DescribedFileReading(std::string file, const char* text);
  ~DescribedFileReading();
  DescribedFileReading(const DescribedFileReading&) = delete;
  DescribedFileReading& operator=(const DescribedFileReading&) = delete;

  // Prints the findings of every reading under way; made the stops'
  // explanation (explainStopsWith) by the first reading.
  static void explainStop();
  // Off for a program that prints every file's findings as it reads it
  // (qelview), so that they are not said twice. On by default.
  static void setExplainsStops(bool explains);

 private:
  std::string file_;
  const char* text_;
  DescribedFileReading* outer_;
};

}  // namespace qel
