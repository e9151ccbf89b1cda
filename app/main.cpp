// The editor's entry: opens a window per document named on the command line
// (an untitled one when none opens), or, with --export, writes a document's
// sheet (without one, the default sheet) as PNG, and with --font and --fnt its
// descriptions (the BMFont one in the form of --fnt-format), or, with --check,
// lists the glyphs that spill out of their cells, without any window or
// display; --characters-from and --fit-grid change the sheet first.
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "window/Document.h"
#include "sheet/CharacterScan.h"
#include "sheet/CharacterSet.h"
#include "sheet/FontFile.h"
#include "sheet/GridFit.h"
#include "sheet/GlyphEffects.h"
#include "sheet/Model.h"
#include "sheet/ModelFile.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SheetPainter.h"
#include "export/SheetExport.h"
#include "export/SheetFont.h"
#include "sheet/SpillCheck.h"
#include "qel/core/Stop.h"

namespace {

struct Options {
  QCommandLineOption exportSheet{
      QStringLiteral("export"),
      QObject::tr("Write the sheet of DOCUMENT (without one: the default sheet of a new "
                  "document) as a PNG image to <OUT> (\".png\" is added to a name without "
                  "extension) and quit; needs no display."),
      QStringLiteral("OUT")};
  QCommandLineOption font{
      QStringLiteral("font"),
      QObject::tr("With --export: also write the engine font description of the sheet to "
                  "<OUT>; the font is named after the file."),
      QStringLiteral("OUT")};
  QCommandLineOption fnt{QStringLiteral("fnt"),
                         QObject::tr("With --export: also write the BMFont description of the "
                                     "sheet to <OUT>, in the form of --fnt-format."),
                         QStringLiteral("OUT")};
  QCommandLineOption fntFormat{
      QStringLiteral("fnt-format"),
      QObject::tr("With --fnt: the BMFont form, text (the default; most engines), xml (Phaser, "
                  "PixiJS), binary (Godot, cocos2d-x, MonoGame.Extended) or json (three.js, "
                  "A-Frame; exact advances)."),
      QStringLiteral("FORM"), QStringLiteral("text")};
  QCommandLineOption whiteGlyphs{
      QStringLiteral("white-glyphs"),
      QObject::tr("With --export: draw the glyphs white at the text colour's opacity, for a "
                  "game to tint (a Text's colour, another engine's tint).")};
  QCommandLineOption charactersFrom{
      QStringLiteral("characters-from"),
      QObject::tr("With --export or --check: make the text the characters that <PATH> uses, "
                  "once each, in code-point order: a file, or every file of a folder and its "
                  "subfolders (hidden ones left out); give it again for more. A file that is "
                  "not UTF-8 is named and gives nothing."),
      QStringLiteral("PATH")};
  QCommandLineOption fitGrid{
      QStringLiteral("fit-grid"),
      QObject::tr("With --export or --check: choose the columns, rows, image size and spacing "
                  "that hold the text at the font size without a glyph spilling out of its "
                  "cell.")};
  QCommandLineOption powersOfTwo{
      QStringLiteral("powers-of-two"),
      QObject::tr("With --fit-grid: image sides that are powers of two.")};
  QCommandLineOption check{
      QStringLiteral("check"),
      QObject::tr("List the glyphs of DOCUMENT whose ink crosses the edges of their cells, one "
                  "per line, and quit with status 1 when there are any; needs no display.")};
};

void describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(
      QObject::tr("Lays out font sheets: the characters of a text drawn one per cell of a grid."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({options.exportSheet, options.font, options.fnt, options.fntFormat,
                     options.whiteGlyphs, options.charactersFrom, options.fitGrid,
                     options.powersOfTwo, options.check});
  parser.addPositionalArgument(
      QStringLiteral("DOCUMENT"),
      QObject::tr("Font sheets to open (with --export or --check: the one to export or check)."),
      QStringLiteral("[DOCUMENT...]"));
}

// Reads the one document named; false, after saying why, when it cannot.
bool readDocument(Model& model, const QString& document) {
  QString error;
  // What the window would not open as a document (a picture, any other
  // text) must not pass a build either.
  if (ModelFile::read(model, document, &error)) return true;
  std::fprintf(stderr, "fontsheet: cannot read the font sheet %s: %s\n", qUtf8Printable(document),
               qUtf8Printable(error));
  return false;
}

// Reads the document (none: the default sheet) and applies the options that
// change its sheet before it is exported or checked: its font file, the
// characters of the files named, the fitted grid. False, after saying why,
// when it cannot.
bool readSheet(Model& model, const QString& document, const QCommandLineParser& parser,
               const Options& options) {
  if (!document.isEmpty() && !readDocument(model, document)) return false;
  if (const FontFile::Face file = FontFile::face(model); !file.error.isEmpty()) {
    qel::warn("%s; drawn with the installed font \"%s\" instead\n", qUtf8Printable(file.error),
              model.fontName.value.c_str());
  }
  if (parser.isSet(options.charactersFrom)) {
    const CharacterScan::Result scan = CharacterScan::scan(parser.values(options.charactersFrom));
    for (const QString& skipped : scan.skipped) qel::warn("%s\n", qUtf8Printable(skipped));
    if (!scan.capped.isEmpty()) qel::warn("%s\n", qUtf8Printable(scan.capped));
    model.text = CharacterSet::added(QString(), scan.characters).toStdString();
    const QList<char32_t> lacking = SheetCharacters::lacking(model);
    if (!lacking.isEmpty()) {
      QStringList names;
      for (char32_t c : lacking) names << CharacterSet::name(c);
      qel::warn("%s lacks %lld of the %lld characters (another font's glyph, or none, is drawn): "
                "%s\n",
                qUtf8Printable(QFontInfo(SheetPainter::font(model)).family()),
                static_cast<long long>(lacking.size()),
                static_cast<long long>(scan.characters.size()),
                qUtf8Printable(names.join(QStringLiteral(", "))));
    }
  }
  if (parser.isSet(options.fitGrid)) {
    GridFit::Options fitting;
    fitting.powersOfTwo = parser.isSet(options.powersOfTwo);
    const GridFit::Result fit = GridFit::fit(model, fitting);
    if (!fit.fits) {
      std::fprintf(stderr, "fontsheet: %s: cannot fit the grid: %s\n",
                   document.isEmpty() ? "the default sheet" : qUtf8Printable(document),
                   qUtf8Printable(fit.error));
      return false;
    }
    model = fit.state.model;
  }
  return true;
}

// Settings that are used otherwise than the user may expect, such as
// anti-aliasing off on a distance-field sheet.
void warnOfLook(const Model& model) {
  for (const QString& note : GlyphEffects::notes(model)) qel::warn("%s\n", qUtf8Printable(note));
}

// Writes the files of the export, all or none; a failure is a message on
// standard error and exit status 1.
int exportHeadless(const QCommandLineParser& parser, const Options& options) {
  const QStringList documents = parser.positionalArguments();
  if (documents.size() > 1) {
    std::fprintf(stderr,
                 "fontsheet: usage: fontsheet --export OUT.png [--font OUT] [--fnt OUT "
                 "[--fnt-format text|xml|binary|json]] [--white-glyphs] [--characters-from PATH]... "
                 "[--fit-grid [--powers-of-two]] [DOCUMENT]\n");
    return 2;
  }
  // A form without a file to write it to would be dropped without a word.
  if (parser.isSet(options.fntFormat) && !parser.isSet(options.fnt)) {
    std::fprintf(stderr, "fontsheet: --fnt-format goes with --fnt, which names the file\n");
    return 2;
  }
  BmFont::Form form = BmFont::Form::Text;
  if (!BmFont::fromName(parser.value(options.fntFormat), &form)) {
    std::fprintf(stderr,
                 "fontsheet: --fnt-format %s: the BMFont forms are text, xml, binary and json\n",
                 qUtf8Printable(parser.value(options.fntFormat)));
    return 2;
  }
  // The window's export adds the extension the same way.
  const QString out = parser.value(options.exportSheet);
  const SheetExport::Files files{
      QFileInfo(out).suffix().isEmpty() ? out + QStringLiteral(".png") : out,
      parser.value(options.font), parser.value(options.fnt), form,
      parser.isSet(options.whiteGlyphs)};
  // Without a document, the sheet that a new window shows.
  Model model;
  if (!readSheet(model, documents.value(0), parser, options)) return 1;
  QString error;
  QStringList fntNotes;
  if (!SheetExport::write(model, files, &error, nullptr, &fntNotes)) {
    std::fprintf(stderr, "fontsheet: cannot export the sheet: %s\n", qUtf8Printable(error));
    return 1;
  }
  warnOfLook(model);
  // A game that cuts the sheet at its grid cuts these glyphs.
  for (const SpillCheck::Spill& spill : SpillCheck::check(model)) {
    qel::warn("%s spills out of its cell\n", qUtf8Printable(SpillCheck::describe(spill)));
  }
  if (files.paths().size() > 1) {
    for (const QString& note : SheetExport::notes(model) + fntNotes)
      qel::warn("%s\n", qUtf8Printable(note));
  }
  return 0;
}

// One line per spilling glyph on standard output, so that a build can
// refuse a sheet whose glyphs a game would cut.
int checkHeadless(const QCommandLineParser& parser, const Options& options) {
  const QStringList documents = parser.positionalArguments();
  if (documents.size() != 1) {
    std::fprintf(stderr,
                 "fontsheet: usage: fontsheet --check [--characters-from PATH]... "
                 "[--fit-grid [--powers-of-two]] DOCUMENT\n");
    return 2;
  }
  const QString& document = documents.first();
  Model model;
  if (!readSheet(model, document, parser, options)) return 1;
  if (const QString none = SheetFont::noGlyphs(model); !none.isEmpty()) {
    std::fprintf(stderr, "fontsheet: %s: nothing to check: %s\n", qUtf8Printable(document),
                 qUtf8Printable(none));
    return 1;
  }
  if (const QString problem = GlyphEffects::problem(model); !problem.isEmpty()) {
    std::fprintf(stderr, "fontsheet: %s: %s\n", qUtf8Printable(document), qUtf8Printable(problem));
    return 1;
  }
  warnOfLook(model);
  const QList<SpillCheck::Spill> spills = SpillCheck::check(model);
  for (const SpillCheck::Spill& spill : spills)
    std::printf("%s\n", qUtf8Printable(SpillCheck::describe(spill)));
  if (!spills.isEmpty()) {
    std::fprintf(stderr, "fontsheet: %s: %lld glyph(s) spill out of their cells\n",
                 qUtf8Printable(document), static_cast<long long>(spills.size()));
    return 1;
  }
  std::printf("%s: every glyph fits its cell\n", qUtf8Printable(document));
  return 0;
}

// Without a session (a build machine, CI, a container) Qt warns on every run
// that no runtime directory is set, then takes this same one: naming it first
// keeps the command line's standard error for what went wrong.
void nameRuntimeDirectory() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const passwd* user = getpwuid(geteuid());
  const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
  qputenv("XDG_RUNTIME_DIR",
          QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + name));
}

}  // namespace

int main(int argc, char** argv) {
  // Also names the settings file: ~/.config/fontsheet/fontsheet.conf.
  QCoreApplication::setOrganizationName(QStringLiteral("fontsheet"));
  QCoreApplication::setApplicationName(QStringLiteral("fontsheet"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  QCommandLineParser parser;
  const Options options;
  describe(parser, options);

  // Only the windows need a display: a first look at the options, before
  // any application exists, decides which kind to make.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  parser.parse(arguments);
  const bool windows = !parser.isSet(options.exportSheet) && !parser.isSet(options.font) &&
                       !parser.isSet(options.fnt) && !parser.isSet(options.fntFormat) &&
                       !parser.isSet(options.whiteGlyphs) && !parser.isSet(options.check) &&
                       !parser.isSet(options.charactersFrom) && !parser.isSet(options.fitGrid) &&
                       !parser.isSet(QStringLiteral("help")) &&
                       !parser.isSet(QStringLiteral("version"));
  nameRuntimeDirectory();
  std::unique_ptr<QGuiApplication> app;
  if (windows) {
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Now with Qt's own options (such as -platform) taken out; prints help,
  // the version or an error and exits where asked.
  parser.process(*app);
  if (parser.isSet(options.exportSheet) && parser.isSet(options.check)) {
    std::fprintf(stderr, "fontsheet: --export and --check are used one at a time\n");
    return 2;
  }
  if (parser.isSet(options.check)) return checkHeadless(parser, options);
  if (parser.isSet(options.exportSheet)) return exportHeadless(parser, options);
  if (parser.isSet(options.font) || parser.isSet(options.fnt) ||
      parser.isSet(options.fntFormat) || parser.isSet(options.whiteGlyphs)) {
    std::fprintf(stderr,
                 "fontsheet: --font, --fnt, --fnt-format and --white-glyphs go with --export\n");
    return 2;
  }
  if (parser.isSet(options.charactersFrom) || parser.isSet(options.fitGrid)) {
    std::fprintf(stderr, "fontsheet: --characters-from and --fit-grid go with --export or "
                         "--check\n");
    return 2;
  }

  int opened = 0;
  for (const QString& path : parser.positionalArguments()) {
    if (Document::open(path)) ++opened;
  }
  if (opened == 0) (new Document)->show();
  return QApplication::exec();
}
