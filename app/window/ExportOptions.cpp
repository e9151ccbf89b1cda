/*
 * Builds the export option controls from a given choice and reads them back into a new one. The
 * constructor copies the choice into initial_, fills the controls from it and ties the form list
 * to its check box. choice() starts from that copy and overwrites the fields the controls stand
 * for, so fields without a control come back as they were given.
 */
#include "window/ExportOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

ExportOptions::ExportOptions(const Dialogs::ExportChoice& choice, QWidget* parent)
    : QWidget(parent),
      font_(new QCheckBox(tr("Also write the engine &font description (.font)"))),
      fnt_(new QCheckBox(tr("Also write the &BMFont description"))),
      fntForm_(new QComboBox),
      whiteGlyphs_(new QCheckBox(tr("&White glyphs for tinting"))),
      wholePixels_(new QCheckBox(tr("W&hole-pixel advances and kerning"))),
      onSave_(new QCheckBox(tr("Export again on &save"))),
      initial_(choice) {
  // Which engines read each form, so that the choice needs no manual.
  fntForm_->addItem(tr("Text (.fnt): LÖVE, Godot, libGDX, cocos2d-x, raylib, PixiJS"),
                    QVariant::fromValue(int(BmFont::Form::Text)));
  fntForm_->addItem(tr("XML (.xml): Phaser, PixiJS, MonoGame.Extended"),
                    QVariant::fromValue(int(BmFont::Form::Xml)));
  fntForm_->addItem(tr("Binary (.fnt): Godot 4, cocos2d-x, MonoGame.Extended"),
                    QVariant::fromValue(int(BmFont::Form::Binary)));
  fntForm_->addItem(tr("JSON (.json): three.js, A-Frame; exact advances"),
                    QVariant::fromValue(int(BmFont::Form::Json)));
  // Found by the entry's data, not its position, so entries may be reordered freely as long as
  // each keeps its own form value; choice() reads the same data back.
  fntForm_->setCurrentIndex(fntForm_->findData(int(choice.fntForm)));
  fntForm_->setToolTip(tr("The form of the BMFont description: each engine reads some of them"));
  font_->setChecked(choice.font);
  font_->setToolTip(tr("The description text of a qel Font over the PNG, named NAME.font"));
  fnt_->setChecked(choice.fnt);
  fnt_->setToolTip(tr("The BMFont description most 2D engines read, beside the PNG"));
  whiteGlyphs_->setChecked(choice.whiteGlyphs);
  whiteGlyphs_->setToolTip(
      tr("Draws the glyphs white at the text colour's opacity, so that a game's text colour "
         "(or another engine's tint) gives their colour; off, the PNG shows the design"));
  // A pixel font shows this ticked and locked, whatever the choice says. With wholePixels false
  // and pixelFont true the box is ticked, yet choice() still returns false.
  wholePixels_->setChecked(choice.wholePixels || choice.pixelFont);
  wholePixels_->setEnabled(!choice.pixelFont);
  wholePixels_->setToolTip(
      choice.pixelFont
          ? tr("A sheet without anti-aliasing is always described in whole pixels")
          : tr("Every description states whole-pixel advances and kerning, so that every "
               "engine puts each glyph on the same pixel (a setting of the document)"));
  onSave_->setChecked(choice.exportOnSave);
  onSave_->setToolTip(
      tr("Writes this export again each time the document is saved, so that a running game "
         "shows the edited font"));
  // Set by hand once, since toggled reports later changes and the connection is made after the box
  // got its first state.
  fntForm_->setEnabled(choice.fnt);
  connect(fnt_, &QCheckBox::toggled, fntForm_, &QWidget::setEnabled);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(font_, 0, 0, 1, 2);
  grid->addWidget(fnt_, 1, 0);
  grid->addWidget(fntForm_, 1, 1);
  grid->addWidget(whiteGlyphs_, 2, 0, 1, 2);
  grid->addWidget(wholePixels_, 3, 0, 1, 2);
  grid->addWidget(onSave_, 4, 0, 1, 2);
}

Dialogs::ExportChoice ExportOptions::choice() const {
  Dialogs::ExportChoice choice = initial_;
  choice.font = font_->isChecked();
  choice.fnt = fnt_->isChecked();
  choice.fntForm = static_cast<BmFont::Form>(fntForm_->currentData().toInt());
  choice.whiteGlyphs = whiteGlyphs_->isChecked();
  // For a pixel font the tick was forced, not chosen, so the document's own setting is left as it
  // came.
  if (!choice.pixelFont) choice.wholePixels = wholePixels_->isChecked();
  choice.exportOnSave = onSave_->isChecked();
  return choice;
}
