/*
 * Paints a model window's surface and turns its input into the mode machine's plain inputs.
 * Painting keeps three images: buffer_ is what is shown, layer_ holds the last full paint without
 * selection marks so a selection change can be redrawn by copying it and adding marks, and the
 * overlay carries gesture feedback laid over the buffer at each paint event. Paint requests set
 * dirty_ (and fastPending_) and paintEvent does the work, except while the widget is hidden, when
 * the buffer is painted at once. The machine calls back through the host interface for cursors,
 * hints, paints and shell services.
 */
#include "interaction/modelpaintbox.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "document/modeldocument.h"
#include "document/modelpainter.h"
#include "document/modelview.h"
#include "interaction/cursorid.h"
#include "interaction/leaderlines.h"
#include "interaction/modehandlers.h"
#include "interaction/textediting.h"

namespace {

// The button that caused the event; X buttons and the no-button of a move map to None.
TMouseButton ButtonOf(Qt::MouseButton button)
{
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::Left;
    case Qt::RightButton:
      return TMouseButton::Right;
    case Qt::MiddleButton:
      return TMouseButton::Middle;
    default:
      return TMouseButton::None;
  }
}

// These keys go to the machine's KeyDown, which reads every key held in the key state, rather than
// to KeyPress with a single key.
bool IsViewOrDeleteKey(int key)
{
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
      return true;
    default:
      return false;
  }
}

}  // namespace

TModelPaintBox::TModelPaintBox(TModelDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), machine_(document, *this), cursors_(this)
{
  setFocusPolicy(Qt::StrongFocus);
  // Moves with no button held arrive too, as resting auto-scroll and the idle handlers need.
  setMouseTracking(true);
  // Every paint covers the whole surface from the back buffer; no background erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
  document_.ScreenDpiX = logicalDpiX();
  document_.ScreenDpiY = logicalDpiY();
  // Fills the machine's per-mode handler slots; until then input in any mode reaches no handler.
  InstallModeHandlers(machine_);
  PreferencesChanged();
}

TModelPaintBox::~TModelPaintBox() = default;

void TModelPaintBox::SetPreferences(const TInteractionPreferences& preferences)
{
  // The record is copied, so later changes to the caller's record are not seen; UsePreferences is
  // the way to follow a shared one.
  ownPreferences_ = preferences;
  preferences_ = &ownPreferences_;
  PreferencesChanged();
}

void TModelPaintBox::UsePreferences(const TInteractionPreferences& shared)
{
  // Only the pointer is kept: later changes show at each read, but the idle cursor only after
  // PreferencesChanged.
  preferences_ = &shared;
  PreferencesChanged();
}

void TModelPaintBox::PreferencesChanged()
{
  // The idle cursor is kept on the document but put on the window only in opNone, so an active
  // mode's cursor is not replaced.
  document_.IdleCursor = static_cast<std::int16_t>(preferences_->BeeCursors ? crBee : crArrow);
  if (document_.Mode == opNone) SetWindowCursor(document_.IdleCursor);
}

// ---- Painting -----------------------------------------------------------------------------

void TModelPaintBox::Repaint()
{
  // Unlike PaintNow this only schedules: update() merges requests into one paint event, and the
  // kept layer is dropped because the model itself changed.
  dirty_ = true;
  layerValid_ = false;
  update();
}

void TModelPaintBox::PaintSelection()
{
  // Without a current layer the marks cannot be laid over a copy, so a full paint runs instead.
  if (!LayerCurrent()) {
    PaintNow(false);
    return;
  }
  selectionOnly_ = true;
  dirty_ = true;
  fastPending_ = false;
  // repaint() sends no paint event to a hidden widget, so the buffer is painted here directly.
  if (!isVisible()) {
    PaintModel(false);
    return;
  }
  repaint();
}

bool TModelPaintBox::LayerCurrent() const
{
  // The layer matches only while its size, origin and zoom are those of now; a resize, scroll or
  // zoom makes it stale even with layerValid_ still set.
  return layerValid_ && layer_.size() == buffer_.size() && layerOrigin_ == document_.ViewOrigin &&
         layerZoom_ == document_.Zoom;
}

void TModelPaintBox::PaintNow(bool fast)
{
  dirty_ = true;
  layerValid_ = false;
  fastPending_ = fast;
  // A surface not on screen paints at its next show; the model must still be laid out
  // for hit tests, so paint the buffer now.
  if (!isVisible()) {
    PaintModel(fast);
    fastPending_ = false;
    return;
  }
  repaint();
}

void TModelPaintBox::PaintModel(bool fast)
{
  // The buffer is in device pixels: at ratio 2 a 400×300 widget gets an 800×600 image, drawn back
  // at 400×300 through its pixel ratio.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (buffer_.size() != pixels) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
  }
  TModelPainter painter(document_);
  if (selectionOnly_ && LayerCurrent()) {
    buffer_ = layer_;
    painter.DrawSelectionMarks(buffer_);
  } else if (fast) {
    painter.DrawModelLayer(buffer_, true);
    // A fast paint is not kept as a layer, so the next selection paint repaints fully.
    layerValid_ = false;
  } else {
    painter.DrawModelLayer(buffer_, false);
    layer_ = buffer_;
    // detach() gives layer_ its own pixels at once, so the marks drawn on buffer_ below stay out
    // of the layer.
    layer_.detach();
    layerValid_ = true;
    layerOrigin_ = document_.ViewOrigin;
    layerZoom_ = document_.Zoom;
    painter.DrawSelectionMarks(buffer_);
  }
  selectionOnly_ = false;
  // The scroll bars learn of a changed view only through this check at each model paint.
  CheckViewChanged();
  // A new paint of the model wipes any feedback drawn over the previous one.
  overlay_.Reset(size(), ratio);
  overlay_.SetLeaderLines(CurrentLeaderLines());
  dirty_ = false;
}

void TModelPaintBox::CheckViewChanged()
{
  // Width and height share one slot as width×65536+height: an 800×600 surface gives 52,429,400.
  const std::array<double, 6> view = {document_.ViewOrigin.X, document_.ViewOrigin.Y,
                                      document_.Zoom,         double(width() * 65536 + height()),
                                      document_.ModelWidth,   document_.ModelHeight};
  if (view == toldView_) return;
  toldView_ = view;
  Q_EMIT ViewChanged();
}

std::vector<QLine> TModelPaintBox::CurrentLeaderLines() const
{
  if (!textEditing_ || document_.Mode != opEditText) return {};
  const CGPObject* object = textEditing_->EditedObject();
  const std::optional<QRect> frame = textEditing_->EditorFrame();
  // IndexOf below zero means the edited object has left the document, and no lines are drawn.
  if (!object || !frame || document_.IndexOf(object) < 0) return {};
  return LeaderLines(document_, *object, *frame);
}

void TModelPaintBox::RefreshLeaderLines()
{
  overlay_.SetLeaderLines(CurrentLeaderLines());
  // Only the overlay changed, so update() redraws without marking the model dirty.
  update();
}

void TModelPaintBox::paintEvent(QPaintEvent*)
{
  // An expose with no pending request reuses the buffer; it is painted only when dirty or not yet
  // made.
  if (dirty_ || buffer_.isNull()) PaintModel(fastPending_);
  fastPending_ = false;
  QPainter painter(this);
  if (overlay_.IsEmpty()) {
    painter.drawImage(QPoint(0, 0), buffer_);
    return;
  }
  painter.drawImage(QPoint(0, 0), buffer_);
  // When the mask no longer matches the buffer or PaintOver declines, the image Apply composes
  // from the buffer is drawn instead.
  if (overlay_.Mask().size() != buffer_.size() || !overlay_.PaintOver(painter))
    painter.drawImage(QPoint(0, 0), overlay_.Apply(buffer_));
}

void TModelPaintBox::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // Read by the model view and by gesture outlines, which skip boxes outside it.
  document_.ClientSize = size();
  if (!centred_) {
    // A new window shows the middle of its model.
    TModelView view(document_);
    // Example: a model 20 wide in a view 10 wide (half 5) puts the origin at 5, so the model's
    // middle at 10 is at the view's centre.
    document_.ViewOrigin.X = document_.ModelWidth / 2.0 - view.HalfWidth();
    document_.ViewOrigin.Y = document_.ModelHeight / 2.0 - view.HalfHeight();
    centred_ = true;
  }
  dirty_ = true;
}

// ---- Cursors, hints, pointer --------------------------------------------------------------

void TModelPaintBox::SetWindowCursor(int id)
{
  cursors_.SetCursor(id);
}

void TModelPaintBox::SetScreenCursor(int id)
{
  // crDefault releases the screen-wide cursor instead of setting one.
  if (id == crDefault)
    cursors_.ReleaseScreenCursor();
  else
    cursors_.SetScreenCursor(id);
}

void TModelPaintBox::SetRenumberCursor(int number)
{
  TCursorLibrary::Shared().BuildRenumberCursor(number);
  // The rebuilt cursor shows at once when it is the one on the window.
  if (cursors_.CursorId() == crRenumber) cursors_.SetCursor(crRenumber);
}

void TModelPaintBox::SetHint(const QString& hint)
{
  if (hint == hint_) return;
  hint_ = hint;
  Q_EMIT HintChanged(hint_);
}

void TModelPaintBox::CentreCursor()
{
  QCursor::setPos(mapToGlobal(rect().center()));
}

bool TModelPaintBox::IsMaximised() const
{
  // The first MDI sub-window among the ancestors decides; outside any sub-window the surface
  // counts as maximised.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->isMaximized();
  return true;
}

void TModelPaintBox::TakeFocus()
{
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}

bool TModelPaintBox::CancelRequested()
{
  // Read from the key state and the application's current buttons, not from events, so it can be
  // polled between them.
  return keys_.IsDown(Qt::Key_Escape) || (QApplication::mouseButtons() & Qt::RightButton);
}

QPoint TModelPaintBox::PointerPosition()
{
  // The machine's last stored pixel, so it is in surface coordinates and clamped while confined.
  return machine_.State().LastInput.Pixel;
}

// ---- The shell's services -----------------------------------------------------------------

void TModelPaintBox::ShowModelMenu(QPoint pixel, CGPObject* underPointer)
{
  Q_EMIT ModelMenuRequested(pixel, underPointer);
}

void TModelPaintBox::FollowGateway(CGPObject* gateway)
{
  Q_EMIT GatewayFollowRequested(gateway);
}

void TModelPaintBox::UpdateMagnifier(TModelPoint point)
{
  Q_EMIT MagnifierPointChanged(point.X, point.Y);
}

void TModelPaintBox::SetPaletteTextTarget(bool text)
{
  Q_EMIT PaletteTargetChanged(text);
}

TDropSite TModelPaintBox::DropSiteAt(QPoint pixel)
{
  // The widget on top at the point, found from the windows' own geometry (the window
  // system's answer ends at the screens it knows): this surface's window first, then any
  // other window of the program. The surface is that widget or holds it.
  const QPoint global = mapToGlobal(pixel);
  QList<QWidget*> windows = QApplication::topLevelWidgets();
  windows.removeOne(window());
  windows.prepend(window());
  for (QWidget* top : windows) {
    if (!top->isVisible()) continue;
    const QPoint local = top->mapFromGlobal(global);
    if (!top->rect().contains(local)) continue;
    QWidget* widget = top->childAt(local);
    // Walks up from the deepest widget at the point to a paint box; the point returned is in that
    // box's coordinates.
    for (widget = widget ? widget : top; widget; widget = widget->parentWidget())
      if (auto* box = qobject_cast<TModelPaintBox*>(widget))
        return {&box->machine_, box->mapFromGlobal(global)};
    // The first visible window holding the point decides: with no paint box in it the result is
    // empty and windows behind are not tried.
    return {};
  }
  return {};
}

// ---- Events -------------------------------------------------------------------------------

TPointerInput TModelPaintBox::Translate(const QMouseEvent& event) const
{
  TPointerInput input;
  input.Pixel = event.position().toPoint();
  // The platform cannot confine the pointer; while a gesture holds the button the implicit
  // grab still reports every position, and they are kept inside the window.
  if (confined_) {
    // Example: on an 800×600 surface x 850 becomes 799 and -5 becomes 0; max keeps the range valid
    // at zero width.
    input.Pixel.setX(std::clamp(input.Pixel.x(), 0, std::max(0, width() - 1)));
    input.Pixel.setY(std::clamp(input.Pixel.y(), 0, std::max(0, height() - 1)));
  }
  input.Button = ButtonOf(event.button());
  const Qt::MouseButtons buttons = event.buttons();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  input.State.Shift = modifiers & Qt::ShiftModifier;
  input.State.Alt = modifiers & Qt::AltModifier;
  input.State.Ctrl = modifiers & Qt::ControlModifier;
  input.State.Left = buttons & Qt::LeftButton;
  input.State.Right = buttons & Qt::RightButton;
  input.State.Middle = buttons & Qt::MiddleButton;
  return input;
}

void TModelPaintBox::mousePressEvent(QMouseEvent* event)
{
  machine_.MouseDown(Translate(*event));
}

void TModelPaintBox::mouseMoveEvent(QMouseEvent* event)
{
  machine_.MouseMove(Translate(*event));
}

void TModelPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
  machine_.MouseUp(Translate(*event));
}

void TModelPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
  machine_.DoubleClick(Translate(*event));
}

void TModelPaintBox::wheelEvent(QWheelEvent* event)
{
  TWheelInput input;
  input.Pixel = event->position().toPoint();
  input.AngleDelta = event->angleDelta();
  input.PixelDelta = event->pixelDelta();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  input.State.Shift = modifiers & Qt::ShiftModifier;
  input.State.Alt = modifiers & Qt::AltModifier;
  input.State.Ctrl = modifiers & Qt::ControlModifier;
  const Qt::MouseButtons buttons = event->buttons();
  input.State.Left = buttons & Qt::LeftButton;
  input.State.Right = buttons & Qt::RightButton;
  input.State.Middle = buttons & Qt::MiddleButton;
  // The machine returns true even when the view is locked, which swallows the wheel; unhandled
  // ones go to QWidget for the parent.
  if (machine_.Wheel(input))
    event->accept();
  else
    QWidget::wheelEvent(event);
}

void TModelPaintBox::leaveEvent(QEvent* event)
{
  machine_.PointerLeft();
  QWidget::leaveEvent(event);
}

bool TModelPaintBox::event(QEvent* event)
{
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    // Only pinch-zoom is taken, and it is consumed even when Pinch declines it.
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      machine_.Pinch(gesture->position().toPoint(), gesture->value());
      return true;
    }
  }
  return QWidget::event(event);
}

void TModelPaintBox::keyPressEvent(QKeyEvent* event)
{
  // The key state is updated first, so KeyDown sees this key as held and CancelRequested sees
  // Escape.
  keys_.Press(event->key(), event->isAutoRepeat());
  const bool control = event->modifiers() & Qt::ControlModifier;
  bool handled = false;
  if (IsViewOrDeleteKey(event->key()))
    handled = machine_.KeyDown(keys_, control);
  else
    handled = machine_.KeyPress(event->key());
  if (!handled) QWidget::keyPressEvent(event);
}

void TModelPaintBox::keyReleaseEvent(QKeyEvent* event)
{
  keys_.Release(event->key(), event->isAutoRepeat());
  QWidget::keyReleaseEvent(event);
}

void TModelPaintBox::focusOutEvent(QFocusEvent* event)
{
  // Releases made while unfocused never arrive, so every key is forgotten; a stuck Escape would
  // keep CancelRequested true.
  keys_.Clear();
  QWidget::focusOutEvent(event);
}
