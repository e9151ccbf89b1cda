#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QList>
#include <QStringList>
#include <QUndoStack>
#include <memory>

#include "export/SheetExport.h"
#include "sheet/Model.h"
#include "sheet/SheetState.h"
#include "sheet/MissingGlyphs.h"
#include "sheet/SpillCheck.h"
#include "window/Dialogs.h"

class IdleJob;
class PreviewStrip;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TextView;

namespace Ui {
class Document;
}

// One font-sheet document and its window. The document owns its Model, the
// only copy of its settings, its undo stack, the spill results and the
// export; the sheet view only draws them and reports gestures. Every change
// to the settings (a control, a nudge, Revert aside) is one SettingCommand
// on the document's undo stack, and the commands change the model only
// through restore, which refills the controls and redraws: the drawing, the
// controls, the modified marker (the stack's clean state) and undo cannot
// drift apart. A field commits only text the user edited. Closing the
// window, and so quitting, passes through maybeSave. The window deletes
// itself when closed, so documents are made with new.
//
// The settings stand in Document.ui, in a scrolling column of foldable
// groups: fontGroup, charactersGroup, sheetGroup, offsetGroup and lookGroup,
// each with its rows in the form NAMEGroupForm. A new setting takes a row
// there, a tooltip and a mnemonic of its own, and, if it is a number, a
// NumberBox with a line in the tables of Document.cpp.
class Document : public QMainWindow {
  Q_OBJECT

 public:
  // A document with the default settings, untitled or named after the file
  // it is about to read (see open).
  explicit Document(const QString& filePath = QString());
  ~Document() override;

  // Opens `path` in a new window, or raises the window that has it open.
  // Returns nullptr, after reporting why, when the file cannot be read or
  // holds no font-sheet settings.
  static Document* open(const QString& path);

  const Model& model() const { return model_; }
  TextView* textView() const;
  QUndoStack* undoStack() { return &undoStack_; }
  // The file the document is saved in; empty while untitled.
  QString filePath() const { return filePath_; }
  bool defaultSpacingOn() const { return defaultSpacingOn_; }
  // The glyphs whose ink crosses their cell's edges, as of the last check:
  // every change of the sheet asks for one, made when the window is idle
  // (IdleJob), so that a burst of changes costs one check.
  const QList<SpillCheck::Spill>& spills() const { return spills_; }
  // The cells whose characters the font lacks, as of the same check.
  const QList<MissingGlyphs::Cell>& missing() const { return missing_; }
  // Whether a check of the sheet has been asked for and not made yet.
  bool isChecking() const;
  // Whether an export is being written (it lets events through for its
  // progress and Cancel button).
  bool isExporting() const { return exporting_; }

  // Reads the document's file into the model, refills every control and
  // starts a new undo history. False, after reporting why, when the file
  // cannot be read; the document is then as it was.
  bool syncToFile();
  // Decides the default spacing from the model's distances, then refills
  // every control from the model.
  void syncView();
  void redraw();
  // Moves every glyph by (dx, dy) sheet pixels. Nudges of one gesture (see
  // newGesture) make one undo step.
  void nudge(double dx, double dy, int gesture = 0);
  // A number for a new gesture, unique within the document.
  int newGesture() { return ++lastGesture_; }

  // Sets the settings to `state`, refills the controls and redraws. Only
  // the undo commands call it.
  void restore(const SheetState& state);

  // Commits a value typed into the focused field but not yet confirmed
  // with Return, so that saving, exporting or closing sees what the user
  // sees. A field whose text was not edited commits nothing.
  void commitTypedValue();

  // Asks whether to save unsaved changes. False when the user cancels or
  // the save fails; the caller must then not discard the document.
  bool maybeSave();

 public slots:
  void newDocument();
  void openDocument();
  // Asks first when the file has changed on disk since it was opened or
  // saved (another program wrote it): overwrite it, or cancel and keep the
  // window as it is.
  bool save();
  bool saveAs();
  // Reads the file again, after asking when there are unsaved changes.
  void revert();
  // Asks for a PNG file name (proposing the document's name with ".png" in
  // the folder of its last export, or beside the document, or
  // "untitled.png"; adding ".png" to a name without extension) and which
  // descriptions to write beside it (the choice is remembered in the
  // settings), asks once before replacing any of those files, and writes
  // them all or none, showing progress with a Cancel button. A failure is
  // reported; nothing else changes. The export dialog also shows the
  // export settings (see exportSettings), which it changes as the user
  // leaves them.
  void exportSheet();
  // Asks for the document's export settings: the descriptions and the
  // BMFont form, white glyphs, "Export on save" (remembered for the
  // document in the editor's settings, beside its last export) and whole
  // pixels (a setting of the sheet, one undoable step).
  void exportSettings();
  // The export settings in effect.
  const Dialogs::ExportChoice& exportChoice() const { return exportChoice_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // When the window becomes active and its file has changed on disk, offers
  // to read it again (once for each change).
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The tables of number fields and the settings they edit (Document.cpp).
  struct IntField;
  struct FloatField;

 private:
  // Document.cpp: the controls and the edits they make.
  void arrangeControls();
  void connectControls();
  void fillControls();
  void fillFontList();
  void selectFont();
  void showFontUsed();
  void showCharacterCount();
  void setDistanceFieldsEditable(bool editable);
  void connectView();
  // Document_characters.cpp: character sets, the fitted grid, repeated
  // characters and the font file.
  void createCharacterControls();
  // Appends the characters of `set` that the text lacks, as one step named
  // `what`, and names those the typeface lacks.
  void addCharacters(const QList<char32_t>& set, const QString& what);
  void addRanges();
  void addFromFiles(bool folder);
  void fitGrid();
  void chooseFontFile();
  void setFontFile(const QString& file);
  // The model with its font file named from `folder`, where it is about to
  // be saved, so that it still names the same file.
  Model fontFileNamedFrom(const QString& folder) const;
  void showFontFile();
  void showDuplicates();
  // Document_export.cpp
  QString proposedExportPath() const;
  void applyExportChoice(const Dialogs::ExportChoice& choice);
  // Writes `files` all or none, with a progress dialog when asked; reports
  // a failure. Shows the summary of the export (showExportSummary).
  bool writeExport(const SheetExport::Files& files, bool progress);
  // With "Export on save" on, writes the last export's files again.
  void exportAgain();
  void loadExportSettings();
  void storeExportSettings() const;
  // Shows, until dismissed, the files written and what the sheet and the
  // descriptions leave out or their readers warn of.
  void showExportSummary(const Model& sheet, const QStringList& written,
                         const QStringList& readerNotes);
  SheetState state() const { return {model_, defaultSpacingOn_}; }
  // The one way an edit reaches the model: an undoable step from the
  // current state to `next`, or, when nothing differs, the controls shown
  // again as the model holds them.
  void change(const QString& what, const SheetState& next, int gesture = 0);
  void intFieldEdited(const IntField& field, double value);
  void floatFieldEdited(const FloatField& field, double value);
  void fontNameChanged(const QString& name);
  void fontSizeChanged(int size, int gesture);
  void colorChanged(qel::ColorProperty Model::*setting, const QColor& color, const QString& what);
  void bottomUp(bool on);
  void antialias(bool on);
  void wholePixels(bool on);
  void renderMode(bool distanceField);
  void stringChanged();
  void useDefaultSpacing(bool on);

  // Document_window.cpp: menus, status bar, zoom, size on the screen.
  void createActions();
  // Document_help.cpp
  void createHelpMenu();
  QString shortcutsText() const;
  QString usageText() const;
  void createStatusBar();
  void fillRecentMenu();
  void placeOnScreen();
  void showPointer(QPointF sheetPoint);
  void checkSpills();
  QString spillHint() const;
  void placeApartFromOthers();
  void zoomToFit();
  // Zooms keeping the sheet point under `anchor` (viewport coordinates of
  // the sheet's scroll area) in its place; without one, about the pointer
  // when it is over the sheet, else about the middle.
  void zoomAbout(double zoom);
  void zoomAbout(double zoom, QPoint anchor);
  // The status bar's point, cell and character follow the pointer when the
  // sheet moves under it.
  void showPointerAtCursor();

  // Document_file.cpp: the file life.
  // What tells a file changed by another program: its time and size.
  struct DiskStamp {
    QDateTime modified;
    qint64 size = -1;
    bool operator==(const DiskStamp&) const = default;
  };
  static DiskStamp stampOf(const QString& path);
  bool changedOnDisk() const;
  void offerToReload();
  bool writeTo(const QString& path);
  void setFilePath(const QString& path);
  QString shownName() const;

  std::unique_ptr<Ui::Document> ui_;
  Model model_;
  QUndoStack undoStack_;
  // The platform's font families, taken once when the document is made.
  QStringList fontNameArray_;
  QString filePath_;
  // The file as it was read or written last, and the change last offered
  // for reading again.
  DiskStamp diskStamp_;
  DiskStamp offeredStamp_;
  bool offering_ = false;
  // Where this document was last exported to; empty before its first export.
  QString lastExportFolder_;
  // The PNG of the last export, what "Export on save" writes again.
  QString lastExportPng_;
  Dialogs::ExportChoice exportChoice_;
  int untitledNumber_ = 0;
  bool defaultSpacingOn_ = true;
  int lastGesture_ = 0;
  int sliderGesture_ = 0;
  int viewGesture_ = 0;
  bool exporting_ = false;
  QAction* revertAction_ = nullptr;
  QAction* exportAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QLabel* pointerLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QLabel* spillLabel_ = nullptr;
  QLabel* missingLabel_ = nullptr;
  QLabel* keyboardLabel_ = nullptr;
  QLabel* duplicatesLabel_ = nullptr;
  QLabel* fontFileLabel_ = nullptr;
  QToolButton* clearFontFileButton_ = nullptr;
  QLineEdit* rangesField_ = nullptr;
  QAction* powersOfTwoAction_ = nullptr;
  QAction* keepImageSizeAction_ = nullptr;
  QList<SpillCheck::Spill> spills_;
  GlyphInkCache inkCache_;  // keeps the spill check after a nudge from drawing
  QList<MissingGlyphs::Cell> missing_;
  IdleJob* spillCheck_ = nullptr;
};
