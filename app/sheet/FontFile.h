#pragma once

#include <QString>

class Model;

// The typeface file a document names beside itself ("fontFile"), made one
// of Qt's application fonts so that the sheet is drawn with it, and its
// layout and kerning taken from the same file (see SheetPainter::face). A
// file is loaded once for the life of the program, and again when it has
// changed on disk. Safe to use from any thread.
class FontFile {
 public:
  struct Face {
    QString path;       // the file, absolute
    QString family;     // its family as Qt knows it; empty when not loaded
    QString styleName;  // its first face's style ("Bold", "Book", ...)
    QString error;      // why it is not loaded, naming the file
    bool loaded() const { return !family.isEmpty(); }
  };

  // The file named by the model's fontFile, relative to its documentFolder
  // (the working folder for an untitled document); empty without fontFile.
  static QString path(const Model& model);

  // The model's font file, loaded, or why not (missing, unreadable, not a
  // font Qt reads). A model without fontFile gives an empty Face with no
  // error: the sheet is drawn with the installed family of fontName.
  static Face face(const Model& model);

  // The model's fontFile as written relative to `folder`, so that a
  // document saved elsewhere still names the same file.
  static QString relativeTo(const Model& model, const QString& folder);
};
