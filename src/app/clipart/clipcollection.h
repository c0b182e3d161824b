// A collection of pictures installed on the system that the gallery offers to draw from:
// Debian's openclipart-svg package puts its pictures in folders by subject under
// /usr/share/openclipart/svg. Each folder that holds pictures can become a category.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct TCollectionFolder {
  QString Relative;  // the folder inside the collection, "signs_and_symbols/flags"
  int Pictures = 0;  // picture files directly inside it
};

class TClipCollection {
 public:
  // At most this many pictures are taken from one folder, and this many folders listed.
  static constexpr int kMaxPictures = 2000;
  static constexpr int kMaxFolders = 1000;

  // The collection's root in the XDG data folders (dataDirs as XDG_DATA_DIRS), or empty when
  // it is not installed.
  static QString Find(const QString& dataDirs);
  static QString Find();
  // The folders holding pictures, sorted by name.
  static std::vector<TCollectionFolder> Folders(const QString& root);
  // The pictures directly inside one folder, sorted by name.
  static QStringList Pictures(const QString& root, const QString& relative);
  // The category a folder becomes: "signs_and_symbols/map_symbols" ->
  // "Signs and Symbols / Map Symbols".
  static QString CategoryName(const QString& relative);
};
