/*
 * Builds the Edit Category List dialog: the catalogue's categories in a list, with New, Delete and
 * Rename beside it and a Close that accepts. Each button runs a fresh TCategoryCommands on the
 * shared gallery. When the command changed something, the button rebuilds the list through Fill,
 * choosing the added or renamed category. Fill ends in UpdateButtons, which also runs whenever the
 * list's current row changes, so the buttons follow both the choice and the gallery's read-only
 * state.
 */
#include "app/clipart/categorydlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/clipart/categorycommands.h"
#include "app/clipart/clipartgallery.h"
#include "app/dialogs/accessiblenames.h"

TCategoryDlg::TCategoryDlg(TClipartGallery& gallery, IDialogService& dialogs, QWidget* parent)
    : QDialog(parent), gallery_(gallery), dialogs_(dialogs)
{
  setWindowTitle(QStringLiteral("Edit Category List"));
  auto* caption = new QLabel(QStringLiteral("Edit Category List or Create a new one:"), this);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Categories"));
  caption->setBuddy(list_);
  new_ = new QPushButton(QStringLiteral("&New Category..."), this);
  delete_ = new QPushButton(QStringLiteral("&Delete Category"), this);
  rename_ = new QPushButton(QStringLiteral("&Rename Category..."), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setDefault(true);
  auto* note = new QLabel(QStringLiteral("You can also add, delete or rename categories by right "
                                         "clicking on the category list in the Clipart Dialog."),
                          this);
  note->setWordWrap(true);

  // A commands object is made for each click. It holds only references to the gallery and the
  // dialog service, so nothing is kept between clicks.
  connect(new_, &QPushButton::clicked, this, [this] {
    if (const auto added = TCategoryCommands(gallery_, dialogs_).NewCategory()) Fill(*added);
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // After a delete no name is passed, so Fill chooses the first row again.
    if (TCategoryCommands(gallery_, dialogs_).DeleteCategory(Chosen())) Fill(QString());
  });
  connect(rename_, &QPushButton::clicked, this, [this] {
    // Chosen() is the current list item's text, so the rename applies to whatever row is current
    // when the button is pressed.
    if (const auto renamed = TCategoryCommands(gallery_, dialogs_).RenameCategory(Chosen()))
      Fill(*renamed);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(list_, &QListWidget::currentRowChanged, this, &TCategoryDlg::UpdateButtons);

  auto* grid = new QGridLayout;
  // The list spans all five grid rows. Row 3 stretches, which keeps Close at the bottom, apart
  // from the three command buttons.
  grid->addWidget(list_, 0, 0, 5, 1);
  grid->addWidget(new_, 0, 1);
  grid->addWidget(delete_, 1, 1);
  grid->addWidget(rename_, 2, 1);
  grid->setRowStretch(3, 1);
  grid->addWidget(close, 4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addLayout(grid, 1);
  layout->addWidget(note);
  TAccessibleNames::NameControls(this);
  resize(420, 320);
  // Fill runs last because UpdateButtons enables and disables the buttons, which must already
  // exist.
  Fill(QString());
}

QString TCategoryDlg::Chosen() const
{
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->text() : QString();
}

void TCategoryDlg::Choose(const QString& name)
{
  const QList<QListWidgetItem*> found = list_->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) list_->setCurrentItem(found.first());
}

void TCategoryDlg::Fill(const QString& chosen)
{
  list_->clear();
  list_->addItems(gallery_.Catalogue().Categories());
  // Row 0 is chosen first, so a name that is not found still leaves a choice. An empty catalogue
  // leaves no current item, which disables Delete and Rename.
  if (list_->count() > 0) list_->setCurrentRow(0);
  // Choose matches the whole name exactly; the first matching item becomes current.
  if (!chosen.isEmpty()) Choose(chosen);
  UpdateButtons();
}

void TCategoryDlg::UpdateButtons()
{
  // New needs only a writable gallery. Delete and Rename also need a current item.
  const bool editable = !gallery_.ReadOnly();
  const bool chosen = list_->currentItem() != nullptr;
  new_->setEnabled(editable);
  delete_->setEnabled(editable && chosen);
  rename_->setEnabled(editable && chosen);
}
