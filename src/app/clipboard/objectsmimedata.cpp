/*
 * Offers a block of copied objects under the program's own type, and renders PNG, SVG and text
 * from it only when a reader asks, caching each result for later requests.
 */
#include "app/clipboard/objectsmimedata.h"

#include "io/clipboard/clipboardformats.h"

TObjectsMimeData::TObjectsMimeData(const QByteArray& block, double screenDpi)
    : block_(block), screenDpi_(screenDpi)
{
}

QStringList TObjectsMimeData::formats() const
{
  return {kObjectsType, kPngType, kSvgType, kUtf8TextType, kTextType};
}

bool TObjectsMimeData::hasFormat(const QString& type) const
{
  return formats().contains(type);
}

QVariant TObjectsMimeData::retrieveData(const QString& type, QMetaType wanted) const
{
  if (type == kObjectsType) return block_;
  if (type == kPngType) {
    // The mutable caches let the const retrieveData render each format at most once per offer.
    if (!png_) png_ = TClipboardFormats::Png(block_, screenDpi_);
    return *png_;
  }
  if (type == kSvgType) {
    if (!svg_) svg_ = TClipboardFormats::Svg(block_, screenDpi_);
    return *svg_;
  }
  if (type == kUtf8TextType || type == kTextType) {
    if (!text_) text_ = TClipboardFormats::Text(block_);
    // Both text types give a QString when one is asked for, and UTF-8 bytes otherwise.
    if (wanted.id() == QMetaType::QString) return *text_;
    return text_->toUtf8();
  }
  return {};
}
