#pragma once

#include <QString>
#include <functional>

class Model;

// Writes the undecorated sheet of a model as a PNG file of imageWidth x
// imageHeight pixels, drawn and encoded band by band: a sheet of any size
// takes one band's memory, and the caller can show progress and cancel.
class SheetExport {
 public:
  // Called after each band (and once before the first) with the rows
  // written so far and the total; returning false cancels the export.
  using Progress = std::function<bool(int done, int total)>;

  // Replaces `path` only once the whole image is written. Returns false,
  // leaving any old file whole, when the export fails (`error` says why) or
  // is cancelled (`error` is then empty).
  static bool write(const Model& model, const QString& path, QString* error,
                    const Progress& progress = nullptr);
};
