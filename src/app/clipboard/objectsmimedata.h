// What a copy of objects puts on the system clipboard: the block of objects under the
// program's own type, and for other programs a PNG picture, an SVG drawing and plain text,
// each made from the block the first time a program asks for it.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QStringList>
#include <optional>

class TObjectsMimeData : public QMimeData {
 public:
  // The program's own type, under which running copies of it exchange objects.
  static inline const QString kObjectsType = QStringLiteral("application/x-mindorra-objects");
  static inline const QString kPngType = QStringLiteral("image/png");
  static inline const QString kSvgType = QStringLiteral("image/svg+xml");
  static inline const QString kUtf8TextType = QStringLiteral("text/plain;charset=utf-8");
  static inline const QString kTextType = QStringLiteral("text/plain");

  // screenDpi: the resolution the pictures are drawn for (the PNG at twice it).
  TObjectsMimeData(const QByteArray& block, double screenDpi);

  const QByteArray& Block() const { return block_; }

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

 protected:
  QVariant retrieveData(const QString& type, QMetaType wanted) const override;

 private:
  QByteArray block_;
  double screenDpi_;
  mutable std::optional<QByteArray> png_;
  mutable std::optional<QByteArray> svg_;
  mutable std::optional<QString> text_;
};
