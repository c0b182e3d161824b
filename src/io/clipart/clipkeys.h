// How the gallery names a picture file (its key). A picture inside the shipped data folder is
// named relative to that folder, so that the catalogue keeps working when the program is
// installed in another prefix or run from its build folder; any other picture is named by its
// full path. A key always expands back to the file it was made from.
#pragma once

#include <QString>

class TDataFolders;

class TClipKeys {
 public:
  static QString KeyOf(const QString& path, const TDataFolders& folders);
  // The file a key names. A relative key is looked for in every shipped folder; when none
  // holds it, the path under the first is given, so that the missing file can be named. A
  // relative key that climbs out of the folder names nothing (empty).
  static QString PathOf(const QString& key, const TDataFolders& folders);
  // The last part of a key: what the gallery shows and screen readers name a clip by.
  static QString FileName(const QString& key);
};
