/*
 * Runs the fontsheet executable as a process of its own and checks its exit code, its two output
 * streams and the files it leaves. Typically a test writes a document with ModelFile, passes it to
 * the command through fontsheet() and compares the result with what SheetPainter, GridFit or
 * SpillCheck gives in this process for the same settings. Exit code 0 stands for success, 1 for a
 * document, file or sheet that is refused, 2 for options that do not go together. Errors are
 * expected on standard error, warnings and listings on standard output. Tests that need files make
 * them in temporary folders.
 */
#include "CommandTest.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "sheet/GridFit.h"
#include "sheet/Model.h"
#include "sheet/ModelFile.h"
#include "sheet/SheetPainter.h"
#include "sheet/SpillCheck.h"

namespace {

// What one run left behind. An exit code of -1 stands for a run that crashed or had to be stopped,
// which no test here expects, so it fails whatever code the test compares it with.
struct Run {
  int exitCode;
  QString errors;
  QString output;
};

// Runs the command with no display and no platform chosen.
Run fontsheet(const QStringList& arguments, const QString& workingDirectory = QString(),
              int milliseconds = 60000) {
  QProcess process;
  // Without a folder the command inherits the one the tests run in.
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  // A copy of this process's environment: removing names from it leaves the tests' own display
  // settings alone.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // As on a build machine: no session, so no runtime directory either.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
    environment.remove(name);
  }
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(FONTSHEET_EXE), arguments);
  // A command that hangs has to fail its test, not block the whole run. The second wait lets the
  // killed process end before the QProcess is destroyed.
  if (!process.waitForFinished(milliseconds)) {
    process.kill();
    process.waitForFinished();
    return {-1, QStringLiteral("still running after %1 ms").arg(milliseconds), QString()};
  }
  // The exit code means something only after a normal exit, so a crash becomes -1 and cannot pass
  // for an expected failure with code 1.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError()),
          QString::fromUtf8(process.readAllStandardOutput())};
}

}  // namespace

void CommandTest::exportsWithoutDisplay() {
  QTemporaryDir dir;
  Model model;
  // A width and a column count other than the defaults: a command that ignored the document would
  // write the default sheet, 1024 x 512, and fail the size check.
  model.imageWidth = 256;
  model.numberOfColumns = 4;
  QString error;
  QVERIFY(ModelFile::write(model, dir.filePath("doc.fontsheet"), &error));
  const Run run = fontsheet({"--export", dir.filePath("out.png"), dir.filePath("doc.fontsheet")});
  QCOMPARE(run.exitCode, 0);
  // The command says nothing on standard error when all went well, so a build log stays quiet.
  QCOMPARE(run.errors, QString());
  // The same pixels as the drawing in this process.
  QImage written(dir.filePath("out.png"));
  QCOMPARE(written.size(), QSize(256, 512));
  // QImage compares images of different formats as unequal, and a PNG need not load in the format
  // the painter draws in, so it is converted first.
  QCOMPARE(written.convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(model));
}

// What scripts/editor does on a machine without a display.
void CommandTest::exportsTheDefaultSheetWithoutADocument() {
  QTemporaryDir dir;
  const Run run = fontsheet({"--export", dir.filePath("default.png")});
  QCOMPARE(run.exitCode, 0);
  QCOMPARE(run.errors, QString());
  // Without a document the command draws a default-constructed Model, and no file has to exist for
  // that.
  QCOMPARE(QImage(dir.filePath("default.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(Model()));
}

void CommandTest::exportAddsPngToANameWithoutExtension() {
  QTemporaryDir dir;
  QString error;
  QVERIFY(ModelFile::write(Model(), dir.filePath("doc.fontsheet"), &error));
  // Only a name without any extension gets .png: "sheet" becomes "sheet.png", while "sheet.data"
  // keeps its name.
  for (const char* name : {"sheet", "sheet.data"}) {
    const Run run = fontsheet({"--export", dir.filePath(name), dir.filePath("doc.fontsheet")});
    QCOMPARE(run.exitCode, 0);
  }
  QCOMPARE(QImage(dir.filePath("sheet.png")).size(), QSize(1024, 512));
  // The format is named because the extension does not tell it: the contents are a PNG all the
  // same.
  QCOMPARE(QImage(dir.filePath("sheet.data"), "png").size(), QSize(1024, 512));
  // The name as given must not be left behind beside the one with .png.
  QVERIFY(!QFile::exists(dir.filePath("sheet")));
}

void CommandTest::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("help") << "--help" << QStringList{"--export", "--version", "DOCUMENT"};
  QTest::newRow("short help") << "-h" << QStringList{"--export"};
  QTest::newRow("version") << "--version" << QStringList{"fontsheet 1.0"};
}

void CommandTest::helpAndVersionNeedNoDisplay() {
  QFETCH(QString, option);
  QFETCH(QStringList, shown);
  const Run run = fontsheet({option});
  QCOMPARE(run.exitCode, 0);
  // Looked for on standard output, where a user can pipe the help; each fragment has to be there,
  // the rest of the wording is free.
  for (const QString& text : shown) QVERIFY2(run.output.contains(text), qPrintable(run.output));
}

// The arguments name files that the test creates for every row. The message is a fragment looked
// for on standard error. Code 1 goes with a file or setting that is refused, code 2 with a command
// line that makes no sense, whatever the files hold.
void CommandTest::failuresExitNonZero_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  QTest::newRow("missing document") << QStringList{"--export", "out.png", "absent.fontsheet"} << 1
                                    << "cannot read the font sheet";
  QTest::newRow("unwritable png") << QStringList{"--export", "missing/out.png", "doc.fontsheet"}
                                  << 1 << "cannot write";
  QTest::newRow("two documents") << QStringList{"--export", "out.png", "doc.fontsheet",
                                                "doc.fontsheet"}
                                 << 2 << "usage:";
  // What the window would not open is no document here either.
  QTest::newRow("export a picture") << QStringList{"--export", "out.png", "picture.png"} << 1
                                    << "no font-sheet settings found";
  QTest::newRow("check a picture") << QStringList{"--check", "picture.png"} << 1
                                   << "no font-sheet settings found";
  // Its number of rows is 0, so there is nothing a glyph could spill out of, and a check that
  // passed would say nothing.
  QTest::newRow("check a grid without cells") << QStringList{"--check", "nocells.fontsheet"} << 1
                                              << "has no cells";
  QTest::newRow("check an empty text") << QStringList{"--check", "notext.fontsheet"} << 1
                                       << "text is empty";
  // Its cells have no width, so every glyph seemed to cross their right edge.
  QTest::newRow("check an image of negative width")
      << QStringList{"--check", "negative.fontsheet"} << 1 << "nothing to check: the image of -512";
  // The form alone would be dropped and a PNG written as if all were well.
  QTest::newRow("a BMFont form without a file")
      << QStringList{"--export", "out.png", "--fnt-format", "xml", "doc.fontsheet"} << 2
      << "--fnt-format goes with --fnt";
  QTest::newRow("check a document with a missing comma")
      << QStringList{"--check", "broken.fontsheet"} << 1 << "line 2, column 3: missing ','";
  QTest::newRow("a description onto a folder")
      << QStringList{"--export", "out.png", "--font", "folder.d", "doc.fontsheet"} << 1
      << "folder.d: it is a folder";
  // A pipe waits for a writer for ever, /dev/zero never ends.
  QTest::newRow("check a pipe") << QStringList{"--check", "pipe.fontsheet"} << 1
                                << "pipe.fontsheet: it is not a regular file";
  // The path has no dot, so the test leaves it as it stands and does not move it into its
  // temporary folder.
  QTest::newRow("export a device") << QStringList{"--export", "out.png", "/dev/zero"} << 1
                                   << "/dev/zero: it is not a regular file";
  // 20 << 20 is 20971520 bytes. The size alone has to be enough for the refusal, before any
  // contents are looked at.
  QTest::newRow("a document of 20 MB") << QStringList{"--check", "huge.fontsheet"} << 1
                                       << "it is 20971520 bytes, more than any font sheet";
  // Read, each would become 0, "" or a colour half replaced, silently.
  // clang-format off
  QTest::newRow("a blur in quotes")     << QStringList{"--export", "out.png", "blur.fontsheet"}   << 1 << "shadowBlur is \"3\", not a number";
  // The value is quoted as the document spells it, so its author can find it; a number with an
  // exponent is not taken.
  QTest::newRow("an exponent")          << QStringList{"--export", "out.png", "exp.fontsheet"}    << 1 << "distanceField is 1e3, not a number";
  QTest::newRow("nan")                  << QStringList{"--check", "nan.fontsheet"}                 << 1 << "outlineWidth is nan, not a number";
  QTest::newRow("a flag as a word")     << QStringList{"--check", "flag.fontsheet"}                << 1 << "wholePixels is true, not a number";
  QTest::newRow("a colour of one")      << QStringList{"--check", "color.fontsheet"}               << 1 << "outlineColor is [1], not a list of 4 numbers";
  QTest::newRow("an offset of texts")   << QStringList{"--check", "offset.fontsheet"}              << 1 << "shadowOffset is [\"2\", \"3\"], not a list of 2 numbers";
  QTest::newRow("a font file as a list") << QStringList{"--check", "file.fontsheet"}               << 1 << "fontFile is [ \"a.ttf\" ], not a quoted text";
  // clang-format on
  QTest::newRow("a name of 300 bytes")
      << QStringList{"--export", QString(296, QLatin1Char('x')) + ".png", "doc.fontsheet"} << 1
      << "its name is too long: the file written first beside it adds 12 bytes to it, and the "
         "system takes names of 255 bytes at most";
  // The folder "texts" is never created: the combination of options is refused, with code 2.
  QTest::newRow("characters without export")
      << QStringList{"--characters-from", "texts", "doc.fontsheet"} << 2
      << "go with --export or --check";
}

void CommandTest::failuresExitNonZero() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  QTemporaryDir dir;
  QString error;
  QVERIFY(ModelFile::write(Model(), dir.filePath("doc.fontsheet"), &error));
  QFile picture(dir.filePath("picture.png"));
  QVERIFY(picture.open(QIODevice::WriteOnly));
  // The length is given because the bytes contain zeros, at the first of which a plain C string
  // would end: 8 bytes of signature, 4 of length and the 4 letters IHDR.
  picture.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  picture.close();
  Model noCells;
  noCells.numberOfRows = 0;
  QVERIFY(ModelFile::write(noCells, dir.filePath("nocells.fontsheet"), &error));
  Model noText;
  noText.text = "";
  QVERIFY(ModelFile::write(noText, dir.filePath("notext.fontsheet"), &error));
  // A folder with an extension, so that the loop over the arguments below takes it for a file name
  // and gives it its full path.
  QVERIFY(QDir(dir.path()).mkdir("folder.d"));
  QFile broken(dir.filePath("broken.fontsheet"));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("{ \"fontSize\" : 24\n  \"text\" : \"AB\" }\n");
  broken.close();
  Model negative;
  negative.imageWidth = -512;
  QVERIFY(ModelFile::write(negative, dir.filePath("negative.fontsheet"), &error));
  // Nothing ever opens the pipe for writing, so a command that opened it for reading would block
  // until the time limit.
  QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.fontsheet")).constData(), 0600), 0);
  QFile huge(dir.filePath("huge.fontsheet"));
  // Setting the size gives the file its length without 20 MB being written for every row.
  QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(20) << 20));
  huge.close();
  const struct { const char* name; const char* entry; } wrongSorts[] = {
      {"blur", "\"shadowBlur\" : \"3\""},
      {"exp", "\"distanceField\" : 1e3"},
      {"nan", "\"outlineWidth\" : nan"},
      {"flag", "\"wholePixels\" : true"},
      {"color", "\"outlineColor\" : [1]"},
      {"offset", "\"shadowOffset\" : [\"2\", \"3\"]"},
      {"file", "\"fontFile\" : [ \"a.ttf\" ]"},
  };
  // Each document is sound apart from one entry, so a refusal can come from that entry alone.
  for (const auto& wrong : wrongSorts) {
    QFile file(dir.filePath(QStringLiteral("%1.fontsheet").arg(QLatin1String(wrong.name))));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("{ \"fontSize\" : 24, ") + wrong.entry + " }\n");
  }
  // The file names, which all have an extension here, unlike options and their values.
  for (QString& argument : arguments) {
    // Gives the names their place in the temporary folder. Options start with a dash; values such
    // as "xml" and "texts" have no dot, and both kinds stay as they are.
    if (!argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('.')))
      argument = dir.filePath(argument);
  }
  // A shorter limit than usual: the rows with a pipe or an endless device fail after 20 seconds if
  // the command ever waits on them.
  const Run run = fontsheet(arguments, QString(), 20000);
  QCOMPARE(run.exitCode, exitCode);
  QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
  // Holds for every row, also where the PNG itself could have been written and only the
  // description beside it failed.
  QVERIFY(!QFile::exists(dir.filePath("out.png")));
}

// A build takes the characters of the game's files, fits the grid to them
// and exports: the same sheet as the window's steps give, with the file
// that gave nothing named.
void CommandTest::charactersFromFilesFitTheGrid() {
  QTemporaryDir dir;
  QString error;
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontSize = 24;
  QVERIFY(ModelFile::write(model, dir.filePath("doc.fontsheet"), &error));
  QDir(dir.path()).mkpath("game/texts");
  QFile text(dir.filePath("game/texts/intro.txt"));
  QVERIFY(text.open(QIODevice::WriteOnly));
  // 14 distinct characters, the space included; the line feed at the end is no glyph and does not
  // count.
  text.write("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, world!\n");
  text.close();
  QFile picture(dir.filePath("game/logo.png"));
  QVERIFY(picture.open(QIODevice::WriteOnly));
  // The first byte cannot start a UTF-8 character, so the scan gives up on this file at byte 0.
  picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
  picture.close();

  const Run run = fontsheet({"--export", dir.filePath("out.png"), "--characters-from",
                             dir.filePath("game"), "--fit-grid", "--powers-of-two",
                             dir.filePath("doc.fontsheet")});
  // A file that gives nothing is a warning on standard output and does not fail the export.
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(run.output.contains(QStringLiteral("WARNING: %1 is not UTF-8 text (byte 0): nothing "
                                              "taken from it")
                                   .arg(dir.filePath("game/logo.png"))),
           qPrintable(run.output));
  // The characters of the files in code-point order, and nothing else: on the command line they
  // take the place of the document's text, where the window adds them to it.
  model.text = std::string(" !,dlorw\xD0\x9F\xD0\xB2\xD0\xB5\xD0\xB8\xD1\x80\xD1\x82");
  // The options are in the order powers of two, keep the image size, and have to match the
  // command's: it was given --powers-of-two only.
  const GridFit::Result fit = GridFit::fit(model, {true, false});
  QVERIFY(fit.fits);
  QCOMPARE(QImage(dir.filePath("out.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(fit.state.model));

  // The document on disk still has its old text and grid. The check passes because it looks at the
  // fitted sheet, not at the saved one.
  const Run check = fontsheet({"--check", "--characters-from", dir.filePath("game"), "--fit-grid",
                               dir.filePath("doc.fontsheet")});
  QCOMPARE(check.exitCode, 0);
  QVERIFY2(check.output.contains("every glyph fits its cell"), qPrintable(check.output));
  // A grid that nothing fits fails the build.
  model.fontSize = 6000;
  // The command replaces the text once more by the 14 characters of the game's files, which is the
  // number the message names.
  QVERIFY(ModelFile::write(model, dir.filePath("huge.fontsheet"), &error));
  const Run huge = fontsheet({"--check", "--characters-from", dir.filePath("game"), "--fit-grid",
                              dir.filePath("huge.fontsheet")});
  QCOMPARE(huge.exitCode, 1);
  QVERIFY2(huge.errors.contains("cannot fit the grid: 14 characters at 6000 pixels"),
           qPrintable(huge.errors));
}

// A pipe named or met in a folder (through a link) would wait for a writer
// for ever, /dev/zero never end: each is named and read no further.
void CommandTest::charactersFromSkipsPipesAndDevices() {
  QTemporaryDir dir;
  QString error;
  QVERIFY(ModelFile::write(Model(), dir.filePath("doc.fontsheet"), &error));
  const QString pipe = dir.filePath("pipe");
  QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QVERIFY(QDir(dir.path()).mkdir("game"));
  // A link to a pipe inside the folder: it has to be recognised by what it leads to, since the
  // link itself looks like any other entry.
  QVERIFY(QFile::link(pipe, dir.filePath("game/pipe.txt")));
  // One pipe and one device by name, one pipe through the folder. The limit of 20 seconds turns a
  // read that never ends into a failure.
  const Run run = fontsheet({"--export", dir.filePath("out.png"), "--characters-from", pipe,
                             "--characters-from", "/dev/zero", "--characters-from",
                             dir.filePath("game"), dir.filePath("doc.fontsheet")},
                            QString(), 20000);
  // Nothing could be read from any of the three, yet the export succeeds.
  QCOMPARE(run.exitCode, 0);
  for (const QString& path : {pipe, QStringLiteral("/dev/zero"), dir.filePath("game/pipe.txt")}) {
    // For the linked pipe the warning gives the path of the link in the folder, which is the one a
    // user would look for.
    QVERIFY2(run.output.contains(
                 QStringLiteral("WARNING: %1 is not a regular file (a device, pipe or socket): "
                                "nothing read")
                     .arg(path)),
             qPrintable(run.output));
  }
}

// A document's font file is found beside the document wherever the build
// runs, and a missing one is named while the sheet falls back to fontName.
void CommandTest::fontFileIsReadBesideTheDocument() {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("fonts");
  QVERIFY(QFile::copy(QStringLiteral(KERN_TABLE_FONT), dir.filePath("fonts/Game.ttf")));
  Model model;
  // The installed font differs from the one in the file, so the two can be told apart in the
  // results below.
  model.fontName = std::string("DejaVu Sans");
  model.fontFile = std::string("fonts/Game.ttf");
  QString error;
  QVERIFY(ModelFile::write(model, dir.filePath("doc.fontsheet"), &error));
  // Run elsewhere: the file is found beside the document, not here.
  const Run run = fontsheet({"--export", dir.filePath("out.png"), "--fnt", dir.filePath("out.fnt"),
                             dir.filePath("doc.fontsheet")},
                            QDir::rootPath());
  QCOMPARE(run.exitCode, 0);
  // No warning, so the font file was found, although the command ran in the root folder.
  QCOMPARE(run.output, QString());
  Model read;
  // Drawn from the document read back, not from `model`: the font's path is relative to the
  // document, and `model` never learned where it was saved.
  QVERIFY(ModelFile::read(read, dir.filePath("doc.fontsheet"), &error));
  QCOMPARE(QImage(dir.filePath("out.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(read));
  QFile fnt(dir.filePath("out.fnt"));
  QVERIFY(fnt.open(QIODevice::ReadOnly));
  // The face is the family name inside the font file. With the fallback it would be the installed
  // font.
  QVERIFY(fnt.readLine().startsWith("info face=\"Kern Table Sans\""));

  // From here on the document names a file that is gone.
  QVERIFY(QFile::remove(dir.filePath("fonts/Game.ttf")));
  const Run missing = fontsheet({"--export", dir.filePath("out.png"), dir.filePath("doc.fontsheet")});
  // A missing font file is a warning, not a failure: the sheet is still written, over the earlier
  // one.
  QCOMPARE(missing.exitCode, 0);
  QVERIFY2(missing.output.contains(QStringLiteral("WARNING: the font file %1 does not exist; drawn "
                                                  "with the installed font \"DejaVu Sans\" instead")
                                       .arg(dir.filePath("fonts/Game.ttf"))),
           qPrintable(missing.output));
  // Without a font file the model draws with fontName, which is just what the fallback must give,
  // pixel for pixel.
  model.fontFile = std::string();
  QCOMPARE(QImage(dir.filePath("out.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(model));
}

void CommandTest::descriptionsAreAllOrNone_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  // The default text, which the rows that are about files rather than characters use.
  const QString ascii = QString::fromStdString(Model().text.value);
  QTest::newRow("all three") << QStringList{"--export", "out.png", "--font",
                                            "out.font", "--fnt",   "out.fnt"}
                             << ascii << 0 << QString();
  QTest::newRow("font only") << QStringList{"--export", "out.png", "--font", "out.font"} << ascii
                             << 0 << QString();
  QTest::newRow("fnt into a missing directory")
      << QStringList{"--export", "out.png", "--font", "out.font", "--fnt", "missing/out.fnt"}
      << ascii << 1 << "cannot write";
  // The PNG could be written in this row; it must be absent all the same, because the description
  // cannot be.
  QTest::newRow("font into a missing directory")
      << QStringList{"--export", "out.png", "--font", "missing/out.font"} << ascii << 1
      << "cannot write";
  QTest::newRow("any text, its characters listed")
      << QStringList{"--export", "out.png", "--font", "out.font", "--fnt", "out.fnt"}
      << QString::fromUtf8("Hello, W\xc3\xb6rld!") << 0 << "";
  // An empty text goes through the document, not the command line, and leaves a description with
  // nothing to describe.
  QTest::newRow("empty text") << QStringList{"--export", "out.png", "--fnt", "out.fnt"} << "" << 1
                              << "text is empty";
  QTest::newRow("without --export")
      << QStringList{"--font", "out.font"} << ascii << 2 << "go with --export";
}

// The files of one export are there together or not at all.
void CommandTest::descriptionsAreAllOrNone() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, text);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  QTemporaryDir dir;
  Model model;
  model.text = text.toStdString();
  QString error;
  QVERIFY(ModelFile::write(model, dir.filePath("doc.fontsheet"), &error));
  QStringList outputs;
  // The arguments come in pairs of an option and its file, so the files are at 1, 3, 5. The
  // document is appended after this loop and so is not counted among the outputs.
  for (qsizetype i = 1; i < arguments.size(); i += 2) {
    arguments[i] = dir.filePath(arguments[i]);
    outputs << arguments[i];
  }
  const Run run = fontsheet(arguments << dir.filePath("doc.fontsheet"));
  QCOMPARE(run.exitCode, exitCode);
  // An empty message means that standard error has to be empty, not that anything may stand there.
  QVERIFY2(message.isEmpty() ? run.errors.isEmpty() : run.errors.contains(message),
           qPrintable(run.errors));
  // One condition for both outcomes: after success each file exists, after a failure none does,
  // including those whose own path was fine.
  for (const QString& output : outputs) QCOMPARE(QFile::exists(output), exitCode == 0);
}

void CommandTest::checkListsSpillsAndFailsOnThem_data() {
  QTest::addColumn<int>("fontSize");  // 0: no document
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("errors");
  QTest::newRow("default sheet") << 40 << 0 << "every glyph fits its cell" << "";
  // The listing goes to standard output and the closing verdict to standard error, so the row has
  // a fragment for each.
  QTest::newRow("font too large") << 120 << 1 << "\"W\" row 4, column 8: right"
                                  << "glyph(s) spill out of their cells";
  QTest::newRow("unreadable") << 0 << 1 << "" << "cannot read the font sheet";
}

void CommandTest::checkListsSpillsAndFailsOnThem() {
  QFETCH(int, fontSize);
  QFETCH(int, exitCode);
  QFETCH(QString, output);
  QFETCH(QString, errors);
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.fontsheet");
  Model model;
  model.fontSize = fontSize;
  QString error;
  // With size 0 nothing is written, and the command is given a path that does not exist.
  if (fontSize) QVERIFY(ModelFile::write(model, path, &error));
  const Run run = fontsheet({"--check", path});
  QCOMPARE(run.exitCode, exitCode);
  QVERIFY2(run.output.contains(output), qPrintable(run.output));
  QVERIFY2(run.errors.contains(errors), qPrintable(run.errors));
  // Leaves out the unreadable document, which also ends with code 1 but has no glyphs to count.
  if (exitCode == 1 && fontSize) {
    // One line per spilling glyph, as the check in this process finds them.
    QCOMPARE(run.output.count(QLatin1Char('\n')), SpillCheck::check(model).size());
  }
}

// The export succeeds, but a build log shows the glyphs a game would cut.
void CommandTest::exportWarnsOfSpills() {
  QTemporaryDir dir;
  Model model;
  model.fontSize = 120;
  QString error;
  QVERIFY(ModelFile::write(model, dir.filePath("doc.fontsheet"), &error));
  const Run run = fontsheet({"--export", dir.filePath("out.png"), dir.filePath("doc.fontsheet")});
  QCOMPARE(run.exitCode, 0);
  QVERIFY(QFile::exists(dir.filePath("out.png")));
  // One warning for each glyph that spills. The same settings make --check fail with code 1.
  QCOMPARE(run.output.count("WARNING: "), SpillCheck::check(model).size());
  QVERIFY2(
      run.output.contains("WARNING: \"W\" row 4, column 8: right, bottom spills out of its cell\n"),
      qPrintable(run.output));
}

void CommandTest::fieldSheetsOnTheCommandLine() {
  QTemporaryDir dir;
  const QString document = dir.filePath("doc.fontsheet");
  const QString png = dir.filePath("out.png");
  Model model;
  // A negative spread can be saved: the document is written without complaint, and it is the
  // command that refuses it.
  model.distanceField = -2;
  QString error;
  QVERIFY(ModelFile::write(model, document, &error));
  // A refused spread: named, nothing written, by both commands.
  Run run = fontsheet({"--export", png, "--font", dir.filePath("out.font"), document});
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.errors.contains("distanceField -2 is negative"), qPrintable(run.errors));
  QVERIFY(!QFile::exists(png));
  // The description is held back together with the picture, as neither fits a sheet that was not
  // drawn.
  QVERIFY(!QFile::exists(dir.filePath("out.font")));
  run = fontsheet({"--check", document});
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.errors.contains("distanceField -2 is negative"), qPrintable(run.errors));

  // Anti-aliasing off: the field is written, and the user told which wins.
  model.distanceField = 4;
  // Two settings that exclude each other. The field wins with a warning, so both commands still
  // end with 0.
  model.antialias = false;
  QVERIFY(ModelFile::write(model, document, &error));
  for (const QStringList& arguments :
       {QStringList{"--export", png, document}, QStringList{"--check", document}}) {
    run = fontsheet(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains("WARNING: Anti-aliasing is off, but the distance field wins"),
             qPrintable(run.output));
  }
  // The same field as this process draws of the same document.
  QVERIFY(ModelFile::read(model, document, &error));
  // The picture comes from the first round of the loop; the check in the second writes none.
  QCOMPARE(QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied),
           SheetPainter::render(model));
}
