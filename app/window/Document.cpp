#include "window/Document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>

#include "window/ColorWell.h"
#include "sheet/GlyphEffects.h"
#include "window/IdleJob.h"
#include "window/NumberBox.h"
#include "window/TextBox.h"
#include "sheet/FontFile.h"
#include "sheet/ModelColor.h"
#include "window/SettingCommand.h"
#include "sheet/SheetPainter.h"
#include "window/TextView.h"
#include "ui_Document.h"

// A box for a whole-number setting; the size and grid boxes re-apply the
// default spacing while it is on.
struct Document::IntField {
  NumberBox* Ui::Document::*field;
  qel::IntProperty Model::*setting;
  const char* what;
  bool followsSpacing;
  int minimum, maximum;
  bool pixels;
};

// A box for a setting with decimals. The start and distance settings are
// read in single precision, as the sheet's numbers always have been.
struct Document::FloatField {
  NumberBox* Ui::Document::*field;
  double& (*setting)(Model&);
  const char* what;
  bool singlePrecision;
  double minimum, maximum;
};

namespace {

using Form = Ui::Document;

// The largest image a description can state, and so the largest sheet.
constexpr int kMaxExtent = 16384;
constexpr double kMaxEffect = 256;

// clang-format off
const Document::IntField kIntFields[] = {
    {&Form::fontSizeTextField, &Model::fontSize, QT_TRANSLATE_NOOP("Document", "Font Size"), false, 1, 65535, true},
    {&Form::imageWidthField, &Model::imageWidth, QT_TRANSLATE_NOOP("Document", "Image Width"), true, 1, kMaxExtent, true},
    {&Form::imageHeightField, &Model::imageHeight, QT_TRANSLATE_NOOP("Document", "Image Height"), true, 1, kMaxExtent, true},
    {&Form::numberOfColumnsTextField, &Model::numberOfColumns, QT_TRANSLATE_NOOP("Document", "Columns"), true, 1, kMaxExtent, false},
    {&Form::numberOfRowsTextField, &Model::numberOfRows, QT_TRANSLATE_NOOP("Document", "Rows"), true, 1, kMaxExtent, false},
};

const Document::FloatField kFloatFields[] = {
    {&Form::startXTextField, [](Model& m) -> double& { return m.startX.value; }, QT_TRANSLATE_NOOP("Document", "Start X"), true, -kMaxExtent, kMaxExtent},
    {&Form::startYTextField, [](Model& m) -> double& { return m.startY.value; }, QT_TRANSLATE_NOOP("Document", "Start Y"), true, -kMaxExtent, kMaxExtent},
    {&Form::deltaXTextField, [](Model& m) -> double& { return m.deltaX.value; }, QT_TRANSLATE_NOOP("Document", "Delta X"), true, 0, kMaxExtent},
    {&Form::deltaYTextField, [](Model& m) -> double& { return m.deltaY.value; }, QT_TRANSLATE_NOOP("Document", "Delta Y"), true, 0, kMaxExtent},
    {&Form::outlineWidthField, [](Model& m) -> double& { return m.outlineWidth.value; }, QT_TRANSLATE_NOOP("Document", "Outline Width"), false, 0, kMaxEffect},
    {&Form::shadowOffsetXField, [](Model& m) -> double& { return m.shadowOffset.x; }, QT_TRANSLATE_NOOP("Document", "Shadow Offset X"), false, -kMaxEffect, kMaxEffect},
    {&Form::shadowOffsetYField, [](Model& m) -> double& { return m.shadowOffset.y; }, QT_TRANSLATE_NOOP("Document", "Shadow Offset Y"), false, -kMaxEffect, kMaxEffect},
    {&Form::shadowBlurField, [](Model& m) -> double& { return m.shadowBlur.value; }, QT_TRANSLATE_NOOP("Document", "Shadow Blur"), false, 0, kMaxEffect},
    {&Form::distanceFieldField, [](Model& m) -> double& { return m.distanceField.value; }, QT_TRANSLATE_NOOP("Document", "Distance Field Spread"), false, 0.5, kMaxEffect},
};
// clang-format on

// A new distance field's spread, in sheet pixels: enough for an outline or
// a glow of a few pixels at the size the sheet is drawn.
constexpr double kDefaultSpread = 4;

}  // namespace

Document::Document(const QString& filePath) : ui_(std::make_unique<Ui::Document>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  fontNameArray_ = QFontDatabase::families();
  ui_->setupUi(this);
  spillCheck_ = new IdleJob([this] { checkSpills(); }, this);
  ui_->textView->setModel(&model_);
  ui_->previewStrip->setModel(&model_);
  arrangeControls();
  fillFontList();
  connectControls();
  connectView();
  createActions();
  createStatusBar();
  createCharacterControls();
  setFilePath(filePath);
  loadExportSettings();
  connect(&undoStack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });
  syncView();
  spillCheck_->request();
  placeOnScreen();
}

Document::~Document() {
  // The controls outlive this part of the window while it is taken down
  // (a field losing the focus still finishes its editing): they must no
  // longer reach it.
  for (QObject* child : findChildren<QObject*>()) {
    // findChildren searches the whole tree, so this also reaches nested widgets such as the line
    // edit inside the font box.
    child->removeEventFilter(this);
    child->disconnect(this);
  }
}

TextView* Document::textView() const {
  return ui_->textView;
}

void Document::arrangeControls() {
  Ui::Document& ui = *ui_;
  for (const IntField& field : kIntFields) {
    NumberBox* box = ui.*field.field;
    box->setRange(field.minimum, field.maximum);
    if (field.pixels) box->setUnit(tr("px"));
  }
  for (const FloatField& field : kFloatFields) {
    NumberBox* box = ui.*field.field;
    box->setRange(field.minimum, field.maximum);
    box->setDecimals(2);
    box->setUnit(tr("px"));
  }
  ui.distanceFieldField->setStep(0.5);
  ui.renderModeBox->addItems({tr("Plain"), tr("Distance field")});
  // Notes keep a fixed room, two lines, whether they say something or not.
  QLabel* fontUsed = ui.fontUsedLabel;
  fontUsed->setMinimumHeight(2 * fontUsed->fontMetrics().lineSpacing());
  fontUsed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A click on a group's title folds it; its settings keep their values.
  for (QGroupBox* group : ui.controls->findChildren<QGroupBox*>()) {
    auto* body = group->findChild<QWidget*>(group->objectName() + QStringLiteral("Body"));
    group->setCheckable(true);
    group->setChecked(true);
    connect(group, &QGroupBox::toggled, body, &QWidget::setVisible);
  }
  ui.exportSummaryLabel->setTextFormat(Qt::RichText);
  ui.exportSummary->hide();
  connect(ui.exportSummaryDismiss, &QPushButton::clicked, ui.exportSummary, &QWidget::hide);
}

void Document::fillFontList() {
  const QSignalBlocker blocker(ui_->fontComboBox);
  ui_->fontComboBox->clear();
  ui_->fontComboBox->addItems(fontNameArray_);
  selectFont();
}

void Document::selectFont() {
  const QString name = QString::fromStdString(model_.fontName.value);
  QComboBox* box = ui_->fontComboBox;
  // indexOf gives -1 for a font that is not in the list; that leaves no item chosen and the text
  // empty, so the name is then put in as text.
  box->setCurrentIndex(fontNameArray_.indexOf(name));
  // A name outside the list still shows, as typed.
  if (box->currentText() != name) box->setEditText(name);
  // When the box already shows the name nothing above sets its text, and a typed name would stay
  // marked as edited and be committed again when the field loses the focus.
  box->lineEdit()->setModified(false);
}

void Document::showFontUsed() {
  const QString asked = QString::fromStdString(model_.fontName.value);
  const QString used = QFontInfo(SheetPainter::font(model_)).family();
  // A font file that loads is what the sheet asks for, whatever its family.
  if (const FontFile::Face file = FontFile::face(model_); file.loaded() || !file.error.isEmpty()) {
    ui_->fontUsedLabel->setText(
        file.loaded()
            ? QString()
            : tr("%1; drawn with %2 instead").arg(file.error.left(1).toUpper() + file.error.mid(1), used));
    return;
  }
  // The note keeps its room when empty, so that nothing below it moves.
  ui_->fontUsedLabel->setText(used.compare(asked, Qt::CaseInsensitive) != 0
                                  ? tr("Drawn with %1, the closest font here").arg(used)
                                  : QString());
}

void Document::showCharacterCount() {
  const qsizetype characters = QString::fromStdString(model_.text.value).toUcs4().size();
  const qint64 cells = std::max(0, model_.numberOfRows.value) *
                       static_cast<qint64>(std::max(0, model_.numberOfColumns.value));
  QString text = (characters == 1 ? tr("1 character") : tr("%1 characters").arg(characters)) +
                 (cells == 1 ? tr(" in 1 cell") : tr(" in %1 cells").arg(cells));
  if (characters > cells) text += tr("; %1 past the grid").arg(characters - cells);
  ui_->characterCountLabel->setText(text);
}

void Document::connectControls() {
  Ui::Document& ui = *ui_;
  connect(ui.fontComboBox, &QComboBox::activated, this,
          [this](int index) { fontNameChanged(fontNameArray_.value(index)); });
  QLineEdit* fontName = ui.fontComboBox->lineEdit();
  connect(fontName, &QLineEdit::editingFinished, this, [this, fontName] {
    // A name typed that is not in the list is taken as typed.
    if (fontName->isModified()) fontNameChanged(fontName->text());
  });
  for (const IntField& field : kIntFields) {
    connect(ui.*field.field, &NumberBox::edited, this,
            [this, &field](double value) { intFieldEdited(field, value); });
  }
  for (const FloatField& field : kFloatFields) {
    connect(ui.*field.field, &NumberBox::edited, this,
            [this, &field](double value) { floatFieldEdited(field, value); });
  }
  // One drag of the slider is one undo step.
  connect(ui.fontSizeSlider, &QSlider::sliderPressed, this,
          [this] { sliderGesture_ = newGesture(); });
  connect(ui.fontSizeSlider, &QSlider::valueChanged, this, [this](int size) {
    fontSizeChanged(size, ui_->fontSizeSlider->isSliderDown() ? sliderGesture_ : 0);
  });
  connect(ui.backgroundColorWell, &ColorWell::colorChanged, this, [this](const QColor& color) {
    colorChanged(&Model::backgroundColor, color, tr("Background Colour"));
  });
  connect(ui.textColorWell, &ColorWell::colorChanged, this, [this](const QColor& color) {
    colorChanged(&Model::textColor, color, tr("Text Colour"));
  });
  connect(ui.outlineColorWell, &ColorWell::colorChanged, this, [this](const QColor& color) {
    colorChanged(&Model::outlineColor, color, tr("Outline Colour"));
  });
  connect(ui.shadowColorWell, &ColorWell::colorChanged, this, [this](const QColor& color) {
    colorChanged(&Model::shadowColor, color, tr("Shadow Colour"));
  });
  connect(ui.wholePixelsButton, &QCheckBox::clicked, this, &Document::wholePixels);
  connect(ui.renderModeBox, &QComboBox::activated, this,
          [this](int index) { renderMode(index == 1); });
  connect(ui.textTextField, &TextBox::editingFinished, this, &Document::stringChanged);
  connect(ui.bottomUpButton, &QCheckBox::clicked, this, &Document::bottomUp);
  connect(ui.antialiasButton, &QCheckBox::clicked, this, &Document::antialias);
  connect(ui.useDefaultSpacingButton, &QCheckBox::clicked, this, &Document::useDefaultSpacing);
  // Every field of the window, the preview's included, so that the
  // window's shortcuts work from each.
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
  for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>()) box->installEventFilter(this);
  ui.textTextField->installEventFilter(this);
  ui.fontComboBox->installEventFilter(this);
}

// The view announces a gesture before its nudges: they all carry the number drawn at
// gestureStarted, which makes them one undo step.
void Document::connectView() {
  TextView* view = ui_->textView;
  connect(view, &TextView::gestureStarted, this, [this] { viewGesture_ = newGesture(); });
  connect(view, &TextView::nudged, this,
          [this](double dx, double dy) { nudge(dx, dy, viewGesture_); });
  connect(view, &TextView::exportRequested, this, &Document::exportSheet);
}

bool Document::eventFilter(QObject* watched, QEvent* event) {
  // A field takes Undo and Redo for itself while its text is being edited;
  // otherwise they belong to the document. Export's Ctrl+E is the window's
  // too, though fields on X11 read it as "end of line".
  if (event->type() == QEvent::ShortcutOverride) {
    // An editable combo box hands the event straight to its line edit.
    auto* box = qobject_cast<QComboBox*>(watched);
    auto* number = qobject_cast<NumberBox*>(watched);
    if (!number) number = qobject_cast<NumberBox*>(watched->parent());
    auto* text = qobject_cast<TextBox*>(watched);
    QLineEdit* field = box      ? box->lineEdit()
                       : number ? number->edit()
                                : qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undoOrRedo = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    const bool typing = number ? number->isTyped()
                        : text ? text->isModified()
                               : field && field->isModified();
    const bool exporting = QKeySequence(key->keyCombination()) == exportAction_->shortcut();
    if ((field || text) && ((undoOrRedo && !typing) || exporting)) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Document::syncView() {
  // The flag is worked out from the distances because a model just read or made comes without it.
  // restore must not do this: its state carries the flag as the user had it.
  defaultSpacingOn_ = SheetState::usesDefaultSpacing(model_);
  fillControls();
}

void Document::fillControls() {
  Ui::Document& ui = *ui_;
  // Filling the controls must not read them back into the model.
  const QList<QWidget*> controls = ui.controls->findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* control : controls) blockers.push_back(std::make_unique<QSignalBlocker>(control));

  selectFont();
  showFontUsed();
  const int size = model_.fontSize.value;
  // The slider reaches every size the field can hold.
  ui.fontSizeSlider->setRange(std::min(1, size), std::max(256, size));
  ui.fontSizeSlider->setValue(size);
  ui.backgroundColorWell->setColor(toQColor(model_.backgroundColor));
  ui.textColorWell->setColor(toQColor(model_.textColor));
  for (const IntField& field : kIntFields) (ui.*field.field)->setValue((model_.*field.setting).value);
  for (const FloatField& field : kFloatFields) (ui.*field.field)->setValue(field.setting(model_));
  ui.useDefaultSpacingButton->setChecked(defaultSpacingOn_);
  setDistanceFieldsEditable(!defaultSpacingOn_);
  const QString text = QString::fromStdString(model_.text.value);
  // Left alone when it shows the text, so that its cursor stays.
  if (ui.textTextField->text() != text) ui.textTextField->setText(text);
  ui.textTextField->setModified(false);
  ui.bottomUpButton->setChecked(model_.bottomUp.value);
  ui.antialiasButton->setChecked(model_.antialias.value);
  ui.wholePixelsButton->setChecked(model_.wholePixels.value);
  ui.outlineColorWell->setColor(toQColor(model_.outlineColor));
  ui.shadowColorWell->setColor(toQColor(model_.shadowColor));
  const bool field = model_.distanceField.value != 0;
  ui.renderModeBox->setCurrentIndex(field ? 1 : 0);
  ui.distanceFieldField->setVisible(field);
  showCharacterCount();
  showFontFile();
  showDuplicates();
}

void Document::commitTypedValue() {
  QWidget* focus = focusWidget();
  if (auto* box = qobject_cast<NumberBox*>(focus)) box->commit();
  else if (auto* text = qobject_cast<TextBox*>(focus)) emit text->editingFinished();
  else if (auto* field = qobject_cast<QLineEdit*>(focus)) emit field->editingFinished();
}

void Document::redraw() {
  ui_->textView->fitToSheet();
  ui_->textView->sheetChanged();
  spillCheck_->request();
  ui_->previewStrip->sheetChanged();
}

void Document::setDistanceFieldsEditable(bool editable) {
  for (NumberBox* field : {ui_->deltaXTextField, ui_->deltaYTextField}) {
    field->setReadOnly(!editable);
    field->setEnabled(editable);
  }
}

void Document::restore(const SheetState& state) {
  // Where the document lies is not a setting: an undo step made before a
  // Save As elsewhere keeps the new folder.
  const std::string folder = model_.documentFolder;
  model_ = state.model;
  model_.documentFolder = folder;
  defaultSpacingOn_ = state.defaultSpacingOn;
  fillControls();
  redraw();
}

void Document::change(const QString& what, const SheetState& next, int gesture) {
  if (next == state()) {
    fillControls();
    return;
  }
  // A look that cannot be drawn is refused where it is made, naming the
  // setting; a document read with one keeps it until it is mended.
  if (const QString problem = GlyphEffects::problem(next.model);
      !problem.isEmpty() && GlyphEffects::problem(model_).isEmpty()) {
    statusBar()->showMessage(tr("Not changed: %1.").arg(problem), 10000);
    fillControls();
    return;
  }
  undoStack_.push(new SettingCommand([this](const SheetState& to) { restore(to); }, what, state(),
                                     next, gesture));
}

void Document::nudge(double dx, double dy, int gesture) {
  // Going on to change would refill the controls and lose a text still being typed.
  if (dx == 0 && dy == 0) return;
  SheetState next = state();
  next.model.startX = next.model.startX.value + dx;
  next.model.startY = next.model.startY.value + dy;
  change(tr("Move Glyphs"), next, gesture);
}

void Document::intFieldEdited(const IntField& field, double value) {
  SheetState next = state();
  next.model.*field.setting = static_cast<int>(value);
  if (field.followsSpacing && next.defaultSpacingOn) next.applyDefaultSpacing();
  change(tr(field.what), next);
}

void Document::floatFieldEdited(const FloatField& field, double value) {
  SheetState next = state();
  field.setting(next.model) = field.singlePrecision ? static_cast<double>(static_cast<float>(value))
                                                    : value;
  change(tr(field.what), next);
}

void Document::fontNameChanged(const QString& name) {
  SheetState next = state();
  // The name is not checked against the list; showFontUsed tells the user when another font stands
  // in for it.
  next.model.fontName = name.toStdString();
  change(tr("Font"), next);
}

void Document::fontSizeChanged(int size, int gesture) {
  SheetState next = state();
  next.model.fontSize = size;
  change(tr("Font Size"), next, gesture);
}

void Document::colorChanged(qel::ColorProperty Model::*setting, const QColor& color,
                            const QString& what) {
  SheetState next = state();
  next.model.*setting = toModelColor(color);
  change(what, next);
}

void Document::bottomUp(bool on) {
  SheetState next = state();
  next.model.bottomUp = on;
  change(tr("Bottom Up"), next);
}

void Document::antialias(bool on) {
  SheetState next = state();
  next.model.antialias = on;
  change(tr("Antialias"), next);
}

void Document::wholePixels(bool on) {
  SheetState next = state();
  next.model.wholePixels = on;
  change(tr("Whole Pixels"), next);
}

void Document::renderMode(bool distanceField) {
  SheetState next = state();
  next.model.distanceField = distanceField ? kDefaultSpread : 0.0;
  change(tr("Render Mode"), next);
}

void Document::stringChanged() {
  if (!ui_->textTextField->isModified()) return;
  SheetState next = state();
  next.model.text = ui_->textTextField->text().toStdString();
  change(tr("Text"), next);
}

void Document::useDefaultSpacing(bool on) {
  SheetState next = state();
  // Applied whichever way the box is switched: when it is turned off, the distance fields open for
  // editing with the default distances in them.
  next.applyDefaultSpacing();
  next.defaultSpacingOn = on;
  change(tr("Default Spacing"), next);
}
