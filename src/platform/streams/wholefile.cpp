#include "platform/streams/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/streams/streamerror.h"

namespace {

QString SaveError(const QString& name, const QFileDevice& file)
{
  // Qt marks a write that found no space as a resource error; its text alone is easy to miss.
  const QString reason = file.error() == QFileDevice::ResourceError
                             ? QStringLiteral("the disk is full (%1)").arg(file.errorString())
                             : file.errorString();
  return QStringLiteral("Cannot save \"%1\": %2").arg(name, reason);
}

}  // namespace

std::unique_ptr<QFile> TWholeFile::OpenForReading(const QString& path, qint64 maxBytes)
{
  const QString shown = QDir::toNativeSeparators(path);
  // Opening without waiting and asking the opened file what it is leaves no moment in which
  // the path could turn into a FIFO between a check and the read.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    throw EStreamError(QStringLiteral("Cannot open \"%1\": %2")
                           .arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw EStreamError(QStringLiteral("Cannot open \"%1\": it is not a regular file").arg(shown));
  }
  if (status.st_size > maxBytes) {
    ::close(fd);
    throw EStreamError(QStringLiteral("Cannot open \"%1\": the file is larger than %2, the most "
                                      "that is read")
                           .arg(shown, SizeText(maxBytes)));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw EStreamError(QStringLiteral("Cannot open \"%1\": %2").arg(shown, file->errorString()));
  }
  return file;
}

QByteArray TWholeFile::ReadAll(const QString& path, qint64 maxBytes)
{
  const std::unique_ptr<QFile> file = OpenForReading(path, maxBytes);
  QByteArray bytes = file->readAll();
  if (file->error() != QFileDevice::NoError)
    throw EStreamError(QStringLiteral("Cannot read \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), file->errorString()));
  return bytes;
}

QByteArray TWholeFile::ReadStream(QFileDevice& device, const QString& name, qint64 maxBytes)
{
  QByteArray bytes;
  char piece[65536];
  for (;;) {
    const qint64 n = device.read(piece, sizeof piece);
    if (n < 0)
      throw EStreamError(QStringLiteral("Cannot read %1: %2").arg(name, device.errorString()));
    if (n == 0) break;
    if (bytes.size() + n > maxBytes)
      throw EStreamError(QStringLiteral("Cannot read %1: it holds more than %2, the most that is "
                                        "read")
                             .arg(name, SizeText(maxBytes)));
    bytes.append(piece, static_cast<qsizetype>(n));
  }
  return bytes;
}

QString TWholeFile::SizeText(qint64 bytes)
{
  static const char* const kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  int unit = 0;
  double value = static_cast<double>(bytes);
  while (value >= 1024.0 && unit < 4 && std::fmod(value, 1024.0) == 0.0) {
    value /= 1024.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 0).arg(QLatin1String(kUnits[unit]));
}

void TWholeFile::WriteAll(QFileDevice& file, const QByteArray& bytes, const QString& name)
{
  // A short write sets no error; writing the rest then fails with the system's reason.
  qsizetype done = 0;
  while (done < bytes.size()) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) throw EStreamError(SaveError(name, file));
    done += static_cast<qsizetype>(written);
  }
  if (!file.flush()) throw EStreamError(SaveError(name, file));
}

namespace {

// The file a save really writes: a symbolic link is followed to the file it names (which may
// not exist yet); anything that exists and is not an ordinary file is refused.
QString SaveTarget(const QString& path)
{
  QString target = path;
  // As many links as the system itself follows.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status {};
    if (::lstat(QFile::encodeName(target).constData(), &status) != 0) return target;
    if (S_ISREG(status.st_mode)) return target;
    if (!S_ISLNK(status.st_mode))
      throw EStreamError(QStringLiteral("Cannot save \"%1\": it is not a regular file")
                             .arg(QFileInfo(path).fileName()));
    const QString link = QFileInfo(target).symLinkTarget();
    if (link.isEmpty()) break;
    target = link;
  }
  throw EStreamError(QStringLiteral("Cannot save \"%1\": too many symbolic links")
                         .arg(QFileInfo(path).fileName()));
}

}  // namespace

void TWholeFile::WriteAtomically(const QString& path, const QByteArray& bytes)
{
  const QString name = QFileInfo(path).fileName();
  const QFileInfo info(SaveTarget(path));
  const QDir folder = info.absoluteDir();
  if (!folder.exists())
    throw EStreamError(QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
                           .arg(name, QDir::toNativeSeparators(folder.absolutePath())));
  QSaveFile file(info.absoluteFilePath());
  // Unbuffered, so that every write reaches the system and a failure keeps its reason.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw EStreamError(SaveError(name, file));
  WriteAll(file, bytes, name);
  if (!file.commit()) throw EStreamError(SaveError(name, file));
}

bool TWholeFile::Link(const QString& existing, const QString& path)
{
  return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0;
}

bool TWholeFile::LinkOver(const QString& existing, const QString& path)
{
  // The caller owns the folder's names (the recovery lock), so a fixed temporary name is safe;
  // one a crash left behind is cleared first.
  const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".link"));
  ::unlink(temporary.constData());
  if (::link(QFile::encodeName(existing).constData(), temporary.constData()) != 0) return false;
  if (::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0) return true;
  ::unlink(temporary.constData());
  return false;
}
