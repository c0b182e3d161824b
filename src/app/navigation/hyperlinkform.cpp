/*
 * Builds the Insert Hyperlink dialog: an editable list filled with the links typed before, with
 * OK, Cancel and Browse buttons. OK is enabled only while the trimmed text is not empty, and every
 * change of the text updates it. Browse calls the caller's function and puts any path it returns
 * into the text, which updates OK through the same signal. The caller reads Link after the dialog
 * has closed.
 */
#include "app/navigation/hyperlinkform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/accessiblenames.h"
#include "app/shell/splashform.h"

// Entries alternate a label and its patterns, separated by '|', with ';' between patterns inside
// one entry.
const QString THyperlinkForm::kBrowseFilter = QStringLiteral(
    "Mindorra Model (*.mdl)|*.mdl|Programs|*.sh;*.py;*.desktop;*.AppImage|HTML (*.html, "
    "*.htm)|*.html;*.htm|All files (*.*)|*.*");

THyperlinkForm::THyperlinkForm(QWidget* parent, const QStringList& known, TBrowse browse)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("HyperlinkForm"));
  setWindowTitle(QStringLiteral("Insert Hyperlink"));
  auto* icon = new QLabel(this);
  icon->setPixmap(TSplashForm::ProgramIcon().pixmap(32, 32));
  auto* label = new QLabel(QStringLiteral("Link to &URL or file:"), this);
  auto* explanation = new QLabel(
      QStringLiteral("Enter or locate the path to the document you want to link to.  This can "
                     "be an Internet address (URL), a model or document on your hard drive, or "
                     "a model or document on your company's network."),
      this);
  explanation->setWordWrap(true);
  links_ = new QComboBox(this);
  links_->setObjectName(QStringLiteral("HyperlinkList"));
  links_->setAccessibleName(QStringLiteral("Link to URL or file"));
  links_->setEditable(true);
  links_->setMaxVisibleItems(20);
  // NoInsert keeps text typed and confirmed with Enter out of the list.
  links_->setInsertPolicy(QComboBox::NoInsert);
  // The sort ignores letter case but removeDuplicates compares exactly, so "Plan.mdl" and
  // "plan.mdl" both stay.
  QStringList sorted = known;
  sorted.sort(Qt::CaseInsensitive);
  sorted.removeDuplicates();
  links_->addItems(sorted);
  // The dialog opens with nothing chosen and an empty text, even when links are known.
  links_->setCurrentIndex(-1);
  links_->setEditText(QString());
  links_->setMinimumWidth(380);
  // The buddy makes the label's &U mnemonic move focus to the list.
  label->setBuddy(links_);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  auto* browseButton =
      buttons->addButton(QStringLiteral("&Browse..."), QDialogButtonBox::ActionRole);
  browseButton->setObjectName(QStringLiteral("HyperlinkBrowse"));
  // Enter presses OK, but only while OK is enabled.
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browseButton, &QPushButton::clicked, this, [this, browse] {
    // Without a browse function the button does nothing.
    if (!browse) return;
    // SetLink changes the edit text, whose signal updates OK; a cancelled browse leaves the text
    // as it was.
    if (const std::optional<QString> chosen = browse()) SetLink(*chosen);
  });
  connect(links_, &QComboBox::editTextChanged, this, [this] { ok_->setEnabled(CanAccept()); });
  // The empty text was set before the signal was connected, so OK is disabled here by hand.
  ok_->setEnabled(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(label, 0, 1);
  layout->addWidget(explanation, 1, 1);
  layout->addWidget(links_, 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
  TAccessibleNames::NameControls(this);
}

QString THyperlinkForm::Link() const
{
  // The text is trimmed, so text made only of spaces counts as no link and keeps OK disabled.
  return links_->currentText().trimmed();
}

void THyperlinkForm::SetLink(const QString& link)
{
  links_->setEditText(link);
}

bool THyperlinkForm::CanAccept() const
{
  return !Link().isEmpty();
}
