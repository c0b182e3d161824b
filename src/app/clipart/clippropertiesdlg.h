// The Clip Properties dialog: a clip's thumbnail, its file, and the categories it belongs to
// as a list to tick, with "New Category..."; while several files are imported, the check box
// that applies the answer to the rest. OK is also the cancel button: closing it any way
// gives the ticked categories.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

class IDialogService;
class QCheckBox;
class QListWidget;
class QPushButton;
class TClipartGallery;

// What the dialog is asked about and what it answers.
struct TClipQuestion {
  QString Key;
  QImage Thumbnail;
  QStringList Ticked;
  bool Several = false;  // importing several files: offer to apply the answer to all
};

struct TClipAnswer {
  QStringList Categories;
  bool ApplyToAll = false;
};

class TClipPropertiesDlg : public QDialog {
  Q_OBJECT

 public:
  TClipPropertiesDlg(TClipartGallery& gallery, IDialogService& dialogs,
                     const TClipQuestion& question, QWidget* parent = nullptr);

  TClipAnswer Answer() const;
  // Ticks or unticks a category by name; false when the list has no such category.
  bool Tick(const QString& category, bool on);

  QListWidget& CategoryList() const { return *list_; }
  QCheckBox& ApplyToAllBox() const { return *applyToAll_; }
  QPushButton& NewCategoryButton() const { return *newCategory_; }
  QPushButton& OkButton() const { return *ok_; }

 private:
  void Fill(const QStringList& ticked);
  void NewCategory();

  TClipartGallery& gallery_;
  IDialogService& dialogs_;
  bool several_;
  QListWidget* list_;
  QCheckBox* applyToAll_;
  QPushButton* newCategory_;
  QPushButton* ok_;
};
