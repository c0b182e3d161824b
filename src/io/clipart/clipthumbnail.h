// Thumbnails of picture files for the clipart gallery: an 80 x 80 square in the window's
// colour with the picture centred on it, scaled down to fit but never enlarged. Pictures are
// decoded at the thumbnail's size, and files or pictures too large to be worth decoding give
// the blank square, as a file that cannot be read does.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class TClipThumbnail {
 public:
  static constexpr int kSide = 80;
  // Pictures larger than these are refused: a thumbnail is not worth the memory.
  static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
  static constexpr qint64 kMaxPixels = 50'000'000;
  static constexpr int kMaxPictureSide = 30'000;
  // Stored thumbnails larger than this are taken for damage and not decoded.
  static constexpr int kMaxStoredSide = 256;

  // The thumbnail of a picture file (any format the image plugins read).
  static QImage FromFile(const QString& path, const QColor& background);
  static QImage FromBytes(const QByteArray& bytes, const QColor& background);
  // The blank thumbnail.
  static QImage Blank(const QColor& background);
  // The size a picture of this natural size is drawn at inside the thumbnail.
  static QSize FittedSize(const QSize& natural);

  // As the catalogue keeps a thumbnail: a whole BMP file.
  static QByteArray ToBmp(const QImage& thumbnail);
  // A stored thumbnail; null when it is damaged or implausibly large.
  static QImage FromBmp(const QByteArray& bytes);
};
