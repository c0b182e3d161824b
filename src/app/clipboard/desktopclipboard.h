// The desktop's clipboard (X11, Wayland) through Qt, as the model's clipboard commands use
// it: a copy offers the block of objects with pictures and text for other programs; a paste
// reads a block, a picture (PNG, JPEG, BMP, SVG, or a local picture file named in a list of
// files) and text. Everything another program offers is read within bounds.
#pragma once

#include <QList>
#include <QUrl>

#include "io/clipboard/systemclipboard.h"

class QMimeData;

class TDesktopClipboard : public ISystemClipboard {
 public:
  bool PutObjects(const QByteArray& block) override;
  std::optional<QByteArray> Objects() const override;
  std::optional<TPicture> Picture() const override;
  TClipboardText Text() const override;

  // What paste could make of the data, without reading it all.
  static bool HoldsObjects(const QMimeData* data);
  static bool HoldsPicture(const QMimeData* data);
  static bool HoldsText(const QMimeData* data);

  // Files a list of addresses names that are on this machine, as paths.
  static QStringList LocalFiles(const QList<QUrl>& urls);
  // Whether a file's name says it is a model, or a picture paste and drops can read.
  static bool IsModelFile(const QString& path);
  static bool IsPictureFile(const QString& path);
  // The picture of a data offer: its encoded picture formats first, then a decoded image,
  // then the first picture file it names.
  static std::optional<TPicture> PictureOf(const QMimeData* data);
};
