/*
 * Builds the "Generate Report" dialog and turns its controls into a TReportOptions. The
 * constructor lays out the range and option groups and wires the page edits so that typing a page
 * number selects "Pages". Page-range checking is tied to the OK button. SetPageCount stores the
 * model's page count and reruns CheckRange. CheckRange asks TPageList to check the range built by
 * Options, shows its error or notice under the range, and disables OK on an error. Options reads
 * the controls afresh on every call, so the range it returns is the one that was checked.
 */
#include "app/publishing/generatereportdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/dialogs/accessiblenames.h"

namespace {

// The validator accepts 0 to 9 digits, so the largest value is 999999999, below the int limit of
// 2147483647, and toInt cannot overflow. Empty text also passes.
QLineEdit* PageEdit(QWidget* parent)
{
  auto* edit = new QLineEdit(parent);
  // Digits only, and few enough that the number fits.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
  edit->setMaximumWidth(80);
  return edit;
}

// Empty text fails toInt and gives 1. "0" parses, but it is below 1, so it also gives 1. "007"
// gives 7.
int PageNumber(const QLineEdit* edit)
{
  bool ok = false;
  const int page = edit->text().toInt(&ok);
  return ok && page >= 1 ? page : 1;
}

}  // namespace

// ok_ starts null and is set once the button box exists. CheckRange dereferences it, so the
// signals wired to CheckRange are connected only after that.
TGenerateReportDialog::TGenerateReportDialog(bool selectionExists, bool wholeModelOnly,
                                             QWidget* parent)
    : QDialog(parent),
      currentView_(new QRadioButton(QStringLiteral("Current View"))),
      wholeModel_(new QRadioButton(QStringLiteral("Whole Model"))),
      pages_(new QRadioButton(QStringLiteral("Pages"))),
      selected_(new QRadioButton(QStringLiteral("Selected"))),
      from_(PageEdit(this)),
      to_(PageEdit(this)),
      separatePages_(new QCheckBox(QStringLiteral("Separate Pages"))),
      byPosition_(new QRadioButton(QStringLiteral("By Screen Position (Topmost Leftmost)"))),
      byNumber_(new QRadioButton(QStringLiteral("By Number"))),
      includeSummary_(new QCheckBox(QStringLiteral("Include Summary Info"))),
      rangeMessage_(new QLabel),
      ok_(nullptr)
{
  setWindowTitle(QStringLiteral("Generate Report"));
  auto* range = new QGroupBox(QStringLiteral(" Report Range "), this);
  auto* rangeLayout = new QGridLayout(range);
  rangeLayout->addWidget(currentView_, 0, 0, 1, 5);
  rangeLayout->addWidget(wholeModel_, 1, 0, 1, 5);
  rangeLayout->addWidget(pages_, 2, 0);
  auto* fromLabel = new QLabel(QStringLiteral("From:"), range);
  fromLabel->setBuddy(from_);
  auto* toLabel = new QLabel(QStringLiteral("To:"), range);
  toLabel->setBuddy(to_);
  rangeLayout->addWidget(fromLabel, 2, 1);
  rangeLayout->addWidget(from_, 2, 2);
  rangeLayout->addWidget(toLabel, 2, 3);
  rangeLayout->addWidget(to_, 2, 4);
  rangeLayout->addWidget(selected_, 3, 0, 1, 5);
  rangeMessage_->setWordWrap(true);
  rangeMessage_->setVisible(false);
  rangeLayout->addWidget(rangeMessage_, 4, 0, 1, 5);
  auto* rangeGroup = new QButtonGroup(this);
  // The button group makes the four range choices exclusive of one another.
  for (QRadioButton* button : {currentView_, wholeModel_, pages_, selected_})
    rangeGroup->addButton(button);

  auto* options = new QGroupBox(QStringLiteral(" Report Options "), this);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(separatePages_);
  optionsLayout->addWidget(byPosition_);
  optionsLayout->addWidget(byNumber_);
  optionsLayout->addWidget(includeSummary_);
  // A second group makes the two listing orders exclusive, independent of the range group.
  auto* orderGroup = new QButtonGroup(this);
  orderGroup->addButton(byPosition_);
  orderGroup->addButton(byNumber_);

  auto* buttons = new QDialogButtonBox(this);
  // ok_ must be set here, before CheckRange is connected, because CheckRange enables and disables
  // it.
  ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok_->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(range);
  layout->addWidget(options);
  layout->addWidget(buttons);

  // These defaults are set before the toggled connections below exist, so they trigger neither
  // CheckRange nor UpdateSeparatePages.
  currentView_->setChecked(true);
  byPosition_->setChecked(true);
  selected_->setEnabled(selectionExists);
  // Typing a page number chooses the page range.
  for (QLineEdit* edit : {from_, to_}) {
    // textEdited fires only on user edits, so text set by code does not switch the range.
    // textChanged fires in both cases and reruns the check.
    connect(edit, &QLineEdit::textEdited, this, [this] { pages_->setChecked(true); });
    connect(edit, &QLineEdit::textChanged, this, &TGenerateReportDialog::CheckRange);
  }
  // toggled fires on both check and uncheck. Leaving "Pages" therefore reruns CheckRange, which
  // then leaves the check default-constructed and writes its text under the range.
  connect(pages_, &QRadioButton::toggled, this, &TGenerateReportDialog::CheckRange);
  connect(wholeModel_, &QRadioButton::toggled, this, &TGenerateReportDialog::UpdateSeparatePages);
  // In the save-to-file form, "Whole Model" is checked and every other range control is disabled.
  // That toggle runs UpdateSeparatePages through the connection above.
  if (wholeModelOnly) {
    wholeModel_->setChecked(true);
    for (QWidget* control : {static_cast<QWidget*>(currentView_), static_cast<QWidget*>(pages_),
                             static_cast<QWidget*>(selected_), static_cast<QWidget*>(from_),
                             static_cast<QWidget*>(to_)})
      control->setEnabled(false);
  }
  // Needed because the default "Current View" check happened before the connection existed, which
  // would otherwise leave "Separate Pages" in its initial state.
  UpdateSeparatePages();
  TAccessibleNames::NameControls(this);
}

void TGenerateReportDialog::UpdateSeparatePages()
{
  // "Separate Pages" can be used only while "Whole Model" is chosen.
  separatePages_->setEnabled(wholeModel_->isChecked());
}

// With "Current View" chosen, or "Selected" checked but disabled, Range keeps the value
// TReportOptions starts with. SeparatePages also needs "Whole Model", so a tick left over from
// earlier is ignored. Pages is always filled from the edits, whatever the range: From "" and To
// "5" give Range(1, 5).
TReportOptions TGenerateReportDialog::Options() const
{
  TReportOptions options;
  if (wholeModel_->isChecked())
    options.Range = TReportRange::WholeModel;
  else if (pages_->isChecked())
    options.Range = TReportRange::Pages;
  else if (selected_->isChecked() && selected_->isEnabled())
    options.Range = TReportRange::Selected;
  options.SeparatePages = wholeModel_->isChecked() && separatePages_->isChecked();
  options.Pages = TPageList::Range(PageNumber(from_), PageNumber(to_));
  options.Order = byPosition_->isChecked() ? TListingOrder::ByPosition : TListingOrder::ByNumber;
  options.IncludeSummary = includeSummary_->isChecked();
  return options;
}

// A count of 0 or less leaves the range unchecked.
void TGenerateReportDialog::SetPageCount(int count)
{
  pageCount_ = count;
  CheckRange();
}

QString TGenerateReportDialog::RangeMessage() const
{
  // A hidden label yields an empty string even if it still holds earlier text.
  return rangeMessage_->isHidden() ? QString() : rangeMessage_->text();
}

void TGenerateReportDialog::CheckRange()
{
  // The range is checked only when the page count is known and "Pages" is chosen. Otherwise the
  // check stays default-constructed.
  TPageList::TCheck check;
  if (pageCount_ > 0 && pages_->isChecked()) check = Options().Pages.Check(pageCount_);
  // An error takes precedence over a notice. The label is hidden whenever the chosen text is
  // empty.
  const QString text = check.Error.isEmpty() ? check.Notice : check.Error;
  rangeMessage_->setText(text);
  rangeMessage_->setHidden(text.isEmpty());
  // The same words the command line uses; a range with no page of the model reports nothing.
  ok_->setEnabled(check.Error.isEmpty());
}
