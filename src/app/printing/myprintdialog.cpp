/*
 * Builds and runs the print dialog. Preset loads the model's print settings and the options
 * remembered from the last run. ReadPrinter loads what belongs to the printer. Orientation, grey
 * and the Printer button write to the printer at once, and any of these or a copies change turns
 * Cancel into Close. The caller then reads the run through Options and copies the model settings
 * back with StoreInto. The presetting_ flag keeps the dialog's own filling of controls from
 * counting as a user change.
 */
#include "app/printing/myprintdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "app/printing/systemprinter.h"
#include "document/modeldocument.h"

namespace {

QDoubleSpinBox* MarginSpin(QWidget* parent)
{
  auto* spin = new QDoubleSpinBox(parent);
  // Margins run from 0 to 20 inches, shown to three decimals; StoreInto's tolerance depends on
  // this rounding.
  spin->setRange(0.0, 20.0);
  spin->setDecimals(3);
  spin->setSingleStep(0.1);
  spin->setSuffix(QStringLiteral(" inch"));
  return spin;
}

QLineEdit* PageEdit(QWidget* parent)
{
  auto* edit = new QLineEdit(parent);
  // Only digits can be typed; nine of them are more pages than any model has.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
  // The validator is parented to the edit, so it is deleted with it.
  edit->setMaximumWidth(80);
  return edit;
}

}  // namespace

TMyPrintDialog::TMyPrintDialog(TSystemPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer)
{
  Build();
  ReadPrinter();
}

void TMyPrintDialog::Build()
{
  auto* range = new QGroupBox(QStringLiteral(" Print Range "), this);
  CurrentViewButton = new QRadioButton(QStringLiteral("Current View"), range);
  WholeModelButton = new QRadioButton(QStringLiteral("Whole Model"), range);
  PagesButton = new QRadioButton(QStringLiteral("Pages"), range);
  SelectedButton = new QRadioButton(QStringLiteral("Selected"), range);
  FromEdit = PageEdit(range);
  ToEdit = PageEdit(range);
  auto* rangeLayout = new QGridLayout(range);
  rangeLayout->addWidget(CurrentViewButton, 0, 0, 1, 5);
  rangeLayout->addWidget(WholeModelButton, 1, 0, 1, 5);
  rangeLayout->addWidget(PagesButton, 2, 0);
  rangeLayout->addWidget(new QLabel(QStringLiteral("From:"), range), 2, 1);
  rangeLayout->addWidget(FromEdit, 2, 2);
  rangeLayout->addWidget(new QLabel(QStringLiteral("To:"), range), 2, 3);
  rangeLayout->addWidget(ToEdit, 2, 4);
  rangeLayout->addWidget(SelectedButton, 3, 0, 1, 5);
  // Typing a page number means printing pages.
  for (QLineEdit* edit : {FromEdit, ToEdit})
    connect(edit, &QLineEdit::textEdited, this, [this] { PagesButton->setChecked(true); });

  auto* options = new QGroupBox(QStringLiteral(" Options "), this);
  FitBox = new QCheckBox(QStringLiteral("Fit to one page"), options);
  BlankPagesBox = new QCheckBox(QStringLiteral("Include blank pages"), options);
  CopiesSpin = new QSpinBox(options);
  CopiesSpin->setRange(1, TPrintOptions::kMaxCopies);
  FramesBox = new QCheckBox(QStringLiteral("Frames"), options);
  ReverseBox = new QCheckBox(QStringLiteral("Reverse Print Order"), options);
  GrayscaleBox = new QCheckBox(QStringLiteral("Print Grayscale"), options);
  auto* optionsLayout = new QGridLayout(options);
  optionsLayout->addWidget(FitBox, 0, 0, 1, 2);
  optionsLayout->addWidget(BlankPagesBox, 1, 0, 1, 2);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Number of Copies:"), options), 2, 0);
  optionsLayout->addWidget(CopiesSpin, 2, 1);
  optionsLayout->addWidget(FramesBox, 3, 0, 1, 2);
  optionsLayout->addWidget(ReverseBox, 4, 0, 1, 2);
  optionsLayout->addWidget(GrayscaleBox, 5, 0, 1, 2);
  // Changing the copies counts as a printer change and turns Cancel into Close.
  connect(CopiesSpin, &QSpinBox::valueChanged, this, [this] { PrinterChanged(); });
  connect(GrayscaleBox, &QCheckBox::clicked, this, [this] { GrayscaleClicked(); });

  auto* bands = new QGroupBox(QStringLiteral(" Header/Footer "), this);
  HeaderBox = new QCheckBox(QStringLiteral("Header"), bands);
  FooterBox = new QCheckBox(QStringLiteral("Footer"), bands);
  CommentsEdit = new QLineEdit(bands);
  CommentsEdit->setMaxLength(1000);
  auto* bandsLayout = new QGridLayout(bands);
  bandsLayout->addWidget(HeaderBox, 0, 0);
  bandsLayout->addWidget(FooterBox, 0, 1);
  bandsLayout->addWidget(new QLabel(QStringLiteral("Comments:"), bands), 1, 0);
  bandsLayout->addWidget(CommentsEdit, 1, 1);

  auto* orientation = new QGroupBox(QStringLiteral(" Orientation "), this);
  PortraitButton = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
  LandscapeButton = new QRadioButton(QStringLiteral("L&andscape"), orientation);
  pagePicture_ = new QLabel(orientation);
  auto* orientationLayout = new QGridLayout(orientation);
  orientationLayout->addWidget(PortraitButton, 0, 0);
  orientationLayout->addWidget(LandscapeButton, 1, 0);
  orientationLayout->addWidget(pagePicture_, 0, 1, 2, 1);
  for (QRadioButton* button : {PortraitButton, LandscapeButton})
    connect(button, &QRadioButton::clicked, this, [this] { OrientationClicked(); });

  auto* margins = new QGroupBox(QStringLiteral(" Margins "), this);
  LeftSpin = MarginSpin(margins);
  RightSpin = MarginSpin(margins);
  TopSpin = MarginSpin(margins);
  BottomSpin = MarginSpin(margins);
  auto* marginsLayout = new QFormLayout(margins);
  marginsLayout->addRow(QStringLiteral("Left:"), LeftSpin);
  marginsLayout->addRow(QStringLiteral("Right:"), RightSpin);
  marginsLayout->addRow(QStringLiteral("Top:"), TopSpin);
  marginsLayout->addRow(QStringLiteral("Bottom:"), BottomSpin);

  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  PrinterButton = new QPushButton(QStringLiteral("&Printer"), this);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(PrinterButton, &QPushButton::clicked, this, [this] { PrinterClicked(); });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(PrinterButton);
  buttons->addStretch();

  auto* grid = new QGridLayout(this);
  grid->addWidget(range, 0, 0);
  grid->addWidget(options, 0, 1);
  grid->addLayout(buttons, 0, 2, 2, 1);
  grid->addWidget(bands, 1, 0, 1, 2);
  grid->addWidget(orientation, 2, 0);
  grid->addWidget(margins, 2, 1);
}

void TMyPrintDialog::Preset(const TModelDocument& d, const TPrintOptions& remembered)
{
  // The flag is held for the whole preset, so the copies spin and ReadPrinter do not mark the
  // dialog changed.
  presetting_ = true;
  CurrentViewButton->setChecked(true);
  // The Selected choice is offered only when the model has a selection; Options checks isEnabled
  // as well.
  SelectedButton->setEnabled(d.SelectedCount() > 0);
  pageCount_ = d.PageCount();
  FromEdit->clear();
  ToEdit->clear();
  FitBox->setChecked(remembered.FitToOnePage);
  BlankPagesBox->setChecked(remembered.IncludeBlankPages);
  // A remembered count outside 1 to kMaxCopies is pulled into range, for example 0 becomes 1.
  CopiesSpin->setValue(std::clamp(remembered.Copies, 1, TPrintOptions::kMaxCopies));
  FramesBox->setChecked(remembered.Frames);
  LeftSpin->setValue(d.LeftMargin);
  RightSpin->setValue(d.RightMargin);
  TopSpin->setValue(d.TopMargin);
  BottomSpin->setValue(d.BottomMargin);
  HeaderBox->setChecked(d.PrintHeader);
  FooterBox->setChecked(d.PrintFooter);
  CommentsEdit->setText(d.FooterComments);
  ReverseBox->setChecked(d.ReversePrintOrder);
  // Each Preset starts unchanged, with the Cancel label restored, even if an earlier run left it
  // as Close.
  changed_ = false;
  CancelButton->setText(QStringLiteral("&Cancel"));
  ReadPrinter();
  presetting_ = false;
}

void TMyPrintDialog::ReadPrinter()
{
  // The old flag is restored rather than cleared, because Preset calls this while already
  // presetting.
  const bool was = presetting_;
  presetting_ = true;
  setWindowTitle(QStringLiteral("Print - ") + printer_.DisplayName());
  const bool canSwitch = printer_.CanSwitchColour();
  GrayscaleBox->setEnabled(canSwitch);
  // A printer that cannot switch prints what it can; the box then says grey.
  GrayscaleBox->setChecked(!canSwitch || printer_.Printer().colorMode() == QPrinter::GrayScale);
  (printer_.Orientation() == 1 ? LandscapeButton : PortraitButton)->setChecked(true);
  ShowOrientationPicture();
  presetting_ = was;
}

void TMyPrintDialog::ShowOrientationPicture()
{
  const bool landscape = LandscapeButton->isChecked();
  // The 48 by 48 picture is transparent, with a white sheet drawn in it: 40 by 28 lying down for
  // landscape, 28 by 40 standing for portrait.
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const QRect sheet = landscape ? QRect(4, 12, 40, 28) : QRect(10, 4, 28, 40);
  painter.fillRect(sheet, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(sheet);
  // Ruled lines every 5 pixels stand for text. On the portrait sheet (top 4, bottom 43) they fall
  // at 10, 15, and so on up to 35.
  for (int y = sheet.top() + 6; y < sheet.bottom() - 4; y += 5)
    painter.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
  painter.end();
  pagePicture_->setPixmap(picture);
}

void TMyPrintDialog::PrinterChanged()
{
  // Changes made while presetting are the dialog's own and do not turn Cancel into Close.
  if (presetting_) return;
  changed_ = true;
  CancelButton->setText(QStringLiteral("&Close"));
}

void TMyPrintDialog::OrientationClicked()
{
  // The printer is changed at once; the model's orientation follows only through StoreInto.
  printer_.SetOrientation(LandscapeButton->isChecked() ? 1 : 0);
  ShowOrientationPicture();
  PrinterChanged();
}

void TMyPrintDialog::GrayscaleClicked()
{
  printer_.Printer().setColorMode(GrayscaleBox->isChecked() ? QPrinter::GrayScale
                                                            : QPrinter::Color);
  PrinterChanged();
}

void TMyPrintDialog::PrinterClicked()
{
  QPrintDialog setup(&printer_.Printer(), this);
  // Printing to a file is offered in the system dialog. A cancelled setup re-reads nothing and
  // changes nothing.
  setup.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (setup.exec() != QDialog::Accepted) return;
  ReadPrinter();
  PrinterChanged();
}

void TMyPrintDialog::reject()
{
  // After a printer change the result is kClosed rather than Rejected, so the caller can keep the
  // settings without printing.
  done(changed_ ? kClosed : QDialog::Rejected);
}

TPrintOptions TMyPrintDialog::Options() const
{
  TPrintOptions o;
  // Current View sets nothing here, so the range stays the one TPrintOptions starts with. Among
  // the other buttons, a checked one overrides it.
  if (WholeModelButton->isChecked()) o.Range = TPrintRange::WholeModel;
  if (PagesButton->isChecked()) o.Range = TPrintRange::Pages;
  // A Selected button left checked from before but now disabled falls back to that starting range.
  if (SelectedButton->isChecked() && SelectedButton->isEnabled()) o.Range = TPrintRange::Selected;
  o.FitToOnePage = FitBox->isChecked();
  o.IncludeBlankPages = BlankPagesBox->isChecked();
  o.Frames = FramesBox->isChecked();
  o.Copies = CopiesSpin->value();
  // An empty box leaves that end open: from the first page, to the last. A number that is no
  // page of the model is left to the job, which says so.
  const QString from = FromEdit->text().trimmed();
  const QString to = ToEdit->text().trimmed();
  // With 12 pages and both boxes empty, the range is 1 to 12. With From "3" and To empty it is 3
  // to 12. A model reporting 0 pages gives 1 to 1. The validator allows only digits, so toInt
  // reads the number as typed.
  o.Pages = TPageList::Range(from.isEmpty() ? 1 : from.toInt(),
                             to.isEmpty() ? std::max(1, pageCount_) : to.toInt());
  return o;
}

bool TMyPrintDialog::StoreInto(TModelDocument& d) const
{
  bool changed = false;
  // store writes a field only when it differs from the control, and notes that something changed.
  const auto store = [&changed](auto& field, const auto& value) {
    if (field == value) return;
    field = value;
    changed = true;
  };
  // A box shows a margin rounded; an untouched box leaves the model's own value.
  const auto margin = [&changed](double& field, const QDoubleSpinBox* spin) {
    // The spin shows a margin rounded to three decimals. A model margin of 1.23456 shows as 1.235,
    // a difference of 0.00044, so the model's exact value is kept unless the user moves the spin.
    if (std::abs(spin->value() - field) < 0.0005) return;
    field = spin->value();
    changed = true;
  };
  margin(d.LeftMargin, LeftSpin);
  margin(d.RightMargin, RightSpin);
  margin(d.TopMargin, TopSpin);
  margin(d.BottomMargin, BottomSpin);
  store(d.PrintHeader, HeaderBox->isChecked());
  store(d.PrintFooter, FooterBox->isChecked());
  store(d.FooterComments, CommentsEdit->text());
  store(d.ReversePrintOrder, ReverseBox->isChecked());
  // The model keeps orientation as 0 for portrait and 1 for landscape, the same encoding
  // ReadPrinter reads from the printer.
  store(d.Orientation, static_cast<std::uint8_t>(LandscapeButton->isChecked() ? 1 : 0));
  return changed;
}
