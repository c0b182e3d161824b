// The system clipboard as the model's clipboard commands see it. The window side implements
// it, so that the core never needs the window system; tests hand in one of their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/pictures/picture.h"

// Text another program offers: rich text as HTML and plain text, either of which may be
// empty.
struct TClipboardText {
  QString Html;
  QString Plain;
  bool IsEmpty() const { return Html.isEmpty() && Plain.isEmpty(); }
};

class ISystemClipboard {
 public:
  virtual ~ISystemClipboard() = default;
  // Puts a block of objects on the clipboard, replacing what it held; other programs are
  // offered pictures and text made from the block. True once the clipboard holds it.
  virtual bool PutObjects(const QByteArray& block) = 0;
  // The block of objects on the clipboard, when it holds one (from this or another running
  // copy of the program, or from any program that claims the format).
  virtual std::optional<QByteArray> Objects() const = 0;
  // A picture on the clipboard that can be read.
  virtual std::optional<TPicture> Picture() const = 0;
  virtual TClipboardText Text() const = 0;
};
