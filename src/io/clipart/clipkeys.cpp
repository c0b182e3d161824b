/*
 * Turns picture paths into gallery keys and back. A path under a shipped data folder becomes
 * relative to that folder, and any other path stays a full resolved path. PathOf reverses this by
 * looking a relative key up in the shipped folders.
 */
#include "io/clipart/clipkeys.h"

#include <QDir>
#include <QFileInfo>

#include "platform/datafolders.h"

namespace {

QString Canonical(const QString& path)
{
  // canonicalFilePath is empty for a file that does not exist, so the cleaned absolute path is
  // used instead.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

}  // namespace

QString TClipKeys::KeyOf(const QString& path, const TDataFolders& folders)
{
  const QString resolved = Canonical(path);
  for (const QString& folder : folders.ShippedFolders()) {
    const QString root = Canonical(folder);
    // The added slash keeps "/data2/x" from matching the folder "/data"; the first folder that
    // contains the path wins.
    if (resolved.startsWith(root + QLatin1Char('/'))) return resolved.mid(root.size() + 1);
  }
  return resolved;
}

QString TClipKeys::PathOf(const QString& key, const TDataFolders& folders)
{
  if (key.isEmpty()) return {};
  if (QDir::isAbsolutePath(key)) return QDir::cleanPath(key);
  const QString shipped = folders.ShippedFile(key);
  if (!shipped.isEmpty()) return shipped;
  const QString clean = QDir::cleanPath(key);
  // For example, the key "a/../../etc/x" cleans to "../etc/x", which starts with "../" and so
  // gives an empty path.
  if (clean == QStringLiteral("..") || clean.startsWith(QStringLiteral("../"))) return {};
  const QString first = folders.ShippedFolder();
  return first.isEmpty() ? QString() : first + QLatin1Char('/') + clean;
}

QString TClipKeys::FileName(const QString& key)
{
  return QFileInfo(key).fileName();
}
