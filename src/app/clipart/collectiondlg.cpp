/*
 * Lists the folders of a picture collection, each labelled with its category name and picture
 * count, so the user can pick one to add as a gallery category. The constructor fills the list and
 * stores each folder's relative path in the item's user data. Chosen reads that path back from the
 * current row once the dialog is accepted.
 */
#include "app/clipart/collectiondlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/accessiblenames.h"

TCollectionDlg::TCollectionDlg(const std::vector<TCollectionFolder>& folders, QWidget* parent)
    : QDialog(parent)
{
  setWindowTitle(QStringLiteral("Add Open Clip Art"));
  auto* caption = new QLabel(
      QStringLiteral("Choose a &folder of the Open Clip Art collection; its pictures become a "
                     "category of the gallery:"),
      this);
  caption->setWordWrap(true);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Folders"));
  caption->setBuddy(list_);
  for (const TCollectionFolder& folder : folders) {
    auto* item = new QListWidgetItem(QStringLiteral("%1  (%2 pictures)")
                                         .arg(TClipCollection::CategoryName(folder.Relative))
                                         .arg(folder.Pictures),
                                     list_);
    item->setData(Qt::UserRole, folder.Relative);
  }
  // Selecting the first row lets Enter accept a folder without a click; with no folders there is
  // no current row, and the button below stays disabled.
  if (list_->count() > 0) list_->setCurrentRow(0);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Add Category"));
  box->button(QDialogButtonBox::Ok)->setEnabled(list_->count() > 0);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(list_, 1);
  layout->addWidget(box);
  TAccessibleNames::NameControls(this);
  resize(440, 420);
}

QString TCollectionDlg::Chosen() const
{
  const QListWidgetItem* item = list_->currentItem();
  // Empty when no row is current, as when the folder list was empty.
  return item ? item->data(Qt::UserRole).toString() : QString();
}
