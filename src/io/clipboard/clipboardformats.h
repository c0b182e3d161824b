// What a copy offers other programs beside the block of objects: the copied objects as a PNG
// picture, as an SVG drawing and as plain text. Each is made from the block only when a
// program asks for it, so a copy costs no drawing, and a picture still shows what was copied
// when the model has changed or closed since.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class TClipboardFormats {
 public:
  // Pictures of larger selections are drawn smaller, to stay within these.
  static constexpr int kMaxPictureSide = 8192;
  static constexpr qint64 kMaxPicturePixels = 32LL * 1024 * 1024;

  // The size in pixels of the picture of a block at the resolution: the objects' box with
  // half an inch around it, drawn smaller when that would pass the bounds. Empty for a block
  // without objects.
  static QSize PictureSize(const QByteArray& block, double dpi);
  // The objects on white, cropped to them with half an inch around, drawn at twice the
  // screen's resolution (and marked so). Empty for a block without objects or one that
  // cannot be read.
  static QByteArray Png(const QByteArray& block, double screenDpi);
  // The same as an SVG drawing at the screen's resolution.
  static QByteArray Svg(const QByteArray& block, double screenDpi);
  // Each object's text on its own line in stacking order (the lines of one object's text
  // joined by spaces); objects without text give no line.
  static QString Text(const QByteArray& block);
};
