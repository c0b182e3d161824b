// The Brainstorm window: each line typed and confirmed with Return (or "Create Cogi") becomes
// a hexagon in the model, laid out in rows. A small window that stays on top; showing or
// hiding it starts the placement of new hexagons afresh at the view's top left.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

class TBrainstormWindow : public QDialog {
  Q_OBJECT

 public:
  // create makes a hexagon from a line; false when none was made (the line stays).
  explicit TBrainstormWindow(std::function<bool(const QString&)> create, QWidget* parent = nullptr);

  QLineEdit& Edit() const { return *edit_; }
  QPushButton& CreateButton() const { return *create_; }
  QPushButton& CloseButton() const { return *close_; }

  // The longest line taken.
  static constexpr int kMaxLine = 2000;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CreateCogi();

  std::function<bool(const QString&)> createCogi_;
  QLineEdit* edit_;
  QPushButton* create_;
  QPushButton* close_;
};
