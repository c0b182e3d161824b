// One use of the clipart gallery: the user's catalogue read fresh, what the window changes in
// it, and writing it back when the window closes. The catalogue lives in the user's data
// folder; the shipped clips are added to it the first time the gallery is used, so that a
// fresh install is not empty. A catalogue that does not read to its end is never written
// back: the gallery shows what it could read and works read-only, keeping the file.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "io/clipart/clipartcatalogue.h"
#include "platform/datafolders.h"

struct TShippedClip {
  QString Category;
  QString Path;
};

class TClipartGallery {
 public:
  struct TOptions {
    QString CataloguePath;
    TDataFolders Folders;
    // Add the shipped clips when there is no catalogue yet.
    bool AddShippedClips = true;
    // The colour around the picture in a new thumbnail.
    QColor Background = Qt::white;
  };

  explicit TClipartGallery(TOptions options);

  // The catalogue's place in the user's data folder.
  static QString DefaultCataloguePath(const TDataFolders& folders);
  // The clips the program ships: each picture file in a category folder under "clipart".
  static std::vector<TShippedClip> ShippedClips(const TDataFolders& folders);

  // Reads the catalogue (see above); the gallery is unmodified afterwards unless the shipped
  // clips were added.
  void Open();

  TClipartCatalogue& Catalogue() { return catalogue_; }
  const TClipartCatalogue& Catalogue() const { return catalogue_; }
  const QString& CataloguePath() const { return options_.CataloguePath; }
  const TDataFolders& Folders() const { return options_.Folders; }

  bool ReadOnly() const { return readOnly_; }
  // What the user is told about a catalogue kept read-only.
  const QString& Problem() const { return problem_; }
  bool AddedShippedClips() const { return addedShipped_; }

  bool Modified() const { return modified_; }
  void MarkModified() { modified_ = true; }
  void ClearModified() { modified_ = false; }
  // Writes the catalogue (deletes it when empty) and clears the modified flag; nothing when
  // read-only. Throws EStreamError naming the file.
  void Save();

  // Keys and files.
  QString KeyOf(const QString& path) const;
  QString PathOf(const QString& key) const;
  // A new thumbnail for a picture file, as the catalogue keeps it.
  QByteArray MakeThumbnail(const QString& path) const;
  // A clip's thumbnail for the window, decoded once; blank when it is damaged or missing.
  QImage ThumbnailImage(const TClipRecord& clip);

 private:
  TOptions options_;
  TClipartCatalogue catalogue_;
  bool readOnly_ = false;
  bool modified_ = false;
  bool addedShipped_ = false;
  QString problem_;
  QHash<QByteArray, QImage> decoded_;
};
