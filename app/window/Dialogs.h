#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "export/BmFont.h"

class QWidget;

// Every modal question the editor asks goes through the installed Dialogs,
// so that tests can answer without a person: they install a subclass that
// returns prepared answers. The default answers with the usual Qt dialogs.
class Dialogs {
 public:
  enum class Answer { Save, Discard, Cancel };

  virtual ~Dialogs() = default;

  // The file to open; empty when cancelled.
  virtual QString openFileName(QWidget* parent, const QString& filter);
  // Files to read, under `caption` (one, or several when `several`); empty
  // when cancelled.
  virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& filter,
                                bool several);
  // A folder to read; empty when cancelled.
  virtual QString folder(QWidget* parent, const QString& caption);
  // The file to write, starting from `proposed`; empty when cancelled. It
  // does not ask about replacing a file (see savePath).
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                               const QString& filter);
  // How Export writes: the engine font description and the BMFont
  // description beside the PNG, the BMFont form, white glyphs, whole
  // pixels (the document's setting; pixelFont: a sheet without
  // anti-aliasing, always in whole pixels) and whether each save exports
  // again.
  struct ExportChoice {
    bool font = false;
    bool fnt = false;
    BmFont::Form fntForm = BmFont::Form::Text;
    bool whiteGlyphs = false;
    bool wholePixels = false;
    bool pixelFont = false;
    bool exportOnSave = false;
  };
  // The PNG file to export to, starting from `proposed`, with the export's
  // options (ExportOptions): `choice` holds their state on entry and the
  // user's on return. Empty when cancelled. It does not ask about
  // replacing files (see confirmReplace).
  virtual QString exportFileName(QWidget* parent, const QString& proposed, const QString& filter,
                                 ExportChoice* choice);
  // The export's options alone, as exportFileName shows them; false when
  // cancelled, `choice` then unchanged.
  virtual bool exportSettings(QWidget* parent, ExportChoice* choice);
  // A colour with its alpha; an invalid colour when cancelled.
  virtual QColor color(QWidget* parent, const QColor& initial, const QString& title);
  // Whether to save the changes of the document shown as `name` first.
  virtual Answer askToSave(QWidget* parent, const QString& name);
  // Whether to go on with something that cannot be taken back, such as
  // replacing a file; `action` names the button that goes on.
  virtual bool confirm(QWidget* parent, const QString& question, const QString& action);
  virtual void showError(QWidget* parent, const QString& message);
  // Help and About: `text` may be rich text.
  virtual void showInformation(QWidget* parent, const QString& title, const QString& text);

  // Prints `message` on standard error, then shows it with showError.
  void reportError(QWidget* parent, const QString& message);

  // Whether the files of `paths` that exist may be replaced: asks once, with
  // confirm, naming them; true without asking when none exists.
  bool confirmReplace(QWidget* parent, const QStringList& paths);

  // The file to write: asks with saveFileName, adds `extension` to a name
  // that has none, and asks with confirm before replacing a file of that
  // final name. Empty when cancelled or not to be replaced.
  QString savePath(QWidget* parent, const QString& caption, const QString& proposed,
                   const QString& filter, const QString& extension);

  // The installed dialogs; the default ones until install() is called.
  static Dialogs& current();
  // Installs `dialogs` (not owned; it must outlive its use), or the
  // default ones again for nullptr.
  static void install(Dialogs* dialogs);
};
