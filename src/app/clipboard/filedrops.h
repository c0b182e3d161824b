// Files dropped from a file manager: on a model window a picture becomes a clipart object
// where it was dropped and a model file opens in a window of its own, unless it was dropped
// on an object; on the empty document area model files open.
#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class QDropEvent;
class QMimeData;
class QWidget;
class TCommandContext;
class TModelForm;

class TFileDrops : public QObject {
 public:
  // Watches the surface (owned by it): a model window's drawing surface, or without a form
  // the document area.
  TFileDrops(TCommandContext& context, TModelForm* form, QWidget* surface);

  // What a drop of the data at the pixel would do: the picture files and the model files it
  // would take.
  struct TTaken {
    QStringList Pictures;
    QStringList Models;
    bool IsEmpty() const { return Pictures.isEmpty() && Models.isEmpty(); }
  };
  TTaken Taken(const QMimeData* data, QPoint pixel) const;
  // Drops the data at the pixel; false when it took nothing.
  bool Drop(const QMimeData* data, QPoint pixel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TCommandContext& context_;
  TModelForm* form_;
  QWidget* surface_;
};
