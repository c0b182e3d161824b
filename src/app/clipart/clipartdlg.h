// The Insert Clipart window: the gallery's categories on the left, the chosen category's clips
// as thumbnails on the right, and the buttons and menus that import, sort and remove clips.
// OK gives the chosen clip's file, Browse... any picture file; the window never writes the
// catalogue itself (its user does on closing), except Update Thumbnails, which saves at once.
// Long work (importing, remaking thumbnails) runs under a modal progress with Cancel, so that
// nothing else can change the gallery meanwhile.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "app/clipart/clipcollection.h"
#include "app/clipart/clippropertiesdlg.h"

class IDialogService;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TClipartGallery;
struct TClipRecord;

class TClipartDlg : public QDialog {
  Q_OBJECT

 public:
  // The pictures the file dialogs offer.
  static const QString kPictureFilter;
  // Cells of the grid: the thumbnail with a margin of 5 and the file's name below it.
  static constexpr int kCellWidth = 90;
  static constexpr int kCellHeight = 108;
  static constexpr int kColumns = 3;
  // At most this many files are imported at once.
  static constexpr int kMaxImport = 10'000;

  // The gallery's own dialogs, replaceable so that tests can answer them.
  struct THooks {
    std::function<TClipAnswer(QWidget*, const TClipQuestion&)> ClipProperties;
    std::function<QString(QWidget*, const std::vector<TCollectionFolder>&)> CollectionFolder;
  };

  TClipartDlg(TClipartGallery& gallery, IDialogService& dialogs, QWidget* parent = nullptr);

  void SetHooks(THooks hooks);
  // The installed collection offered as a source of categories; empty hides the offer.
  void SetCollectionRoot(const QString& root);

  // The picture file chosen with OK or Browse..., or none.
  const std::optional<QString>& Result() const { return result_; }

  // ---- What the window shows
  QString ChosenCategory() const;
  bool ChooseCategory(const QString& name);
  // The keys of the clips shown, in order.
  QStringList ShownKeys() const;
  QString SelectedKey() const;
  bool SelectClip(const QString& key);
  // The window as it is after a show: the list of categories afresh, the grid refilled.
  void Refresh();

  // ---- The buttons' and menus' work
  void Ok();
  void Browse();
  void ImportClips();
  void Properties();
  void EditCategoryList();
  void NewCategory();
  void RenameCategory();
  void DeleteCategory();
  void DeleteClip();
  void UpdateThumbnails();
  void AddFromCollection();

  // The two right-click menus as they would show now; the caller owns them.
  QMenu* CategoryMenu();
  QMenu* ClipMenu();

  QListWidget& CategoryList() const { return *categories_; }
  QListWidget& ClipGrid() const { return *grid_; }
  QLabel& GridHeader() const { return *header_; }
  QLabel& ProblemLabel() const { return *problem_; }
  QPushButton& CategoriesButton() const { return *categoriesButton_; }
  QPushButton& PropertiesButton() const { return *properties_; }
  QPushButton& ImportButton() const { return *import_; }
  QPushButton& BrowseButton() const { return *browse_; }
  QPushButton& CollectionButton() const { return *collection_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CloseButton() const { return *close_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillCategories(const QString& keep);
  void FillGrid(const QString& select);
  void UpdateButtons();
  TClipAnswer AskClipProperties(const TClipQuestion& question);
  QString AskCollectionFolder(const std::vector<TCollectionFolder>& folders);
  // The clip's categories changed: refresh and keep it selected when it is still shown.
  void Changed(const QString& select);

  TClipartGallery& gallery_;
  IDialogService& dialogs_;
  THooks hooks_;
  QString collectionRoot_;
  std::optional<QString> result_;
  bool refreshed_ = false;
  QListWidget* categories_;
  QListWidget* grid_;
  QLabel* header_;
  QLabel* problem_;
  QPushButton* categoriesButton_;
  QPushButton* properties_;
  QPushButton* import_;
  QPushButton* browse_;
  QPushButton* collection_;
  QPushButton* ok_;
  QPushButton* close_;
};
