/*
 * Builds the Clip Properties window from a question and reads the ticked categories back as its
 * answer. The list is filled from the gallery's catalogue, ticking the names the question gives;
 * names not in the catalogue are dropped. New Category goes through the shared category commands,
 * which change the catalogue, and then the list is refilled with what was ticked. The apply-to-all
 * box counts only when the question was about several files.
 */
#include "app/clipart/clippropertiesdlg.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/clipart/categorycommands.h"
#include "app/clipart/clipartgallery.h"
#include "app/dialogs/accessiblenames.h"
#include "io/clipart/clipthumbnail.h"

TClipPropertiesDlg::TClipPropertiesDlg(TClipartGallery& gallery, IDialogService& dialogs,
                                       const TClipQuestion& question, QWidget* parent)
    : QDialog(parent), gallery_(gallery), dialogs_(dialogs), several_(question.Several)
{
  setWindowTitle(QStringLiteral("Clip Properties"));
  auto* picture = new QLabel(this);
  // Four pixels more than a thumbnail's side leave room for the frame.
  picture->setFixedSize(TClipThumbnail::kSide + 4, TClipThumbnail::kSide + 4);
  picture->setFrameShape(QFrame::StyledPanel);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(QPixmap::fromImage(question.Thumbnail));
  picture->setAccessibleName(QStringLiteral("Thumbnail"));

  auto* fileCaption = new QLabel(QStringLiteral("File Name:"), this);
  auto* file = new QLabel(QDir::toNativeSeparators(question.Key), this);
  file->setWordWrap(true);
  file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  file->setAccessibleName(QStringLiteral("File Name"));
  auto* listCaption = new QLabel(QStringLiteral("&Categories:"), this);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Categories"));
  listCaption->setBuddy(list_);
  newCategory_ = new QPushButton(QStringLiteral("&New Category..."), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  applyToAll_ = new QCheckBox(QStringLiteral("&Add All Clips to the Selected Galleries"), this);
  applyToAll_->setVisible(question.Several);
  // A read-only catalogue cannot take a new category, so the button is off, though ticking still
  // works.
  newCategory_->setEnabled(!gallery_.ReadOnly());
  connect(newCategory_, &QPushButton::clicked, this, &TClipPropertiesDlg::NewCategory);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout;
  // The picture spans the four rows of the right-hand column and stays at the top.
  grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
  grid->addWidget(fileCaption, 0, 1);
  grid->addWidget(file, 1, 1);
  grid->addWidget(listCaption, 2, 1);
  grid->addWidget(list_, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newCategory_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addWidget(applyToAll_);
  layout->addLayout(buttons);
  TAccessibleNames::NameControls(this);
  // The extra height makes room for the apply-to-all check box.
  resize(400, question.Several ? 336 : 300);
  Fill(question.Ticked);
}

void TClipPropertiesDlg::Fill(const QStringList& ticked)
{
  list_->clear();
  for (const QString& name : gallery_.Catalogue().Categories()) {
    auto* item = new QListWidgetItem(name, list_);
    // Items can be checked but not edited, so category names cannot be changed here.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
  }
  // The first row is made current so the keyboard starts in the list; an empty catalogue leaves
  // none.
  if (list_->count() > 0) list_->setCurrentRow(0);
}

bool TClipPropertiesDlg::Tick(const QString& category, bool on)
{
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text() == category) {
      list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      return true;
    }
  return false;
}

TClipAnswer TClipPropertiesDlg::Answer() const
{
  TClipAnswer answer;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked)
      answer.Categories.append(list_->item(i)->text());
  // A hidden box is ignored even when it is checked.
  answer.ApplyToAll = several_ && applyToAll_->isChecked();
  return answer;
}

void TClipPropertiesDlg::NewCategory()
{
  // The ticks are taken before the catalogue changes, because Fill rebuilds the list from the
  // catalogue and would lose them.
  const QStringList ticked = Answer().Categories;
  const std::optional<QString> added = TCategoryCommands(gallery_, dialogs_).NewCategory();
  // When nothing was added, the list is left as it was.
  if (!added) return;
  // A category made for this clip is meant for it.
  Fill(ticked + QStringList{*added});
}
