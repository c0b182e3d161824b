/*
 * Makes the PNG, SVG and text forms of a copied block of objects. Each entry point reads the block
 * afresh into a scratch document through Objects. It sizes the picture with SizeAt, then draws or
 * lists from that scratch copy. The live model is not used by any of them.
 */
#include "io/clipboard/clipboardformats.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

#include "document/modeldocument.h"
#include "document/modelpainter.h"
#include "io/clipboard/objectblock.h"
#include "io/pictures/svgpicture.h"
#include "io/publishing/objectlisting.h"
#include "platform/streams/streamerror.h"

namespace {

// The block's objects where they stood when copied; none for a block that cannot be read.
std::unique_ptr<TModelDocument> Objects(const QByteArray& block)
{
  try {
    std::unique_ptr<TModelDocument> scratch = TObjectBlock::Read(block);
    TObjectBlock::Settle(*scratch);
    return scratch;
  } catch (const EStreamError&) {
    return nullptr;
  }
}

QSize SizeAt(const TModelDocument& scratch, double dpi)
{
  const QSizeF inches = TModelPainter(const_cast<TModelDocument&>(scratch)).ContentExtent();
  // Writing !(dpi > 0) also refuses a NaN resolution.
  if (inches.isEmpty() || !(dpi > 0)) return {};
  double w = inches.width() * dpi;
  double h = inches.height() * dpi;
  const double side = std::max(w, h);
  // For example, 20 x 10 inches at 1000 dpi is 20000 x 10000. The side scale is 8192 / 20000 =
  // 0.4096, and the pixel scale is sqrt(33554432 / 2e8) = 0.4096, which gives 8192 x 4096, exactly
  // 32 Mi pixels.
  double scale = std::min(1.0, TClipboardFormats::kMaxPictureSide / side);
  scale = std::min(scale, std::sqrt(TClipboardFormats::kMaxPicturePixels / (w * h)));
  // Flooring keeps the scaled size within both bounds, and each side is at least 1 pixel.
  w = std::max(1.0, std::floor(w * scale));
  h = std::max(1.0, std::floor(h * scale));
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

QSize TClipboardFormats::PictureSize(const QByteArray& block, double dpi)
{
  const std::unique_ptr<TModelDocument> scratch = Objects(block);
  return scratch ? SizeAt(*scratch, dpi) : QSize();
}

QByteArray TClipboardFormats::Png(const QByteArray& block, double screenDpi)
{
  const std::unique_ptr<TModelDocument> scratch = Objects(block);
  if (!scratch) return {};
  const double dpi = 2.0 * screenDpi;
  const QSize size = SizeAt(*scratch, dpi);
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // There are 0.0254 metres in an inch, so 192 dpi gives about 7559 dots per metre.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  {
    QPainter painter(&image);
    TModelPainter(*scratch).RenderToDevice(painter, size, dpi, dpi);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return {};
  return bytes;
}

QByteArray TClipboardFormats::Svg(const QByteArray& block, double screenDpi)
{
  const std::unique_ptr<TModelDocument> scratch = Objects(block);
  if (!scratch) return {};
  const QSize size = SizeAt(*scratch, screenDpi);
  if (size.isEmpty()) return {};
  return TSvgPicture::Write(*scratch, size, screenDpi, QStringLiteral("Mindorra"));
}

QString TClipboardFormats::Text(const QByteArray& block)
{
  const std::unique_ptr<TModelDocument> scratch = Objects(block);
  if (!scratch) return {};
  QStringList lines;
  for (const CGPObject* object : scratch->Objects) {
    QStringList parts = TObjectListing::PlainLines(object->Text);
    for (QString& part : parts)
      part = part.simplified();
    // simplified collapses whitespace, and removing empty strings drops lines that were blank, so
    // an object whose text is all blank gives no line.
    parts.removeAll(QString());
    if (!parts.isEmpty()) lines << parts.join(QLatin1Char(' '));
  }
  return lines.join(QLatin1Char('\n'));
}
