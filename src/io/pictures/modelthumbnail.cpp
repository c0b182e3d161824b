/*
 * Gets a model file's stored preview or icon for display without reading the model itself. It
 * reads the 8-byte version, then the little-endian length of the first picture block; for the icon
 * it skips that block and reads the second block's length. A path without the .mdl suffix,
 * anything that is not an ordinary file, a file of the earlier text version, a length out of
 * bounds or undecodable BMP data all give a placeholder with a short mark.
 */
#include "io/pictures/modelthumbnail.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cstring>

#include "io/modelstream.h"
#include "io/version1reader.h"

namespace {

bool ReadExactly(QFile& file, char* into, qint64 count)
{
  return file.read(into, count) == count;
}

// Assembles the four bytes low byte first, so 0x10 0x00 0x00 0x00 gives 16 whatever the machine's
// byte order.
bool ReadLength(QFile& file, qint32& length)
{
  unsigned char bytes[4];
  if (!ReadExactly(file, reinterpret_cast<char*>(bytes), 4)) return false;
  length = static_cast<qint32>(
      static_cast<quint32>(bytes[0]) | (static_cast<quint32>(bytes[1]) << 8) |
      (static_cast<quint32>(bytes[2]) << 16) | (static_cast<quint32>(bytes[3]) << 24));
  return true;
}

}  // namespace

QImage TModelThumbnail::Placeholder(bool large, const QString& text)
{
  const QSize size = large ? TModelStream::kPreviewSize : TModelStream::kIconSize;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(large ? 32 : 14);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

QImage TModelThumbnail::Picture(const QString& path, bool large)
{
  const QFileInfo info(path);
  QFile file(path);
  // Only an ordinary file is opened: a FIFO would block the menu.
  if (!path.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive) || !info.isFile() ||
      !file.open(QIODevice::ReadOnly))
    return Placeholder(large, QStringLiteral("?"));
  double version = 0.0;
  char bytes[8];
  // A short file leaves the version at 0 and passes an empty view to the version check, so it ends
  // as "?".
  const bool whole = ReadExactly(file, bytes, 8);
  if (whole) std::memcpy(&version, bytes, 8);
  if (TVersion1Reader::IsVersion1(QByteArrayView(bytes, whole ? 8 : 0)))
    return Placeholder(large, QStringLiteral("V1"));
  if (!(version >= 2.0)) return Placeholder(large, QStringLiteral("?"));
  qint32 length = 0;
  if (!ReadLength(file, length)) return Placeholder(large, QStringLiteral("?"));
  if (!large) {
    // A negative length or a failed seek past the preview block means the icon cannot be reached.
    if (length < 0 || !file.seek(file.pos() + length) || !ReadLength(file, length))
      return Placeholder(large, QStringLiteral("?"));
  }
  // The length must fit in what remains of the file and under kMaxPictureBytes, so a damaged
  // length never makes read allocate more than the file holds.
  if (length < 1 || length > kMaxPictureBytes || length > file.size() - file.pos())
    return Placeholder(large, QStringLiteral("?"));
  const QImage image = QImage::fromData(file.read(length), "BMP");
  if (image.isNull()) return Placeholder(large, QStringLiteral("?"));
  // A picture of another size (a file written elsewhere) still fills exactly its cell.
  const QSize size = large ? TModelStream::kPreviewSize : TModelStream::kIconSize;
  return image.size() == size ? image
                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
