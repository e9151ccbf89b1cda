// The Help menu: the keyboard shortcuts (taken from the menus themselves,
// so that the list cannot drift from them), the editor in short, and About.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "window/Dialogs.h"
#include "window/Document.h"

namespace {

// Builds the Help menu and the HTML texts that its entries show. The list of shortcuts is gathered
// from the menu bar each time it is asked for, with fixed rows added for keys and gestures. Menu
// texts and key names are escaped before they enter the HTML. withoutMnemonic drops each & that no
// other & follows, so "&Save" becomes "Save" and a doubled && leaves one, which is then escaped.
QString withoutMnemonic(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text.toHtmlEscaped();
}

}  // namespace

// createActions calls this after it has added File, Edit and View, which puts Help behind them in
// the bar.
void Document::createHelpMenu() {
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&Keyboard Shortcuts"), this, [this] {
    Dialogs::current().showInformation(this, tr("Keyboard Shortcuts"), shortcutsText());
  });
  help->addAction(tr("&Using the Editor"), this, [this] {
    Dialogs::current().showInformation(this, tr("Using the Editor"), usageText());
  });
  help->addSeparator();
  help->addAction(tr("&About fontsheet"), this, [this] {
    Dialogs::current().showInformation(
        this, tr("About fontsheet"),
        tr("<p><b>fontsheet %1</b></p><p>Draws the characters of a text one per cell of a grid "
           "and exports the sheet as a PNG, with an engine font and a BMFont description "
           "beside it if asked, for the qel engine and most 2D engines.</p>")
            .arg(QCoreApplication::applicationVersion().toHtmlEscaped()));
  });
}

// Goes one level deep: the entries inside a submenu such as Open Recent are not looked at, and an
// action without a shortcut gives no row. Redo, with two shortcuts, gives one row with both keys
// joined by "or".
QString Document::shortcutsText() const {
  QString rows;
  // Both texts go in as HTML, so callers escape them first. They are passed in one arg call, so a
  // % in a menu text such as "200 %" cannot be taken for a place marker.
  const auto row = [&rows](const QString& keys, const QString& what) {
    rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(keys, what);
  };
  for (QAction* menu : menuBar()->actions()) {
    if (!menu->menu()) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (action->shortcuts().isEmpty()) continue;
      QStringList keys;
      for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText).toHtmlEscaped();
      row(keys.join(tr(" or ")), withoutMnemonic(menu->text()) + QStringLiteral(" \u203a ") +
                                     withoutMnemonic(action->text()));
    }
  }
  // These rows are written by hand; a change to how the sheet handles keys or the mouse must be
  // repeated here.
  row(tr("Arrow keys"), tr("Move the glyphs one sheet pixel (click the sheet first)"));
  row(tr("Ctrl+Arrow keys"), tr("Move the glyphs ten sheet pixels"));
  row(tr("Drag"), tr("Move the glyphs with the mouse"));
  row(tr("Ctrl+Wheel"), tr("Zoom about the pointer"));
  row(tr("Space+Drag, middle button"), tr("Move the view of the sheet"));
  row(tr("Alt+underlined letter"), tr("Go to that setting"));
  return QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows);
}

// Labels such as Use default spacing and Export PNG are spelled out in this text, so renaming a
// control or a menu entry means changing it here, and in its translations.
QString Document::usageText() const {
  return tr(
      "<p>The settings on the left make the sheet on the right: each character of the "
      "<b>Text</b> goes into one cell of the grid, row by row, drawn in the <b>Font</b> at its "
      "size in pixels.</p>"
      "<p>Type a number and press Return or Tab; only a value you changed is applied. "
      "<b>Use default spacing</b> keeps the distances between glyphs at the image size divided "
      "by the grid. <b>Start</b> is where the first glyph's line box begins in its cell: drag the "
      "sheet or click it and use the arrow keys to nudge every glyph together.</p>"
      "<p>A magenta outline marks a glyph that spills out of its cell (a game cutting the sheet "
      "at its grid would cut it); a dashed orange one marks a character the font lacks. The "
      "status bar names them; hover for the full list.</p>"
      "<p>Zoomed in, the sheet shows the exported pixels. Under the sheet, the engine draws a "
      "sample text with the sheet as a game would.</p>"
      "<p><b>File \u203a Export PNG</b> writes the sheet, and the engine font and BMFont "
      "descriptions if asked; a summary of what was written stays above the preview until you "
      "dismiss it.</p>");
}
