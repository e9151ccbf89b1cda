#pragma once

#include <QString>

class Model;
class QSaveFile;

// Reads and writes a font-sheet document: the model's description text,
// nothing before or after it. Failures are returned, never fatal, so that a
// bad file cannot take the editor and its other documents down with it.
class ModelFile {
 public:
  // Gives the file's text to model.deserialize, which reads it up to its
  // first zero byte. Keys the file lacks keep the model's values. On failure
  // the model is untouched, false is returned and `error` says why. A file
  // in which none of the model's settings is found (a picture, any other
  // text) is refused too: it is no font sheet, a window must not take it
  // for one and later save over it, and a build must not pass it. So is a
  // text with a syntax fault (a missing comma, a bracket never closed),
  // named by its line and column: read, it would lose the settings around
  // the fault. So is a value of the wrong sort for one of the optional
  // settings (see Model::wrongSort), a pipe, a device, a folder, and a file
  // larger than kLargest. The model's documentFolder becomes the file's
  // folder.
  static bool read(Model& model, const QString& path, QString* error);
  // Far more than a document of the largest text a sheet takes.
  static constexpr qint64 kLargest = qint64(16) << 20;

  // Replaces the file with exactly model.serialize(""), atomically: on
  // failure (a full disk included) the old file stays byte for byte, false
  // is returned and `error` gives the system's reason.
  static bool write(const Model& model, const QString& path, QString* error);
  // The same through `file`, not yet open, which names the file to replace.
  static bool write(const Model& model, QSaveFile& file, QString* error);
};
