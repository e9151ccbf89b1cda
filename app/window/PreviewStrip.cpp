/*
 * Draws a sample text through EnginePreview over the current sheet and shows it on grey in a
 * scroll area. Edits of the controls, setModel() and sheetChanged() don't draw themselves; they
 * ask job_, which later runs redraw(). That reads the controls afresh, so several requests can
 * share one drawing. The result stays in picture_ and scale_ for callers to read.
 */
#include "window/PreviewStrip.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "window/IdleJob.h"
#include "sheet/Model.h"

PreviewStrip::PreviewStrip(QWidget* parent)
    : QWidget(parent),
      textField_(new QLineEdit(tr("Hello, World!"), this)),
      justificationBox_(new QComboBox(this)),
      scaleBox_(new QComboBox(this)),
      scroll_(new QScrollArea(this)),
      imageLabel_(new QLabel),
      noteLabel_(new QLabel(this)),
      job_(new IdleJob([this] { redraw(); }, this)) {
  textField_->setObjectName(QStringLiteral("previewTextField"));
  textField_->setToolTip(tr("A sample text, drawn below by the engine with this sheet"));
  justificationBox_->setObjectName(QStringLiteral("previewJustificationBox"));
  const QString names[] = {tr("Left"), tr("Center"), tr("Right")};
  for (int i = 0; i < 3; ++i) {
    // The label is translated, while the data holds the engine's own word, which redraw() passes
    // on. The names must stay in the order of kJustifications.
    justificationBox_->addItem(names[i], QString::fromLatin1(EnginePreview::kJustifications[i]));
  }
  scaleBox_->setObjectName(QStringLiteral("previewScaleBox"));
  scaleBox_->setToolTip(
      tr("How large the engine draws the sample: sheet pixels drawn 1, 2, 4 or 8 screen pixels "
         "wide, or the largest of those that fits the preview's width"));
  for (const int scale : kScales) scaleBox_->addItem(tr("%1x").arg(scale), scale);
  // 0 is no real scale; it tells redraw() to work one out from the room available.
  scaleBox_->addItem(tr("Fit"), 0);
  imageLabel_->setObjectName(QStringLiteral("previewImageLabel"));
  imageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The scroll area takes ownership of the label, which was made without a parent.
  scroll_->setWidget(imageLabel_);
  scroll_->setWidgetResizable(true);
  noteLabel_->setObjectName(QStringLiteral("previewNoteLabel"));
  noteLabel_->setWordWrap(true);
  // The note keeps two lines of room, said or not, so that the sheet above
  // does not move when one appears.
  noteLabel_->setMinimumHeight(2 * noteLabel_->fontMetrics().lineSpacing());
  noteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* textLabel = new QLabel(tr("&Preview:"), this);
  textLabel->setBuddy(textField_);
  auto* justificationLabel = new QLabel(tr("&Justification:"), this);
  justificationLabel->setBuddy(justificationBox_);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textLabel, 0, 0);
  layout->addWidget(textField_, 0, 1);
  layout->addWidget(justificationLabel, 0, 2);
  layout->addWidget(justificationBox_, 0, 3);
  auto* scaleLabel = new QLabel(tr("Magnif&y:"), this);
  scaleLabel->setBuddy(scaleBox_);
  layout->addWidget(scaleLabel, 0, 4);
  layout->addWidget(scaleBox_, 0, 5);
  layout->addWidget(scroll_, 1, 0, 1, 6);
  layout->addWidget(noteLabel_, 2, 0, 1, 6);
  layout->setColumnStretch(1, 1);

  // Connected after the lists are filled, since adding the first entry changes the current index
  // and would already ask for a drawing.
  connect(textField_, &QLineEdit::textChanged, job_, &IdleJob::request);
  connect(justificationBox_, &QComboBox::currentIndexChanged, job_, &IdleJob::request);
  connect(scaleBox_, &QComboBox::currentIndexChanged, job_, &IdleJob::request);
}

void PreviewStrip::setModel(const Model* model) {
  model_ = model;
  job_->request();
}

void PreviewStrip::sheetChanged() {
  job_->request();
}

bool PreviewStrip::isPending() const {
  return job_->isPending();
}

void PreviewStrip::redraw() {
  // A request made before there is a model ends here; setModel() asks again.
  if (!model_) return;
  const QString text = textField_->text();
  const std::string justification = justificationBox_->currentData().toString().toStdString();
  scale_ = scaleBox_->currentData().toInt();
  if (scale_ == 0) {
    // The picture at 1x tells how much larger the text may be drawn.
    picture_ = preview_.draw(*model_, text, justification, 1);
    const int room = scroll_->viewport()->width();
    scale_ = 1;
    // Relies on kScales rising, as the last one that fits wins. A picture 150 wide in a room of
    // 700 fits at 1, 2 and 4 (600) but not at 8 (1200), so 4 is taken. If none fits, or there is
    // no image, the scale stays 1 and the scroll area handles the excess.
    for (const int scale : kScales) {
      if (!picture_.image.isNull() && picture_.image.width() * scale <= room) scale_ = scale;
    }
  }
  // Drawn anew at the chosen scale instead of enlarging the first picture, so the image is the
  // engine's own output at that size.
  picture_ = preview_.draw(*model_, text, justification, scale_);
  // Set before the test for an image, so that a note is shown even when nothing could be drawn,
  // and an old one is replaced.
  noteLabel_->setText(picture_.note);
  if (picture_.image.isNull()) {
    imageLabel_->clear();
    return;
  }
  // Over the grey that the sheet shows through transparency too, so that
  // both dark and light glyphs stand out.
  QImage shown(picture_.image.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage starts with undefined pixels, so it must be filled before painting. The grey goes
  // into this copy; picture_ keeps its transparency.
  shown.fill(QColor::fromRgbF(0.5, 0.5, 0.5));
  QPainter painter(&shown);
  painter.drawImage(0, 0, picture_.image);
  // The painter has to let go of the image before it is turned into a pixmap.
  painter.end();
  imageLabel_->setPixmap(QPixmap::fromImage(shown));
  // Tall enough for the whole picture and a scroll bar under it, up to a
  // third of the sheet's usual room.
  const int frame = 2 * scroll_->frameWidth();
  const int bar = scroll_->horizontalScrollBar()->sizeHint().height();
  // The bar's height is counted whether or not it shows, so a wider text does not change the
  // strip's height. A picture 100 high gets 100 plus frame and bar; one 400 high gets 240 plus the
  // same and scrolls.
  scroll_->setFixedHeight(std::min(shown.height(), 240) + frame + bar);
}
