/*
 * Keeps the controls of a font-sheet window and its model in step. A control's signal reaches a
 * slot that reads the new value, stores it, marks the window modified if it differed, and redraws.
 * syncView goes the other way and fills the controls from the model with their signals blocked.
 * The grid distances have two modes: while defaultSpacingOn_ is set they are computed from the
 * image size and the cell counts, otherwise they are typed. A slot that writes back into a control
 * must not set off that control's own signal again.
 */
#include "Document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>
#include <limits>

#include "ColorWell.h"
#include "ModelColor.h"
#include "TextView.h"
#include "ui_Document.h"

namespace {

// Sizes and counts are read the way a text field's integer value reads:
// a decimal number is truncated, and anything that is no number is 0.
int intValue(const QLineEdit* field) {
  const QString text = field->text().trimmed();
  bool ok = false;
  // An integer is tried first. Text that fails, such as "12.7" or "3000000000", goes on as a
  // double and gives 12 and 2147483647.
  const int whole = text.toInt(&ok);
  if (ok) return whole;
  const double number = text.toDouble(&ok);
  // NaN has to be caught here: clamp would let it through, and converting it to int is undefined.
  if (!ok || std::isnan(number)) return 0;
  return static_cast<int>(
      std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Start and distance fields hold single-precision numbers.
double floatValue(const QLineEdit* field) {
  // Text that is no number gives 0. Typing 0.1 stores the nearest float widened to double, which
  // doubleText later shows as 0.100000001490116.
  return static_cast<double>(field->text().trimmed().toFloat());
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads 0.3, and 512 / 3 reads
// 170.666666666667.
QString doubleText(double value) {
  return QString::number(value, 'g', 15);
}

void showInt(QLineEdit* field, int value) {
  field->setText(QString::number(value));
}

void showDouble(QLineEdit* field, double value) {
  field->setText(doubleText(value));
}

// Whether `delta` is `extent / count`, computed in double precision; never
// true for a zero count, whose quotient is infinite or undefined.
bool isDefaultSpacing(double delta, int extent, int count) {
  // The tolerance accepts a quotient that was rounded when written down: 170.666667 differs from
  // 512 / 3 by about 0.0000003 and still counts as default.
  return std::abs(delta - static_cast<double>(extent) / count) < 0.000001;
}

// Stores the value and tells whether it differed, so that callers mark the document modified only
// for a real change and not when a field is merely left.
template <typename Property, typename Value>
bool replace(Property& property, const Value& value) {
  if (property.value == value) return false;
  property.value = value;
  return true;
}

}  // namespace

// The order of the calls matters: setupUi creates the widgets that the later steps use, the font
// list is filled before its signals are connected, and createActions makes revertAction_, which
// setFilePath dereferences.
Document::Document(const QString& filePath) : ui_(std::make_unique<Ui::Document>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  fontNameArray_ = QFontDatabase::families();
  ui_->setupUi(this);
  ui_->textView->setDocument(this);
  ui_->backgroundColorWell->setToolTip(tr("Background colour"));
  ui_->textColorWell->setToolTip(tr("Text colour"));
  fillFontList();
  connectControls();
  createActions();
  setFilePath(filePath);
}

// Defined here, where ui_Document.h has completed the type, because unique_ptr cannot delete the
// forward-declared Ui::Document of the header.
Document::~Document() = default;

TextView* Document::textView() const {
  return ui_->textView;
}

void Document::fillFontList() {
  const QSignalBlocker blocker(ui_->fontComboBox);
  ui_->fontComboBox->clear();
  ui_->fontComboBox->addItems(fontNameArray_);
  selectFont();
}

// A font missing from the list gives index -1, which clears the combo box, so the text has to be
// set after the index.
void Document::selectFont() {
  const QString name = QString::fromStdString(model_.fontName.value);
  ui_->fontComboBox->setCurrentIndex(fontNameArray_.indexOf(name));
  // A name outside the list still shows, as typed.
  ui_->fontComboBox->setEditText(name);
}

void Document::connectControls() {
  Ui::Document& ui = *ui_;
  // Picking an entry and finishing typing are separate signals; both lead to one slot that reads
  // the current text.
  connect(ui.fontComboBox, &QComboBox::activated, this, &Document::fontNameChanged);
  connect(ui.fontComboBox->lineEdit(), &QLineEdit::editingFinished, this,
          &Document::fontNameChanged);
  connect(ui.fontSizeTextField, &QLineEdit::editingFinished, this,
          [this] { fontSizeChanged(intValue(ui_->fontSizeTextField)); });
  // valueChanged also fires when code moves the slider, so fontSizeChanged and syncView block the
  // slider's signals before they set it.
  connect(ui.fontSizeSlider, &QSlider::valueChanged, this, &Document::fontSizeChanged);
  connect(ui.backgroundColorWell, &ColorWell::colorChanged, this,
          &Document::backgroundColorChanged);
  connect(ui.textColorWell, &ColorWell::colorChanged, this, &Document::textColorChanged);
  const std::pair<QLineEdit*, void (Document::*)()> fields[] = {
      {ui.imageWidthField, &Document::imageWidthChanged},
      {ui.imageHeightField, &Document::imageHeightChanged},
      {ui.numberOfColumnsTextField, &Document::numberOfColumnsChanged},
      {ui.numberOfRowsTextField, &Document::numberOfRowsChanged},
      {ui.startXTextField, &Document::startXChanged},
      {ui.startYTextField, &Document::startYChanged},
      {ui.deltaXTextField, &Document::deltaXChanged},
      {ui.deltaYTextField, &Document::deltaYChanged},
      {ui.textTextField, &Document::stringChanged},
  };
  for (const auto& [field, action] : fields) {
    connect(field, &QLineEdit::editingFinished, this, action);
  }
  // clicked, unlike toggled, is not emitted by setChecked, so only the user's clicks arrive here.
  connect(ui.bottomUpButton, &QCheckBox::clicked, this, &Document::bottomUp);
  connect(ui.useDefaultSpacingButton, &QCheckBox::clicked, this, &Document::useDefaultSpacing);
}

void Document::syncView() {
  Ui::Document& ui = *ui_;
  // Filling the controls must not read them back into the model.
  const QList<QWidget*> controls = ui.controls->findChildren<QWidget*>();
  // The blockers live until the function returns, which keeps the whole refill silent. Only
  // widgets below ui.controls are covered; a control placed elsewhere would need its own blocker.
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* control : controls) blockers.push_back(std::make_unique<QSignalBlocker>(control));

  selectFont();
  showInt(ui.fontSizeTextField, model_.fontSize.value);
  ui.fontSizeSlider->setValue(model_.fontSize.value);
  ui.backgroundColorWell->setColor(toQColor(model_.backgroundColor));
  ui.textColorWell->setColor(toQColor(model_.textColor));
  showInt(ui.imageWidthField, model_.imageWidth.value);
  showInt(ui.imageHeightField, model_.imageHeight.value);
  showInt(ui.numberOfRowsTextField, model_.numberOfRows.value);
  showInt(ui.numberOfColumnsTextField, model_.numberOfColumns.value);
  showDouble(ui.startXTextField, model_.startX.value);
  showDouble(ui.startYTextField, model_.startY.value);
  showDouble(ui.deltaXTextField, model_.deltaX.value);
  showDouble(ui.deltaYTextField, model_.deltaY.value);
  // The mode is worked out from the numbers, and both directions must match. A sheet 512 wide with
  // 16 columns needs a deltaX of 32; with 30, or with a deltaY that is off, the distances count as
  // typed.
  defaultSpacingOn_ =
      isDefaultSpacing(model_.deltaX.value, model_.imageWidth.value,
                       model_.numberOfColumns.value) &&
      isDefaultSpacing(model_.deltaY.value, model_.imageHeight.value, model_.numberOfRows.value);
  ui.useDefaultSpacingButton->setChecked(defaultSpacingOn_);
  setDistanceFieldsEditable(!defaultSpacingOn_);
  ui.textTextField->setText(QString::fromStdString(model_.text.value));
  ui.textTextField->setCursorPosition(0);  // show where the text begins
  ui.bottomUpButton->setChecked(model_.bottomUp.value);
  mustSyncView_ = false;
}

// Emitting editingFinished sends the text through the same slot as Return would, so the conversion
// and the modified mark are the usual ones. Nothing happens when the focus is on something other
// than a line edit.
void Document::commitTypedValue() {
  if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) emit field->editingFinished();
}

void Document::redraw() {
  ui_->textView->fitToSheet();
  ui_->textView->update();
}

// The window's modified flag is the only record of unsaved changes: the title shows it and
// maybeSave tests it.
void Document::edited() {
  setWindowModified(true);
}

void Document::setDistanceFieldsEditable(bool editable) {
  for (QLineEdit* field : {ui_->deltaXTextField, ui_->deltaYTextField}) {
    field->setReadOnly(!editable);
    field->setEnabled(editable);
  }
}

// Sets each distance to extent / count. The cast keeps the fraction: 100 pixels in 3 rows give
// 33.3333333333333, not 33. Both replacements run before the results are combined, so a change in
// one cannot skip the other. Redrawing is left to the caller.
void Document::applyDefaultSpacing() {
  const bool changedY = replace(
      model_.deltaY, static_cast<double>(model_.imageHeight.value) / model_.numberOfRows.value);
  const bool changedX = replace(
      model_.deltaX, static_cast<double>(model_.imageWidth.value) / model_.numberOfColumns.value);
  if (changedX || changedY) edited();
  showDouble(ui_->deltaXTextField, model_.deltaX.value);
  showDouble(ui_->deltaYTextField, model_.deltaY.value);
}

void Document::nudge(double dx, double dy) {
  // A move by nothing must not mark the document modified.
  if (dx == 0 && dy == 0) return;
  model_.startX.value = model_.startX.value + dx;
  model_.startY.value = model_.startY.value + dy;
  edited();
  // setText does not emit editingFinished, so showing the sum does not read it back at single
  // precision.
  showDouble(ui_->startXTextField, model_.startX.value);
  showDouble(ui_->startYTextField, model_.startY.value);
  redraw();
}

void Document::fontNameChanged() {
  // A name typed that is not in the list is taken as typed; one picked from
  // the list is the list's entry.
  if (replace(model_.fontName, ui_->fontComboBox->currentText().toStdString())) edited();
  redraw();
}

void Document::fontSizeChanged(int size) {
  if (replace(model_.fontSize, size)) edited();
  showInt(ui_->fontSizeTextField, model_.fontSize.value);
  // Without the blocker, a typed size beyond the slider's range would be clamped by the slider and
  // come back through valueChanged, overwriting the typed value in the model.
  const QSignalBlocker blocker(ui_->fontSizeSlider);
  ui_->fontSizeSlider->setValue(model_.fontSize.value);
  redraw();
}

void Document::backgroundColorChanged(const QColor& color) {
  if (setColor(model_.backgroundColor, color)) edited();
  redraw();
}

void Document::textColorChanged(const QColor& color) {
  if (setColor(model_.textColor, color)) edited();
  redraw();
}

// Shared by the four settings that default spacing depends on. With it on, going from 16 to 8
// columns on a sheet 512 wide moves deltaX from 32 to 64; with it off, the typed distances stay.
void Document::sizeOrGridChanged(qel::IntProperty& property, const QLineEdit* field) {
  if (replace(property, intValue(field))) edited();
  if (defaultSpacingOn_) applyDefaultSpacing();
  redraw();
}

void Document::imageWidthChanged() {
  sizeOrGridChanged(model_.imageWidth, ui_->imageWidthField);
}

void Document::imageHeightChanged() {
  sizeOrGridChanged(model_.imageHeight, ui_->imageHeightField);
}

void Document::numberOfColumnsChanged() {
  sizeOrGridChanged(model_.numberOfColumns, ui_->numberOfColumnsTextField);
}

void Document::numberOfRowsChanged() {
  sizeOrGridChanged(model_.numberOfRows, ui_->numberOfRowsTextField);
}

void Document::singlePrecisionChanged(qel::DoubleProperty& property, const QLineEdit* field) {
  if (replace(property, floatValue(field))) edited();
  redraw();
}

void Document::startXChanged() {
  singlePrecisionChanged(model_.startX, ui_->startXTextField);
}

void Document::startYChanged() {
  singlePrecisionChanged(model_.startY, ui_->startYTextField);
}

void Document::deltaXChanged() {
  singlePrecisionChanged(model_.deltaX, ui_->deltaXTextField);
}

void Document::deltaYChanged() {
  singlePrecisionChanged(model_.deltaY, ui_->deltaYTextField);
}

void Document::bottomUp(bool on) {
  if (replace(model_.bottomUp, on)) edited();
  redraw();
}

void Document::stringChanged() {
  if (replace(model_.text, ui_->textTextField->text().toStdString())) edited();
  redraw();
}

// Switching the mode off leaves the computed distances in the now editable fields as a starting
// point; switching it on replaces typed ones. The model is updated before the redraw, so the view
// shows the new grid at once.
void Document::useDefaultSpacing(bool on) {
  applyDefaultSpacing();
  defaultSpacingOn_ = on;
  setDistanceFieldsEditable(!defaultSpacingOn_);
  redraw();
}
