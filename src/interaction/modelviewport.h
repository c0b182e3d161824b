// A model window's drawing surface with its scroll bars: the bars span the model's extent
// and the view, follow every pan and zoom, and move the view when the user drags them.
#pragma once

#include <QWidget>

class QScrollBar;
class TModelDocument;
class TModelPaintBox;

class TModelViewport : public QWidget {
  Q_OBJECT

 public:
  explicit TModelViewport(TModelDocument& document, QWidget* parent = nullptr);

  TModelPaintBox& PaintBox() const { return *box_; }
  QScrollBar& Bar(Qt::Orientation orientation) const
  {
    return orientation == Qt::Horizontal ? *across_ : *down_;
  }
  // Sets the bars from the view as it stands.
  void SyncBars();

 private:
  void BarMoved(Qt::Orientation orientation, int value);

  TModelPaintBox* box_;
  QScrollBar* across_;
  QScrollBar* down_;
  bool syncing_ = false;
};
