/*
 * Works out the folders that may hold shipped data from the executable folder and XDG_DATA_DIRS,
 * and the user's folder from XDG_DATA_HOME or the home folder. The environment values are taken
 * once, at construction. Whether a folder exists is checked again on every call. ShippedFolders
 * filters the candidates, and ShippedFile and IsShipped both search the folders it returns, in
 * order. PrepareUserFolder creates the user's folder one level at a time.
 */
#include "platform/datafolders.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/streams/streamerror.h"

namespace {

// The XDG rules: an empty XDG_DATA_DIRS means these two, and relative entries are ignored.
const QString kDefaultDataDirs = QStringLiteral("/usr/local/share:/usr/share");

QString Clean(const QString& path)
{
  return QDir::cleanPath(path);
}

// A path with its symbolic links resolved where it exists, so that a file reached through a
// link into the shipped folder is known as shipped; a missing file keeps its written form
// under its resolved folder.
QString Resolved(const QString& path)
{
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  // When the file is missing, its folder is resolved instead. When that folder is missing too, the
  // absolute path is only cleaned.
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return Clean(info.absoluteFilePath());
  return Clean(folder + QLatin1Char('/') + info.fileName());
}

}  // namespace

TDataFolders TDataFolders::Current()
{
  // Without an application object the executable folder is empty, so Candidates leaves out the two
  // folders beside the executable.
  return TDataFolders(
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(),
      qEnvironmentVariable("XDG_DATA_DIRS"), qEnvironmentVariable("XDG_DATA_HOME"),
      QDir::homePath());
}

TDataFolders::TDataFolders(QString executableFolder, QString dataDirs, QString dataHome,
                           QString home)
    : executableFolder_(std::move(executableFolder)),
      dataDirs_(std::move(dataDirs)),
      dataHome_(std::move(dataHome)),
      home_(std::move(home))
{
}

QStringList TDataFolders::Candidates() const
{
  const QString name = QLatin1String(kShippedName);
  QStringList found;
  // Duplicates are compared after cleaning, and the earliest position is kept. For an executable
  // in /usr/bin, "/usr/bin/../share/<name>" cleans to the same path as the default XDG entry, so
  // it appears only once.
  auto add = [&found](const QString& folder) {
    const QString clean = Clean(folder);
    if (!found.contains(clean)) found.append(clean);
  };
  if (!executableFolder_.isEmpty()) {
    add(executableFolder_ + QStringLiteral("/share/") + name);
    add(executableFolder_ + QStringLiteral("/../share/") + name);
  }
  QStringList dirs;
  for (const QString& dir : dataDirs_.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(dir)) dirs.append(dir);
  // If no absolute entry is left, for example with "share:rel", the defaults are used.
  if (dirs.isEmpty()) dirs = kDefaultDataDirs.split(QLatin1Char(':'));
  for (const QString& dir : dirs)
    add(dir + QLatin1Char('/') + name);
  return found;
}

QStringList TDataFolders::ShippedFolders() const
{
  QStringList existing;
  for (const QString& folder : Candidates())
    if (QFileInfo(folder).isDir()) existing.append(folder);
  return existing;
}

QString TDataFolders::ShippedFolder() const
{
  const QStringList existing = ShippedFolders();
  return existing.isEmpty() ? QString() : existing.first();
}

QString TDataFolders::ShippedFile(const QString& relative) const
{
  if (relative.isEmpty() || QDir::isAbsolutePath(relative)) return {};
  const QString clean = Clean(relative);
  // Cleaning resolves inner climbs first. "a/../b" becomes "b" and is allowed, while "a/../../b"
  // becomes "../b" and is refused.
  if (clean == QStringLiteral("..") || clean.startsWith(QStringLiteral("../"))) return {};
  // The first existing folder that holds the name wins, so a folder beside the executable hides
  // the same file in an XDG folder.
  for (const QString& folder : ShippedFolders()) {
    const QString path = folder + QLatin1Char('/') + clean;
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

bool TDataFolders::IsShipped(const QString& path) const
{
  if (path.isEmpty()) return false;
  const QString resolved = Resolved(path);
  for (const QString& folder : ShippedFolders()) {
    const QString root = Resolved(folder);
    // Adding the slash stops "/usr/share/x2" from counting as inside "/usr/share/x". Both sides
    // are resolved, so paths reached through links still compare as equal.
    if (resolved == root || resolved.startsWith(root + QLatin1Char('/'))) return true;
  }
  return false;
}

QString TDataFolders::UserFolder() const
{
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  const QString base =
      QDir::isAbsolutePath(dataHome_) ? dataHome_ : home_ + QStringLiteral("/.local/share");
  return Clean(base + QLatin1Char('/') + QLatin1String(kUserName));
}

QString TDataFolders::PrepareUserFolder() const
{
  const QString folder = UserFolder();
  // Made one level at a time so that each folder made here is private from its first moment;
  // QDir::mkpath would leave the parents open to the umask.
  const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path;
  for (const QString& part : parts) {
    path += QLatin1Char('/') + part;
    const QFileInfo info(path);
    // A folder that already exists is left with the mode it has.
    if (info.isDir()) continue;
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0) {
      const int reason = errno;
      // EEXIST is accepted, because something else may have made the folder between the isDir
      // check and mkdir. The check below then makes sure it is a folder.
      if (reason != EEXIST)
        throw EStreamError(QStringLiteral("Cannot make the folder \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path),
                                    QString::fromLocal8Bit(std::strerror(reason))));
    }
    if (!QFileInfo(path).isDir())
      throw EStreamError(QStringLiteral("Cannot make the folder \"%1\": a file of that name is "
                                        "in the way")
                             .arg(QDir::toNativeSeparators(path)));
  }
  return folder;
}
