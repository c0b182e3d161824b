/*
 * A small tool window that takes one line at a time and hands it to the create callback; when the
 * callback succeeds, the line is cleared for the next one. Showing and hiding the window both
 * reset TModelDocument::InsertionPoint to (-1, -1). That point belongs to the class, not to one
 * document.
 */
#include "app/ideas/brainstormwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/accessiblenames.h"
#include "document/modeldocument.h"

TBrainstormWindow::TBrainstormWindow(std::function<bool(const QString&)> create, QWidget* parent)
    : QDialog(parent), createCogi_(std::move(create))
{
  setWindowTitle(QStringLiteral("Brainstorm"));
  // A tool window that stays above the others, with only a title bar and a close button.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  auto* label = new QLabel(QStringLiteral("Press Return to Create Cogi"), this);
  edit_ = new QLineEdit(this);
  // Typing stops at kMaxLine characters.
  edit_->setMaxLength(kMaxLine);
  edit_->setAccessibleName(QStringLiteral("Idea"));
  label->setBuddy(edit_);
  create_ = new QPushButton(QStringLiteral("Create Cogi"), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  // Return triggers Create Cogi. Close is not an auto default, so giving it focus does not take
  // Return away from Create.
  create_->setDefault(true);
  create_->setEnabled(false);
  close_->setAutoDefault(false);
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { create_->setEnabled(!text.isEmpty()); });
  connect(create_, &QPushButton::clicked, this, &TBrainstormWindow::CreateCogi);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(create_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  TAccessibleNames::NameControls(this);
  setMinimumWidth(340);
  edit_->setFocus();
}

void TBrainstormWindow::CreateCogi()
{
  const QString text = edit_->text();
  if (text.isEmpty()) return;
  // When the callback declines, the line stays for another try; without a callback, every line
  // counts as made.
  if (createCogi_ && !createCogi_(text)) return;
  edit_->clear();
  create_->setEnabled(false);
  edit_->setFocus();
}

void TBrainstormWindow::showEvent(QShowEvent* event)
{
  // The reset happens before the window is shown, so the first hexagon goes back to the starting
  // place.
  TModelDocument::InsertionPoint = {-1.0, -1.0};
  QDialog::showEvent(event);
  // Focus is set again here because focus set in the constructor comes before the window exists on
  // screen.
  edit_->setFocus();
}

void TBrainstormWindow::hideEvent(QHideEvent* event)
{
  TModelDocument::InsertionPoint = {-1.0, -1.0};
  QDialog::hideEvent(event);
}
