// The editor's entry: opens a window per document named on the command line
// (an untitled one when none opens), or, with --export, writes a document's
// sheet as PNG without any window or display.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "Document.h"
#include "Model.h"
#include "ModelFile.h"
#include "SheetPainter.h"

namespace {

int exportHeadless(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontsheet --export OUT.png DOCUMENT\n");
    return 2;
  }
  // Fonts and painting need a GUI application, but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[2]);
  const QString document = QString::fromLocal8Bit(argv[3]);
  Model model;
  QString error;
  if (!ModelFile::read(model, document, &error)) {
    std::fprintf(stderr, "fontsheet: cannot read the font sheet %s: %s\n", argv[3],
                 qUtf8Printable(error));
    return 1;
  }
  if (!SheetPainter::exportPng(model, out, &error)) {
    std::fprintf(stderr, "fontsheet: cannot write %s: %s\n", argv[2], qUtf8Printable(error));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--export") == 0) return exportHeadless(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("fontsheet"));
  int opened = 0;
  for (const QString& path : QApplication::arguments().mid(1)) {
    if (Document::open(path)) ++opened;
  }
  if (opened == 0) (new Document)->show();
  return QApplication::exec();
}
