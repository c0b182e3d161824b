/*
 * Draws and drives the split zoom rocker. A left press sets held_ and records in in_ the half that
 * InHalf reports for the pointer, then emits Pressed. While the button is held, moving into the
 * other half emits DirectionChanged, and a left release emits Released. paintEvent shades the
 * pressed half while the button is held and draws a plus on the left half and a minus on the
 * right.
 */
#include "app/toolbars/quickzoombutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TQuickZoomButton::TQuickZoomButton(QWidget* parent) : QToolButton(parent)
{
  setAutoRaise(true);
  setFixedSize(44, 24);
}

void TQuickZoomButton::mousePressEvent(QMouseEvent* event)
{
  // Only the left button starts a hold. QToolButton's own press handling is never called here.
  if (event->button() != Qt::LeftButton) return;
  held_ = true;
  in_ = InHalf(event->position().toPoint());
  update();
  Q_EMIT Pressed(in_);
}

void TQuickZoomButton::mouseMoveEvent(QMouseEvent* event)
{
  // A move is reported only while the button is held and only when the pointer changes halves.
  if (!held_) return;
  const bool in = InHalf(event->position().toPoint());
  if (in == in_) return;
  in_ = in;
  update();
  Q_EMIT DirectionChanged(in_);
}

void TQuickZoomButton::mouseReleaseEvent(QMouseEvent* event)
{
  // A release of another button, or one without an earlier left press, is ignored.
  if (event->button() != Qt::LeftButton || !held_) return;
  held_ = false;
  update();
  Q_EMIT Released();
}

void TQuickZoomButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 1.5-pixel inset keeps the 1-pixel frame inside the widget; at the fixed 44×24 size, the
  // frame spans x from 1.5 to 42.5 and y from 1.5 to 22.5.
  const QRectF all = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const QColor frame = palette().color(isEnabled() ? QPalette::WindowText : QPalette::Mid);
  if (held_) {
    QRectF half = all;
    // A zoom-in hold shades the left half; a zoom-out hold shades the right half.
    if (in_)
      half.setRight(all.center().x());
    else
      half.setLeft(all.center().x());
    painter.fillRect(half, palette().color(QPalette::Highlight).lighter(160));
  }
  painter.setPen(QPen(frame, 1.0));
  painter.drawRoundedRect(all, 4, 4);
  painter.drawLine(QPointF(all.center().x(), all.top() + 3),
                   QPointF(all.center().x(), all.bottom() - 3));
  // A plus on the zoom-in half and a minus on the zoom-out half.
  const double cy = all.center().y();
  // The symbols are centred a quarter of the width in from each side: with a width of 41, lx is
  // 11.75 and rx is 32.25.
  const double lx = all.left() + all.width() / 4;
  const double rx = all.right() - all.width() / 4;
  painter.setPen(QPen(frame, 2.0));
  painter.drawLine(QPointF(lx - 4, cy), QPointF(lx + 4, cy));
  painter.drawLine(QPointF(lx, cy - 4), QPointF(lx, cy + 4));
  // The right half gets only the horizontal stroke, which makes its minus.
  painter.drawLine(QPointF(rx - 4, cy), QPointF(rx + 4, cy));
}
