#include "window/Document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <limits>

#include "window/ColorWell.h"
#include "window/IdleJob.h"
#include "sheet/ModelColor.h"
#include "sheet/NumberText.h"
#include "window/SettingCommand.h"
#include "sheet/SheetPainter.h"
#include "window/TextView.h"
#include "ui_Document.h"

// A text field for a whole-number setting; the size and grid fields
// re-apply the default spacing while it is on.
struct Document::IntField {
  QLineEdit* Ui::Document::*field;
  qel::IntProperty Model::*setting;
  const char* what;
  bool followsSpacing;
};

// A text field for a start or distance setting, read in single precision.
struct Document::FloatField {
  QLineEdit* Ui::Document::*field;
  qel::DoubleProperty Model::*setting;
  const char* what;
};

namespace {

using Form = Ui::Document;

const Document::IntField kIntFields[] = {
    {&Form::fontSizeTextField, &Model::fontSize, QT_TRANSLATE_NOOP("Document", "Font Size"),
     false},
    {&Form::imageWidthField, &Model::imageWidth, QT_TRANSLATE_NOOP("Document", "Image Width"),
     true},
    {&Form::imageHeightField, &Model::imageHeight,
     QT_TRANSLATE_NOOP("Document", "Image Height"), true},
    {&Form::numberOfColumnsTextField, &Model::numberOfColumns,
     QT_TRANSLATE_NOOP("Document", "Columns"), true},
    {&Form::numberOfRowsTextField, &Model::numberOfRows, QT_TRANSLATE_NOOP("Document", "Rows"),
     true},
};

const Document::FloatField kFloatFields[] = {
    {&Form::startXTextField, &Model::startX, QT_TRANSLATE_NOOP("Document", "Start X")},
    {&Form::startYTextField, &Model::startY, QT_TRANSLATE_NOOP("Document", "Start Y")},
    {&Form::deltaXTextField, &Model::deltaX, QT_TRANSLATE_NOOP("Document", "Delta X")},
    {&Form::deltaYTextField, &Model::deltaY, QT_TRANSLATE_NOOP("Document", "Delta Y")},
};

// Leaves a field alone when it already shows `text`, so that refilling the
// controls keeps the cursor and selection of the field being worked in;
// either way the field counts as unedited again.
void showText(QLineEdit* field, const QString& text) {
  if (field->text() != text) field->setText(text);
  field->setModified(false);
}

}  // namespace

Document::Document(const QString& filePath) : ui_(std::make_unique<Ui::Document>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  fontNameArray_ = QFontDatabase::families();
  ui_->setupUi(this);
  spillCheck_ = new IdleJob([this] { checkSpills(); }, this);
  ui_->textView->setModel(&model_);
  ui_->previewStrip->setModel(&model_);
  // The text may be as long as the model's: the field must never cut it.
  ui_->textTextField->setMaxLength(std::numeric_limits<int>::max());
  fontUsedLabel_ = new QLabel(this);
  fontUsedLabel_->setObjectName(QStringLiteral("fontUsedLabel"));
  fontUsedLabel_->setWordWrap(true);
  ui_->formLayout->insertRow(1, QString(), fontUsedLabel_);
  fillFontList();
  connectControls();
  connectView();
  createActions();
  createStatusBar();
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
    child->removeEventFilter(this);
    child->disconnect(this);
  }
}

TextView* Document::textView() const {
  return ui_->textView;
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
  box->setCurrentIndex(fontNameArray_.indexOf(name));
  // A name outside the list still shows, as typed.
  if (box->currentText() != name) box->setEditText(name);
  box->lineEdit()->setModified(false);
}

void Document::showFontUsed() {
  const QString asked = QString::fromStdString(model_.fontName.value);
  const QString used = QFontInfo(SheetPainter::font(model_)).family();
  fontUsedLabel_->setText(tr("Drawn with %1, the closest font here").arg(used));
  fontUsedLabel_->setVisible(used.compare(asked, Qt::CaseInsensitive) != 0);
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
    connect(ui.*field.field, &QLineEdit::editingFinished, this,
            [this, &field] { intFieldEdited(field); });
  }
  for (const FloatField& field : kFloatFields) {
    connect(ui.*field.field, &QLineEdit::editingFinished, this,
            [this, &field] { floatFieldEdited(field); });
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
  connect(ui.textTextField, &QLineEdit::editingFinished, this, &Document::stringChanged);
  connect(ui.bottomUpButton, &QCheckBox::clicked, this, &Document::bottomUp);
  connect(ui.antialiasButton, &QCheckBox::clicked, this, &Document::antialias);
  connect(ui.useDefaultSpacingButton, &QCheckBox::clicked, this, &Document::useDefaultSpacing);
  for (QLineEdit* field : ui.controls->findChildren<QLineEdit*>()) field->installEventFilter(this);
  ui.fontComboBox->installEventFilter(this);
}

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
    QLineEdit* field = box ? box->lineEdit() : qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undoOrRedo = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    const bool exporting = QKeySequence(key->keyCombination()) == exportAction_->shortcut();
    if (field && ((undoOrRedo && !field->isModified()) || exporting)) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Document::syncView() {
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
  for (const IntField& field : kIntFields) {
    showText(ui.*field.field, NumberText::fromInt((model_.*field.setting).value));
  }
  for (const FloatField& field : kFloatFields) {
    showText(ui.*field.field, NumberText::fromDouble((model_.*field.setting).value));
  }
  ui.useDefaultSpacingButton->setChecked(defaultSpacingOn_);
  setDistanceFieldsEditable(!defaultSpacingOn_);
  const QString text = QString::fromStdString(model_.text.value);
  if (ui.textTextField->text() != text) {
    ui.textTextField->setText(text);
    ui.textTextField->setCursorPosition(0);  // show where the text begins
  }
  ui.textTextField->setModified(false);
  ui.bottomUpButton->setChecked(model_.bottomUp.value);
  ui.antialiasButton->setChecked(model_.antialias.value);
}

void Document::commitTypedValue() {
  if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) emit field->editingFinished();
}

void Document::redraw() {
  ui_->textView->fitToSheet();
  ui_->textView->update();
  spillCheck_->request();
  ui_->previewStrip->sheetChanged();
}

void Document::setDistanceFieldsEditable(bool editable) {
  for (QLineEdit* field : {ui_->deltaXTextField, ui_->deltaYTextField}) {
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
  undoStack_.push(new SettingCommand([this](const SheetState& to) { restore(to); }, what, state(),
                                     next, gesture));
}

void Document::nudge(double dx, double dy, int gesture) {
  if (dx == 0 && dy == 0) return;
  SheetState next = state();
  next.model.startX = next.model.startX.value + dx;
  next.model.startY = next.model.startY.value + dy;
  change(tr("Move Glyphs"), next, gesture);
}

void Document::intFieldEdited(const IntField& field) {
  const QLineEdit* edit = ui_.get()->*field.field;
  if (!edit->isModified()) return;
  SheetState next = state();
  next.model.*field.setting = NumberText::toInt(edit->text());
  if (field.followsSpacing && next.defaultSpacingOn) next.applyDefaultSpacing();
  change(tr(field.what), next);
}

void Document::floatFieldEdited(const FloatField& field) {
  const QLineEdit* edit = ui_.get()->*field.field;
  if (!edit->isModified()) return;
  SheetState next = state();
  next.model.*field.setting = NumberText::toFloat(edit->text());
  change(tr(field.what), next);
}

void Document::fontNameChanged(const QString& name) {
  SheetState next = state();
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

void Document::stringChanged() {
  if (!ui_->textTextField->isModified()) return;
  SheetState next = state();
  next.model.text = ui_->textTextField->text().toStdString();
  change(tr("Text"), next);
}

void Document::useDefaultSpacing(bool on) {
  SheetState next = state();
  next.applyDefaultSpacing();
  next.defaultSpacingOn = on;
  change(tr("Default Spacing"), next);
}
