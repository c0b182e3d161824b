// Chooses a folder of an installed picture collection to become a category of the gallery.
#pragma once

#include <QDialog>
#include <vector>

#include "app/clipart/clipcollection.h"

class QListWidget;

class TCollectionDlg : public QDialog {
  Q_OBJECT

 public:
  TCollectionDlg(const std::vector<TCollectionFolder>& folders, QWidget* parent = nullptr);

  QListWidget& FolderList() const { return *list_; }
  // The chosen folder, relative to the collection, or empty.
  QString Chosen() const;

 private:
  QListWidget* list_;
};
