// The find bar at the top of the model area: the text to find, "Match case", "Whole words",
// "In notes too", where to look (this model, the open models, or this model and every model
// its gateways reach), the results with their matches highlighted, and the search's progress
// with a Cancel while it runs. It only shows and asks; the find feature runs the searches
// and shows the results chosen.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "io/search/websearch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeView;
class TFindResults;

enum class TFindScope { ThisModel = 0, OpenModels = 1, Web = 2 };

class TFindBar : public QWidget {
  Q_OBJECT

 public:
  // Typing searches by itself after this pause, in the models open (the web is read from
  // disk, so it waits for Enter).
  static constexpr int kTypingPauseMs = 250;

  explicit TFindBar(QWidget* parent = nullptr);

  // Shows the bar with the text ready to be typed over.
  void Open();
  // Hides the bar; a search still running is cancelled.
  void Close();

  TFindOptions Options() const;
  TFindScope Scope() const;
  void SetText(const QString& text);
  void SetScope(TFindScope scope);

  // ---- A search: its start, what it finds, its progress and its end
  void Begin(TFindScope scope);
  void AddMatches(const std::vector<TFindMatch>& matches);
  void ShowProgress(const QString& model, int searched);
  void AddUnreadable(const QString& model, const QString& message);
  void End(const TWebSearchSummary& summary);
  // No search: nothing to look for.
  void Reset();
  bool Searching() const { return searching_; }

  // ---- The results
  const TFindResults& Results() const { return *results_; }
  int ResultCount() const;
  int CurrentRow() const;
  void SetCurrentRow(int row);
  // The row after (direction 1) or before (-1) the current one, round the ends; -1 when
  // there are no results.
  int StepFrom(int direction) const;
  QString Status() const;
  QStringList Unreadable() const { return unreadable_; }

  QLineEdit& TextField() const { return *text_; }
  QTreeView& ResultsView() const { return *view_; }

 Q_SIGNALS:
  // The text, an option or the scope changed, or Enter was pressed.
  void SearchRequested();
  void CancelRequested();
  void ResultChosen(int row);
  void StepRequested(int direction);
  // The bar is about to hide.
  void Closing();

 private:
  void Build();
  void OptionChanged();
  void TextEdited();
  void ShowStatus(const QString& text);
  // The bar asks for what the results on show were found with.
  bool SameSearch() const;

  QLineEdit* text_ = nullptr;
  QPushButton* find_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* close_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QCheckBox* inNotes_ = nullptr;
  QComboBox* scope_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTreeView* view_ = nullptr;
  TFindResults* results_ = nullptr;
  QTimer typing_;
  TFindScope searchedScope_ = TFindScope::ThisModel;
  TFindOptions searchedOptions_;
  QStringList unreadable_;
  QString model_;
  int searched_ = 0;
  bool searching_ = false;
  bool finished_ = false;  // the results on show are all there are
};
