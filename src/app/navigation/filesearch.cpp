/*
 * Finds a file by name in folder trees. Roots picks at most three distinct existing starting
 * folders, and Find walks them in order through the recursive SearchFolderTree, returning the
 * first hit. In each folder the exact name is tried first, then the listing is scanned for a match
 * in other letter case and for subfolders, which are visited in sorted order. The folder count and
 * the set of listed folders belong to the object, so the limits apply to the whole search, not to
 * each root.
 */
#include "app/navigation/filesearch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QStringList TFileSearch::Roots(const QString& missingPath, const QString& modelFolder,
                               const QString& home)
{
  QStringList roots;
  // Empty names, folders that do not exist and folders already added after cleaning are all
  // skipped.
  const auto add = [&roots](const QString& folder) {
    if (folder.isEmpty()) return;
    const QString clean = QDir::cleanPath(folder);
    if (QFileInfo(clean).isDir() && !roots.contains(clean)) roots << clean;
  };
  add(modelFolder);
  // The link's own folder, or the nearest one above it that still exists.
  QString folder = QFileInfo(missingPath).absolutePath();
  // Climbs until a folder exists: for "/a/b/c/plan.mdl" with only "/a" present, "/a/b/c" becomes
  // "/a/b", then "/a".
  while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).absolutePath();
    // At the top of the file system a folder is its own parent; this stops the loop there.
    if (parent == folder) break;
    folder = parent;
  }
  // The root of the file system would be a search of every disk.
  if (folder != QDir::rootPath()) add(folder);
  add(home);
  return roots;
}

QString TFileSearch::Find(const QStringList& roots, const QString& name)
{
  // Only a bare file name is searched; an empty name or one with '/' returns empty at once.
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) return QString();
  for (const QString& root : roots) {
    if (stop_.load()) return QString();
    const QString found = SearchFolderTree(QDir::cleanPath(root), name, 0);
    if (!found.isEmpty()) return found;
  }
  return QString();
}

QString TFileSearch::SearchFolderTree(const QString& folder, const QString& name, int depth)
{
  // Depth 0 is the root, so with MaxDepth 12 folders down to depth 12 are listed and depth 13 is
  // refused; the folder budget is checked before any listing.
  if (stop_.load() || depth > limits_.MaxDepth || searched_.load() >= limits_.MaxFolders)
    return QString();
  // A root inside an earlier root, such as the model folder inside home, is not listed a second
  // time.
  if (listed_.contains(folder)) return QString();
  listed_.insert(folder);
  ++searched_;
  if (progress_) ++*progress_;
  // The exact name is checked by path before the folder is listed, so an exact hit costs no
  // listing.
  const QFileInfo exact(folder + QLatin1Char('/') + name);
  if (exact.exists() && !exact.isDir()) return exact.absoluteFilePath();

  QString caseMatch;
  QStringList subfolders;
  QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                   QDir::System | QDir::NoSymLinks);
  while (entries.hasNext()) {
    if (stop_.load()) return QString();
    entries.next();
    const QFileInfo entry = entries.fileInfo();
    if (entry.isSymLink()) continue;
    if (entry.isDir()) {
      if (!entry.fileName().startsWith(QLatin1Char('.'))) subfolders << entry.absoluteFilePath();
    } else if (caseMatch.isEmpty() && entry.fileName().compare(name, Qt::CaseInsensitive) == 0) {
      caseMatch = entry.absoluteFilePath();
    }
  }
  // A match in other letter case here is returned before any subfolder is searched, even when a
  // deeper folder holds the exact name.
  if (!caseMatch.isEmpty()) return caseMatch;
  // The order of the file system's listing would make the result depend on the disk.
  subfolders.sort();
  for (const QString& subfolder : subfolders) {
    const QString found = SearchFolderTree(subfolder, name, depth + 1);
    // On stop the empty result goes back up at once, and no further sibling folder is searched.
    if (!found.isEmpty() || stop_.load()) return found;
  }
  return QString();
}
