/*
 * Builds and stores the gallery's thumbnails. Each thumbnail starts as a kSide square in the
 * background colour. The picture is checked for size before decoding, decoded at its fitted size
 * and drawn centred on the square. Stored thumbnails travel as BMP bytes through ToBmp and
 * FromBmp.
 */
#include "io/clipart/clipthumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

QImage TClipThumbnail::Blank(const QColor& background)
{
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(background);
  return image;
}

QSize TClipThumbnail::FittedSize(const QSize& natural)
{
  if (natural.isEmpty()) return {};
  // For example, 400 x 200 gives a scale of min(1, 0.2, 0.4) = 0.2, so 80 x 40; 50 x 30 keeps a
  // scale of 1 and is not enlarged.
  const double scale =
      std::min({1.0, double(kSide) / natural.width(), double(kSide) / natural.height()});
  // The minimum of 1 keeps thin pictures visible: 8000 x 10 has a height of 0.1, which rounds to 0
  // and becomes 1.
  return {std::max(1, int(std::lround(natural.width() * scale))),
          std::max(1, int(std::lround(natural.height() * scale)))};
}

QImage TClipThumbnail::FromBytes(const QByteArray& bytes, const QColor& background)
{
  QImage thumbnail = Blank(background);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // The natural size must be known before decoding, so that the decoder is asked for the
  // thumbnail's size only and nothing huge is ever allocated.
  const QSize natural = reader.size();
  // The product is taken in 64 bits; 30000 x 30000 passes the side checks but exceeds kMaxPixels,
  // which is 50 million.
  if (natural.isEmpty() || natural.width() > kMaxPictureSide ||
      natural.height() > kMaxPictureSide || qint64(natural.width()) * natural.height() > kMaxPixels)
    return thumbnail;
  const QSize fitted = FittedSize(natural);
  if (fitted != natural) reader.setScaledSize(fitted);
  QImage picture = reader.read();
  if (picture.isNull()) return thumbnail;
  // Some decoders ignore the scaled size; the thumbnail keeps its bounds either way.
  if (picture.size() != fitted)
    picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&thumbnail);
  // Integer halves centre the picture: an 80 x 40 picture is drawn at (0, 20).
  painter.drawImage((kSide - fitted.width()) / 2, (kSide - fitted.height()) / 2, picture);
  return thumbnail;
}

QImage TClipThumbnail::FromFile(const QString& path, const QColor& background)
{
  try {
    return FromBytes(TWholeFile::ReadAll(path, kMaxFileBytes), background);
  } catch (const EStreamError&) {
    return Blank(background);
  }
}

QByteArray TClipThumbnail::ToBmp(const QImage& thumbnail)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The thumbnail is converted to RGB32 first, so every stored BMP has one pixel format.
  thumbnail.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
  return bytes;
}

QImage TClipThumbnail::FromBmp(const QByteArray& bytes)
{
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  const QSize size = reader.size();
  // Stored thumbnails are checked by their header size before decoding, the same way FromBytes
  // checks pictures.
  if (size.isEmpty() || size.width() > kMaxStoredSide || size.height() > kMaxStoredSide) return {};
  return reader.read();
}
