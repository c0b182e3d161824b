/*
 * Finds an installed picture collection among the XDG data folders, lists its folders that hold
 * SVG or PNG pictures, lists one folder's pictures, and turns a folder's relative path into a
 * category name. Find gives the root that Folders and Pictures expect, and Folders gives the
 * relative paths that Pictures and CategoryName take. Both listings are capped by the class's
 * limits.
 */
#include "app/clipart/clipcollection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

const QStringList kPictures = {QStringLiteral("*.svg"), QStringLiteral("*.png")};
const QStringList kSmallWords = {QStringLiteral("and"), QStringLiteral("of"), QStringLiteral("the"),
                                 QStringLiteral("in")};

// Splits on underscores, hyphens and spaces and capitalises each word's first letter, except small
// words after the first: "signs_and_symbols" gives "Signs and Symbols". The small words match
// case-sensitively, and later letters are left as they are.
QString Words(const QString& part)
{
  QStringList words = QString(part)
                          .replace(QLatin1Char('_'), QLatin1Char(' '))
                          .replace(QLatin1Char('-'), QLatin1Char(' '))
                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < words.size(); ++i)
    if (i == 0 || !kSmallWords.contains(words[i])) words[i][0] = words[i][0].toUpper();
  return words.join(QLatin1Char(' '));
}

}  // namespace

QString TClipCollection::Find(const QString& dataDirs)
{
  QStringList dirs;
  // Relative entries are ignored; when none are left, the usual defaults are tried in order.
  for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(dir)) dirs.append(dir);
  if (dirs.isEmpty()) dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  for (const QString& dir : dirs) {
    const QString root = QDir::cleanPath(dir + QStringLiteral("/openclipart/svg"));
    // The first data folder holding the collection wins.
    if (QFileInfo(root).isDir()) return root;
  }
  return {};
}

QString TClipCollection::Find()
{
  return Find(qEnvironmentVariable("XDG_DATA_DIRS"));
}

std::vector<TCollectionFolder> TClipCollection::Folders(const QString& root)
{
  std::vector<TCollectionFolder> folders;
  if (root.isEmpty()) return folders;
  const QDir base(root);
  // The root itself is a candidate, so pictures lying directly in it give an entry too, which
  // CategoryName names after the whole collection.
  QStringList candidates = {root};
  QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  // At most kMaxFolders paths, the root included, are examined before those without pictures are
  // dropped, so fewer folders may be listed.
  while (it.hasNext() && candidates.size() < kMaxFolders)
    candidates.append(it.next());
  for (const QString& folder : candidates) {
    const int count = static_cast<int>(QDir(folder).entryList(kPictures, QDir::Files).size());
    if (count > 0) folders.push_back({base.relativeFilePath(folder), count});
  }
  std::sort(folders.begin(), folders.end(),
            [](const TCollectionFolder& a, const TCollectionFolder& b) {
              // Case-insensitive, so "Animals" and "animals" sort together.
              return QString::compare(a.Relative, b.Relative, Qt::CaseInsensitive) < 0;
            });
  return folders;
}

QStringList TClipCollection::Pictures(const QString& root, const QString& relative)
{
  const QString clean = QDir::cleanPath(relative);
  // A path that climbs above the root gives nothing, so only folders inside the collection are
  // read.
  if (clean.startsWith(QStringLiteral(".."))) return {};
  const QDir folder(QDir(root).filePath(clean));
  QStringList files;
  for (const QString& name : folder.entryList(kPictures, QDir::Files, QDir::Name)) {
    files.append(folder.filePath(name));
    // The cap applies after sorting by name, so the first kMaxPictures names are kept.
    if (files.size() >= kMaxPictures) break;
  }
  return files;
}

QString TClipCollection::CategoryName(const QString& relative)
{
  QStringList parts;
  for (const QString& part : QDir::cleanPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part != QStringLiteral(".")) parts.append(Words(part));
  // The root itself, or an empty path, is named after the collection.
  return parts.isEmpty() ? QStringLiteral("Open Clip Art") : parts.join(QStringLiteral(" / "));
}
