/*
 * Builds the Oblique Thought dialog and keeps it in step with a TQuotes pool it borrows by
 * reference. The constructor lays out a coloured panel with a heading, a picture and a read-only
 * rich-text box, then a row holding the startup box and three buttons. It also resets the shared
 * insertion point to {-1,-1}, which TIdeaPlacement::SkipTaken reads as starting again from the
 * view's top left. The first show centres the window and takes a thought. Each Next takes another,
 * and ShowThought redraws it, decides whether Create Cogi is allowed and shows any failure to save
 * the pool.
 */
#include "app/ideas/quoteform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/dialogs/accessiblenames.h"
#include "document/modeldocument.h"
#include "platform/color.h"

namespace {

constexpr TColorRef kPanelColour = 0xFFEFF0;

}  // namespace

QColor TQuoteForm::PanelColour()
{
  return ToQColor(kPanelColour);
}

TQuoteForm::TQuoteForm(TQuotes& quotes, bool modelOpen, QWidget* parent)
    : QDialog(parent), quotes_(quotes), modelOpen_(modelOpen)
{
  setWindowTitle(QStringLiteral("Oblique Thought"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The reset happens at construction, not on show. Even a window that is built but never shown,
  // as at start with the box unticked, starts the row afresh.
  TModelDocument::InsertionPoint = {-1.0, -1.0};

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("thoughtPanel"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Window, PanelColour());
  colours.setColor(QPalette::Base, PanelColour());
  colours.setColor(QPalette::WindowText, Qt::black);
  colours.setColor(QPalette::Text, Qt::black);
  panel->setPalette(colours);

  auto* heading = new QLabel(QStringLiteral("Here's a thought"), panel);
  QFont headingFont = heading->font();
  // The heading is 1.4 times the default size, so a 9 pt font becomes 12.6 pt.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
  headingFont.setBold(true);
  heading->setFont(headingFont);
  auto* picture = new QLabel(panel);
  picture->setPixmap(QIcon(QStringLiteral(":/icons/thought.svg")).pixmap(QSize(56, 56)));
  picture->setAccessibleName(QStringLiteral("Light bulb"));

  text_ = new QTextEdit(panel);
  text_->setObjectName(QStringLiteral("thought"));
  text_->setAccessibleName(QStringLiteral("Thought"));
  text_->setReadOnly(true);
  text_->setFrameShape(QFrame::NoFrame);
  // The text box takes the panel's palette and paints no background of its own, so the thought
  // appears printed on the panel.
  text_->setPalette(colours);
  text_->setAutoFillBackground(false);
  text_->viewport()->setAutoFillBackground(false);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The standard menu is replaced by one that offers only Copy.
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(text_);
    menu.addAction(QStringLiteral("Copy"), this, &TQuoteForm::CopyThought);
    menu.exec(text_->viewport()->mapToGlobal(at));
  });

  auto* top = new QHBoxLayout;
  top->addWidget(heading, 1, Qt::AlignLeft | Qt::AlignTop);
  top->addWidget(picture, 0, Qt::AlignRight | Qt::AlignTop);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(14, 10, 14, 10);
  panelLayout->addLayout(top);
  panelLayout->addWidget(text_, 1);

  startup_ = new QCheckBox(QStringLiteral("&Show on next Startup"), this);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  problem_->setVisible(false);
  next_ = new QPushButton(QStringLiteral("&Next >"), this);
  create_ = new QPushButton(QStringLiteral("Create Cogi"), this);
  close_ = new QPushButton(QStringLiteral("&Close"), this);
  // Next is the default button, so Enter shows another thought instead of closing the window.
  next_->setDefault(true);
  connect(next_, &QPushButton::clicked, this, &TQuoteForm::Next);
  // The click checks the thought again. It does nothing before SetCreateCogi has been called, or
  // when the current thought is the no-quotes message or empty. The window stays open after a
  // hexagon is made.
  connect(create_, &QPushButton::clicked, this, [this] {
    if (createCogi_ && current_.Found && !current_.Text.isEmpty())
      createCogi_(current_.Text, current_.Author);
  });
  // Close only rejects. The caller reads the startup box afterwards, whatever the result.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(startup_);
  buttons->addStretch(1);
  buttons->addWidget(next_);
  buttons->addWidget(create_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addWidget(problem_);
  layout->addLayout(buttons);
  TAccessibleNames::NameControls(this);
  // Create Cogi starts disabled, and only ShowThought turns it on once a thought qualifies. The
  // fixed 460 by 220 size leaves long text to the box's scroll bar.
  create_->setEnabled(false);
  setFixedSize(460, 220);
}

bool TQuoteForm::ShowOnStartup() const
{
  return startup_->isChecked();
}

void TQuoteForm::SetShowOnStartup(bool on)
{
  startup_->setChecked(on);
}

void TQuoteForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Showing again after a hide keeps the position and the thought, because the work below runs
  // once.
  if (shownOnce_) return;
  shownOnce_ = true;
  // For a 1920 by 1040 available area at the origin, the area's centre (959,519) minus the
  // window's own centre (229,109) puts the top left at (730,410).
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
  Next();
}

void TQuoteForm::Next()
{
  // The picker gives 0 to count-1. Take falls back to the first line for anything outside that
  // range.
  current_ = quotes_.Take([](int count) { return QRandomGenerator::global()->bounded(count); });
  ShowThought();
}

void TQuoteForm::ShowThought()
{
  // The box is rebuilt from empty. The thought goes in a left-aligned block at 1.6 times the box's
  // font. Only when there is an author does a right-aligned italic block at the normal size
  // follow.
  text_->clear();
  QTextCursor cursor(text_->document());
  QTextBlockFormat left;
  left.setAlignment(Qt::AlignLeft);
  QTextCharFormat thought;
  QFont font = text_->font();
  font.setPointSizeF(font.pointSizeF() * 1.6);
  thought.setFont(font);
  cursor.setBlockFormat(left);
  cursor.setCharFormat(thought);
  cursor.insertText(current_.Text + QLatin1Char(' '));
  if (!current_.Author.isEmpty()) {
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setTopMargin(6);
    QTextCharFormat author;
    author.setFont(text_->font());
    author.setFontItalic(true);
    cursor.insertBlock(right, author);
    cursor.insertText(current_.Author);
  }
  // Only a real thought can become a hexagon: never the message that there are none, nor the
  // empty thought of a line without "=".
  create_->setEnabled(modelOpen_ && current_.Found && !current_.Text.trimmed().isEmpty() &&
                      TQuotes::Length(current_.Text) <= TQuotes::kMaxThoughtLength);
  // The save problem is read after every thought, so a later successful save clears the message
  // again.
  const QString& problem = quotes_.SaveProblem();
  problem_->setText(problem.isEmpty()
                        ? QString()
                        : QStringLiteral("The list of thoughts not yet shown could not be "
                                         "kept: %1")
                              .arg(problem));
  problem_->setVisible(!problem.isEmpty());
}

void TQuoteForm::CopyThought()
{
  // QTextEdit::copy copies only the selection, so everything is selected first. Collapsing the
  // cursor afterwards keeps the text from staying highlighted.
  text_->selectAll();
  text_->copy();
  QTextCursor cursor = text_->textCursor();
  cursor.clearSelection();
  text_->setTextCursor(cursor);
}
