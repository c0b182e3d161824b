/*
 * Builds the find bar's widgets and turns their edits into requests. Typing starts a single-shot
 * timer that emits SearchRequested, option and scope changes request a search at once, and Enter
 * either searches or steps. The find feature drives a search through Begin, AddMatches,
 * ShowProgress and AddUnreadable, then closes it with End, while Reset clears it. Begin records
 * the scope and options, so a later Enter can tell whether the results on show still match the
 * fields. searching_ and finished_ decide what Enter, Close and the status text do.
 */
#include "app/find/findbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/find/findresults.h"

namespace {

// Formats the count with the locale's digit grouping and uses the singular only for exactly 1:
// Count(1, ...) gives "1 result" and Count(3, ...) gives "3 results".
QString Count(int n, const char* one, const char* many)
{
  return QStringLiteral("%1 %2").arg(QLocale().toString(n), QLatin1String(n == 1 ? one : many));
}

}  // namespace

TFindBar::TFindBar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("FindBar"));
  setAccessibleName(QStringLiteral("Find bar"));
  Build();
  hide();
}

void TFindBar::Build()
{
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FindText"));
  text_->setAccessibleName(QStringLiteral("Text to find"));
  text_->setPlaceholderText(QStringLiteral("Find a word or phrase"));
  text_->setClearButtonEnabled(true);
  text_->setMaxLength(1000);
  // No access keys here: the menu bar's letters stay theirs.
  auto* label = new QLabel(QStringLiteral("Find:"), this);
  label->setBuddy(text_);

  find_ = new QPushButton(QStringLiteral("Find"), this);
  find_->setAccessibleName(QStringLiteral("Find now"));
  find_->setToolTip(QStringLiteral("Find (Enter)"));
  previous_ = new QToolButton(this);
  previous_->setArrowType(Qt::UpArrow);
  previous_->setAccessibleName(QStringLiteral("Previous result"));
  previous_->setToolTip(QStringLiteral("Previous result (Shift+F3)"));
  next_ = new QToolButton(this);
  next_->setArrowType(Qt::DownArrow);
  next_->setAccessibleName(QStringLiteral("Next result"));
  next_->setToolTip(QStringLiteral("Next result (F3)"));
  close_ = new QToolButton(this);
  close_->setText(QStringLiteral("\u2715"));
  close_->setAutoRaise(true);
  close_->setAccessibleName(QStringLiteral("Close the find bar"));
  close_->setToolTip(QStringLiteral("Close (Esc)"));

  matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
  matchCase_->setAccessibleName(QStringLiteral("Match case"));
  wholeWords_ = new QCheckBox(QStringLiteral("Whole words"), this);
  wholeWords_->setAccessibleName(QStringLiteral("Whole words"));
  inNotes_ = new QCheckBox(QStringLiteral("In notes too"), this);
  inNotes_->setAccessibleName(QStringLiteral("In notes too"));
  inNotes_->setChecked(true);
  scope_ = new QComboBox(this);
  scope_->setObjectName(QStringLiteral("FindScope"));
  scope_->setAccessibleName(QStringLiteral("Search in"));
  scope_->addItems({QStringLiteral("This model"), QStringLiteral("Open models"),
                    QStringLiteral("This model and every model its gateways reach")});
  auto* scopeLabel = new QLabel(QStringLiteral("Search in:"), this);
  scopeLabel->setBuddy(scope_);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("FindStatus"));
  status_->setAccessibleName(QStringLiteral("Find status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  progress_ = new QProgressBar(this);
  progress_->setAccessibleName(QStringLiteral("Search progress"));
  // A range of 0 to 0 makes the bar a busy indicator, since the search's total is not known.
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(120);
  // Capped at the status label's height, so showing it does not make the second row taller.
  progress_->setMaximumHeight(status_->sizeHint().height());
  progress_->setTextVisible(false);
  progress_->hide();
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setAccessibleName(QStringLiteral("Cancel the search"));
  cancel_->hide();

  results_ = new TFindResults(this);
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("FindResults"));
  view_->setAccessibleName(QStringLiteral("Find results"));
  view_->setModel(results_);
  view_->setItemDelegate(new TFindResultDelegate(view_));
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAllColumnsShowFocus(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->header()->setStretchLastSection(true);
  view_->header()->setSectionResizeMode(TFindResults::ModelColumn, QHeaderView::Interactive);
  view_->setColumnWidth(TFindResults::ModelColumn, 180);
  view_->setColumnWidth(TFindResults::NumberColumn, 50);
  // Room for a header and six results; the splitter below the bar gives more.
  view_->setMinimumHeight(8 * (view_->fontMetrics().height() + 4));
  view_->hide();

  auto* first = new QHBoxLayout;
  first->addWidget(label);
  first->addWidget(text_, 1);
  first->addWidget(find_);
  first->addWidget(previous_);
  first->addWidget(next_);
  first->addSpacing(8);
  first->addWidget(scopeLabel);
  first->addWidget(scope_);
  first->addWidget(close_);
  auto* second = new QHBoxLayout;
  second->addWidget(matchCase_);
  second->addWidget(wholeWords_);
  second->addWidget(inNotes_);
  second->addSpacing(12);
  second->addWidget(status_, 1);
  second->addWidget(progress_);
  second->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(3);
  layout->addLayout(first);
  layout->addLayout(second);
  layout->addWidget(view_, 1);

  // Each edit restarts this single-shot timer, so only a pause of kTypingPauseMs after the last
  // key emits SearchRequested.
  typing_.setSingleShot(true);
  typing_.setInterval(kTypingPauseMs);
  connect(&typing_, &QTimer::timeout, this, &TFindBar::SearchRequested);
  // textEdited fires only on the user's edits, so SetText does not start a search.
  connect(text_, &QLineEdit::textEdited, this, &TFindBar::TextEdited);
  connect(text_, &QLineEdit::returnPressed, this, [this] {
    typing_.stop();
    // Enter again on the same search goes to the next result, as in a browser; a search that
    // was cancelled runs again.
    if (!searching_ && finished_ && ResultCount() > 0 && SameSearch())
      Q_EMIT StepRequested(1);
    else
      Q_EMIT SearchRequested();
  });
  // The Find button always searches again, even for the same text; stopping the timer first keeps
  // a pending search from following it.
  connect(find_, &QPushButton::clicked, this, [this] {
    typing_.stop();
    Q_EMIT SearchRequested();
  });
  connect(previous_, &QToolButton::clicked, this, [this] { Q_EMIT StepRequested(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { Q_EMIT StepRequested(1); });
  connect(close_, &QToolButton::clicked, this, &TFindBar::Close);
  connect(cancel_, &QPushButton::clicked, this, &TFindBar::CancelRequested);
  for (QCheckBox* box : {matchCase_, wholeWords_, inNotes_})
    connect(box, &QCheckBox::toggled, this, &TFindBar::OptionChanged);
  // A scope change counts as an option change, so it searches again at once.
  connect(scope_, &QComboBox::currentIndexChanged, this, &TFindBar::OptionChanged);
  connect(view_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { Q_EMIT ResultChosen(index.row()); });
  connect(view_, &QTreeView::activated, this,
          [this](const QModelIndex& index) { Q_EMIT ResultChosen(index.row()); });
  // Tab goes through the first row, then the options, then the results.
  QWidget* order[] = {text_,      find_,       previous_, next_,   scope_, close_,
                      matchCase_, wholeWords_, inNotes_,  cancel_, view_};
  // Each pair of neighbours is linked, which gives the order listed above.
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Esc acts only while the focus is inside the bar, so it does not close the bar from the model.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &TFindBar::Close);
}

void TFindBar::Open()
{
  show();
  // Selecting the old text lets the first key replace it.
  text_->setFocus(Qt::ShortcutFocusReason);
  text_->selectAll();
}

void TFindBar::Close()
{
  // Stopping the timer first keeps a pending search from starting after the bar is hidden.
  typing_.stop();
  if (searching_) Q_EMIT CancelRequested();
  // The keys go back to the model before the bar goes, or the focus would wander to
  // whichever window comes next and make it the active one.
  Q_EMIT Closing();
  hide();
}

TFindOptions TFindBar::Options() const
{
  // The braced values fill TFindOptions by position, so this order must follow its declaration.
  return {text_->text(), matchCase_->isChecked(), wholeWords_->isChecked(), inNotes_->isChecked()};
}

TFindScope TFindBar::Scope() const
{
  // The combo's items were added in the enum's order, 0 to 2, so the index casts straight to the
  // scope.
  return static_cast<TFindScope>(scope_->currentIndex());
}

void TFindBar::SetText(const QString& text)
{
  text_->setText(text);
}

void TFindBar::SetScope(TFindScope scope)
{
  // Blocking signals keeps currentIndexChanged from reaching OptionChanged and starting a search.
  const QSignalBlocker quiet(scope_);
  scope_->setCurrentIndex(static_cast<int>(scope));
}

bool TFindBar::SameSearch() const
{
  const TFindOptions now = Options();
  // Any difference, even only Match case, makes Enter run a new search instead of stepping.
  return Scope() == searchedScope_ && now.Text == searchedOptions_.Text &&
         now.MatchCase == searchedOptions_.MatchCase &&
         now.WholeWords == searchedOptions_.WholeWords && now.InNotes == searchedOptions_.InNotes;
}

void TFindBar::TextEdited()
{
  typing_.stop();
  // Clearing the text, or leaving only spaces, cancels any running search and empties the bar
  // instead of searching for nothing.
  if (text_->text().trimmed().isEmpty()) {
    Q_EMIT CancelRequested();
    Reset();
    return;
  }
  // The web is read from disk: it waits for Enter.
  if (Scope() != TFindScope::Web) typing_.start();
}

void TFindBar::OptionChanged()
{
  typing_.stop();
  // With no text there is nothing to search, so the change waits for the next search request.
  if (!text_->text().trimmed().isEmpty()) Q_EMIT SearchRequested();
}

void TFindBar::Begin(TFindScope scope)
{
  // The scope and options are stored as they are at the start, so SameSearch can later tell
  // whether the fields still describe the results on show.
  searchedScope_ = scope;
  results_->Clear();
  searchedOptions_ = Options();
  // Until End reports a search that was not cancelled, the results may be partial, so Enter
  // searches again rather than stepping.
  finished_ = false;
  unreadable_.clear();
  model_.clear();
  searched_ = 0;
  searching_ = true;
  status_->setToolTip(QString());
  ShowStatus(QStringLiteral("Searching\u2026"));
  progress_->show();
  cancel_->show();
  view_->show();
}

void TFindBar::AddMatches(const std::vector<TFindMatch>& matches)
{
  results_->Append(matches);
  // Refreshes the running count with the last model and total that ShowProgress stored.
  if (searching_) ShowProgress(model_, searched_);
}

void TFindBar::ShowProgress(const QString& model, int searched)
{
  // Stored before the check, so AddMatches can redraw the status with them.
  model_ = model;
  searched_ = searched;
  if (!searching_) return;
  QString text = QStringLiteral("Searching");
  // For example, in Open models while reading "models/plan.mdl" with 3 results, the status is
  // "Searching plan.mdl… 3 results"; in the web scope ", 5 models searched" follows.
  if (searchedScope_ != TFindScope::ThisModel && !model.isEmpty())
    text += QLatin1Char(' ') + QFileInfo(model).fileName();
  text += QStringLiteral("\u2026 ");
  text += Count(ResultCount(), "result", "results");
  if (searchedScope_ == TFindScope::Web)
    text += QStringLiteral(", ") + Count(searched, "model", "models") + QStringLiteral(" searched");
  ShowStatus(text);
}

void TFindBar::AddUnreadable(const QString& model, const QString& message)
{
  unreadable_ << model + QStringLiteral(": ") + message;
  // Each unreadable model adds one line, "<model>: <message>", to the status tooltip; the status
  // text itself gets only the count, at End.
  status_->setToolTip(QStringLiteral("Could not be read:\n") + unreadable_.join(QLatin1Char('\n')));
}

void TFindBar::End(const TWebSearchSummary& summary)
{
  searching_ = false;
  // A cancelled search leaves finished_ false, so Enter runs it again instead of stepping.
  finished_ = !summary.Cancelled;
  progress_->hide();
  cancel_->hide();
  // For example, a web search with 12 results over 40 models, one of them unreadable and then
  // cancelled, ends as "12 results in 40 models; 1 model could not be read; cancelled".
  QString text =
      ResultCount() == 0 ? QStringLiteral("No results") : Count(ResultCount(), "result", "results");
  if (searchedScope_ != TFindScope::ThisModel)
    text += QStringLiteral(" in ") + Count(summary.Searched, "model", "models");
  if (summary.Unreadable > 0)
    text += QStringLiteral("; ") + Count(summary.Unreadable, "model", "models") +
            QStringLiteral(" could not be read");
  if (summary.ModelsCut)
    text += QStringLiteral("; stopped at %1 models").arg(TWebSearchRequest::kMaxModels);
  if (summary.MatchesCut) text += QStringLiteral("; only the first shown");
  if (summary.Cancelled) text += QStringLiteral("; cancelled");
  ShowStatus(text);
}

void TFindBar::Reset()
{
  // Reset does not cancel by itself; TextEdited emits CancelRequested before calling it.
  searching_ = false;
  results_->Clear();
  searchedOptions_ = {};
  unreadable_.clear();
  status_->setToolTip(QString());
  ShowStatus(QString());
  progress_->hide();
  cancel_->hide();
  view_->hide();
}

int TFindBar::ResultCount() const
{
  return results_->rowCount();
}

int TFindBar::CurrentRow() const
{
  const QModelIndex current = view_->currentIndex();
  // Returns -1 when no row is current, which StepFrom reads as no position yet.
  return current.isValid() ? current.row() : -1;
}

void TFindBar::SetCurrentRow(int row)
{
  // Rows out of range are ignored, so a row number from before new results arrived does nothing.
  if (row < 0 || row >= ResultCount()) return;
  const QModelIndex index = results_->index(row, 0);
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
}

int TFindBar::StepFrom(int direction) const
{
  const int count = ResultCount();
  if (count == 0) return -1;
  const int current = CurrentRow();
  // With no current row, stepping forward starts at the first result and stepping backward at the
  // last.
  if (current < 0) return direction > 0 ? 0 : count - 1;
  // Adding count before the second % keeps the result non-negative, since C++'s % keeps the sign:
  // with 5 results, row 0 and -1 give (-1 + 5) % 5 = 4, and row 4 and +1 give 0.
  return ((current + direction) % count + count) % count;
}

QString TFindBar::Status() const
{
  return status_->text();
}

void TFindBar::ShowStatus(const QString& text)
{
  status_->setText(text);
  // The accessible description carries the same text, so screen readers hear the status.
  status_->setAccessibleDescription(text);
}
