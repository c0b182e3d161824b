// The Edit Category List dialog: the gallery's categories with New, Delete and Rename.
#pragma once

#include <QDialog>

class IDialogService;
class QListWidget;
class QPushButton;
class TClipartGallery;

class TCategoryDlg : public QDialog {
  Q_OBJECT

 public:
  TCategoryDlg(TClipartGallery& gallery, IDialogService& dialogs, QWidget* parent = nullptr);

  QListWidget& CategoryList() const { return *list_; }
  QPushButton& NewButton() const { return *new_; }
  QPushButton& DeleteButton() const { return *delete_; }
  QPushButton& RenameButton() const { return *rename_; }

  // The chosen category, or empty.
  QString Chosen() const;
  void Choose(const QString& name);

 private:
  void Fill(const QString& chosen);
  void UpdateButtons();

  TClipartGallery& gallery_;
  IDialogService& dialogs_;
  QListWidget* list_;
  QPushButton* new_;
  QPushButton* delete_;
  QPushButton* rename_;
};
