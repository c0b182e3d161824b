// The Oblique Thought window: a thought and its author on a pale panel, "Next >" for another,
// "Create Cogi" to put the thought into the model as a hexagon, "Copy" on the text's menu,
// and whether a thought greets the user at the next start.
#pragma once

#include <QDialog>
#include <functional>

#include "app/ideas/quotes.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

class TQuoteForm : public QDialog {
  Q_OBJECT

 public:
  // The window works on the pool it is given; modelOpen tells whether a thought can become
  // a hexagon. Creating the window starts the placement of new hexagons afresh.
  TQuoteForm(TQuotes& quotes, bool modelOpen, QWidget* parent = nullptr);

  // Takes a thought from the pool and shows it.
  void Next();
  const TQuotes::TThought& Current() const { return current_; }
  // What "Create Cogi" does with the thought and its author.
  void SetCreateCogi(std::function<void(const QString&, const QString&)> create)
  {
    createCogi_ = std::move(create);
  }

  bool ShowOnStartup() const;
  void SetShowOnStartup(bool on);
  // Copies the whole thought as rich text and leaves nothing selected.
  void CopyThought();

  QTextEdit& TextBox() const { return *text_; }
  QPushButton& NextButton() const { return *next_; }
  QPushButton& CreateButton() const { return *create_; }
  QPushButton& CloseButton() const { return *close_; }
  QCheckBox& StartupBox() const { return *startup_; }
  QLabel& ProblemLabel() const { return *problem_; }

  // The panel's colour.
  static QColor PanelColour();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowThought();

  TQuotes& quotes_;
  bool modelOpen_;
  bool shownOnce_ = false;
  TQuotes::TThought current_;
  std::function<void(const QString&, const QString&)> createCogi_;
  QTextEdit* text_;
  QCheckBox* startup_;
  QPushButton* next_;
  QPushButton* create_;
  QPushButton* close_;
  QLabel* problem_;
};
