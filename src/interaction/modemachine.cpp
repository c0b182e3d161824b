/*
 * Routes the surface's plain inputs to one handler per operation mode and keeps the gesture state
 * they share. A press, move or release in a mode goes to that mode's handler, while the machine
 * itself handles what no mode owns: the middle-button pan, double clicks, the wheel, pinch, view
 * keys and the auto-scroll timer that replays the last move. SetMode calls Leave on the old
 * handler and records its undo caption, then Enter on the new one, before the document's mode
 * changes. Helpers for hit tests, handle cursors, grid points and the rubber band serve the
 * handlers, and ObjectDestroyed clears every reference the machine and handlers hold.
 */
#include "interaction/modemachine.h"

#include <QApplication>
#include <cmath>

#include "document/modelpainter.h"
#include "geometry/geometry.h"
#include "interaction/cursorid.h"
#include "interaction/interactionhost.h"
#include "interaction/keystate.h"
#include "interaction/modelock.h"
#include "interaction/textediting.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/embedded/olecogi.h"
#include "model/embedded/shortcut.h"
#include "model/layers/angled.h"
#include "model/layers/gateway.h"
#include "model/shapes/balloon.h"
#include "platform/measurecanvas.h"

namespace {

// Whether a button other than the event's own is held; for a move (None) any held button counts.
// Example: a left press with the right still down gives true.
bool OtherButtonHeld(const TPointerInput& input)
{
  const TShiftState& s = input.State;
  switch (input.Button) {
    case TMouseButton::Left:
      return s.Right || s.Middle;
    case TMouseButton::Right:
      return s.Left || s.Middle;
    case TMouseButton::Middle:
      return s.Left || s.Right;
    case TMouseButton::None:
      return s.Left || s.Right || s.Middle;
  }
  return false;
}

}  // namespace

TModeMachine::TModeMachine(TModelDocument& document, IInteractionHost& host)
    : document_(document), host_(host)
{
  autoScroll_.setInterval(kAutoScrollInterval);
  // Each tick replays the last move until the timer is stopped.
  connect(&autoScroll_, &QTimer::timeout, this, &TModeMachine::AutoScrollTick);
  // Registers as the document's mode controller; the destructor clears it, so the document is not
  // left pointing at a destroyed machine.
  document_.SetModeController(this);
}

TModeMachine::~TModeMachine()
{
  document_.SetModeController(nullptr);
}

void TModeMachine::Install(TOperationMode mode, std::unique_ptr<TModeHandler> handler)
{
  // One slot per mode; installing again replaces the handler, and an empty slot means that mode's
  // input reaches no handler.
  handlers_[static_cast<std::size_t>(mode)] = std::move(handler);
}

TModeHandler* TModeMachine::Handler(int mode) const
{
  // Out-of-range modes give no handler instead of indexing past the array.
  if (mode < 0 || mode >= kModeCount) return nullptr;
  return handlers_[static_cast<std::size_t>(mode)].get();
}

// ---- Mode switch --------------------------------------------------------------------------

void TModeMachine::SetMode(TOperationMode mode)
{
  // Leave runs while the document still holds the old mode; a non-empty undo caption is recorded
  // after it.
  if (TModeHandler* leaving = Handler(document_.Mode)) {
    leaving->Leave();
    const QString caption = leaving->UndoCaption();
    if (!caption.isEmpty()) document_.RecordUndo(caption);
  }
  // Whatever the old mode did, a switch releases the confinement, the screen cursor and any
  // auto-scroll.
  host_.ConfineCursor(false);
  host_.SetScreenCursor(crDefault);
  StopAutoScroll();
  if (TModeHandler* entering = Handler(mode)) {
    entering->Enter();
    if (const std::optional<int> cursor = entering->EntryCursor()) host_.SetWindowCursor(*cursor);
  }
  // The mode is set last, so Enter too runs with the old mode in the document.
  document_.Mode = mode;
}

bool TModeMachine::ObjectsMayBeDeleted() const
{
  // Gesture modes forbid deletion outright, arrow creation only while the left button is down;
  // other modes ask their handler.
  switch (document_.Mode) {
    case opSelectBox:
    case opRotating:
    case opZoomBox:
    case opMoving:
    case opResizing:
    case opAdjustArrow:
    case opAdjustSpecial:
    case opLocked:
      return false;
    case opCreateArrows:
      return !state_.LeftHeld;
    default:
      break;
  }
  const TModeHandler* handler = Handler(document_.Mode);
  return !(handler && handler->HoldsObjects());
}

void TModeMachine::ObjectDestroyed(const CGPObject* object)
{
  if (state_.ActiveObject == object) state_.ActiveObject = nullptr;
  if (ITextEditing* editing = host_.TextEditing()) editing->ObjectDestroyed(object);
  for (const auto& handler : handlers_)
    if (handler) handler->ObjectDestroyed(object);
}

// ---- Helpers ------------------------------------------------------------------------------

TModelPoint TModeMachine::GridPoint(TModelPoint point)
{
  // Multiplying by 4 is exact, and nearbyint rounds ties to even.
  return {std::nearbyint(point.X * 4.0) / 4.0, std::nearbyint(point.Y * 4.0) / 4.0};
}

TModelPoint TModeMachine::MousePoint(bool snap, double dx, double dy) const
{
  const TModelView view = View();
  const QPoint pixel = state_.LastInput.Pixel;
  TModelPoint point{view.ModelXAt(pixel.x()) + dx, view.ModelYAt(pixel.y()) + dy};
  // Snapping needs both the caller's request and the document setting. Example: x 1.13 gives 4.52,
  // rounded to 5, so 1.25.
  if (snap && document_.SnapToGrid) point = GridPoint(point);
  return point;
}

CGPObject* TModeMachine::HitTest(QPoint pixel) const
{
  return TModelPainter(document_).HitTest(pixel);
}

bool TModeMachine::OverHandle(QPoint pixel) const
{
  return document_.HandleRegion.contains(pixel);
}

bool TModeMachine::OverObject(QPoint pixel) const
{
  return document_.ObjectRegion.contains(pixel);
}

int TModeMachine::HandleCursor(const CGPObject& object, int handle)
{
  // Arrows: handle 2 gets the bend cursor, any other the draw cursor.
  if (dynamic_cast<const TArrow*>(&object)) return handle == 2 ? crBendArrow : crDrawArrow;
  // Handle 9 is the special handle: text box for clusters, callout point for balloons, a cross
  // otherwise.
  if (handle == 9) {
    if (dynamic_cast<const TCluster*>(&object)) return crTextBox;
    if (dynamic_cast<const TBalloon*>(&object)) return crCalloutPoint;
    return crCross;
  }
  const auto* angled = dynamic_cast<const TAngled*>(&object);
  if (angled && angled->Angle != 0) {
    // Offsets of handles 1 to 8 from the centre as fractions of width and height, going round from
    // (-0.5, -0.5).
    static constexpr double kHandle[8][2] = {{-0.5, -0.5}, {0, -0.5}, {0.5, -0.5}, {0.5, 0},
                                             {0.5, 0.5},   {0, 0.5},  {-0.5, 0.5}, {-0.5, 0}};
    const int i = std::clamp(handle, 1, 8) - 1;
    const TModelPoint at = RotateOffset(object.Centre(), kHandle[i][0] * object.Width,
                                        kHandle[i][1] * object.Height, angled->Angle);
    // The rotated handle's bearing picks a cursor by sector, each paired with its opposite: 30 or
    // 210 gives NESW, 90 or 270 WE, 135 NWSE, and 0, 180 or 350 NS.
    const long bearing = std::lround(Bearing(object.Centre(), at));
    if ((bearing >= 23 && bearing <= 67) || (bearing >= 203 && bearing <= 247)) return crSizeNESW;
    if ((bearing >= 68 && bearing <= 112) || (bearing >= 248 && bearing <= 292)) return crSizeWE;
    if ((bearing >= 113 && bearing <= 157) || (bearing >= 293 && bearing <= 337)) return crSizeNWSE;
    return crSizeNS;
  }
  // Unrotated: corners 1 and 5 NWSE, 3 and 7 NESW, sides 4 and 8 WE, and 2, 6 or any other NS.
  switch (handle) {
    case 1:
    case 5:
      return crSizeNWSE;
    case 3:
    case 7:
      return crSizeNESW;
    case 4:
    case 8:
      return crSizeWE;
    default:
      return crSizeNS;
  }
}

THandleHit TModeMachine::HandleHitTest(QPoint pixel, const CGPObject* only) const
{
  // Only objects of the last paint: handle regions of objects scrolled out of sight are
  // stale and must not be grabbed.
  for (CGPObject* object : document_.VisibleObjects) {
    // Only selected objects, and only `only` when given; the first in list order with a handle at
    // the pixel wins, lowest handle first.
    if (!object->Selected || (only && object != only)) continue;
    for (int handle = 1; handle <= 9; ++handle)
      if (object->HandleRegions[static_cast<std::size_t>(handle - 1)].contains(pixel))
        return {object, handle, HandleCursor(*object, handle)};
  }
  return {};
}

QRect TModeMachine::SelectionScreenBox() const
{
  TMeasureCanvas measure(document_.ScreenDpiX, document_.ScreenDpiY);
  // An empty QRect united with a box gives that box; with nothing selected the result stays empty.
  QRect box;
  for (CGPObject* object : document_.Objects)
    if (object->Selected)
      box |= object
                 ->GetScreenBox(measure.Canvas(), -document_.ViewOrigin.X, -document_.ViewOrigin.Y,
                                document_.Zoom)
                 .Normalized()
                 .ToQRect();
  return box;
}

bool TModeMachine::DragStarted() const
{
  const QPoint d = state_.LastPixel - state_.DownPixel;
  // Strictly beyond the threshold: a move of exactly kDragThreshold pixels is still a click.
  return std::abs(d.x()) > kDragThreshold || std::abs(d.y()) > kDragThreshold;
}

TModelPoint TModeMachine::SelectionCentre() const
{
  if (document_.SelectedCount() == 1) return document_.FirstSelected()->Centre();
  // Boxes are measured at 96 DPI, zoom 100 and no offset, so dividing by 96 turns pixels into
  // model units. Example: a union from 96 to 288 gives x (96+288)/2/96 = 2.
  TMeasureCanvas measure(96, 96);
  bool any = false;
  TPixelRect u;
  for (CGPObject* object : document_.Objects) {
    if (!object->Selected) continue;
    const TPixelRect box = object->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
    u = any ? TPixelRect{std::min(u.Left, box.Left), std::min(u.Top, box.Top),
                         std::max(u.Right, box.Right), std::max(u.Bottom, box.Bottom)}
            : box;
    any = true;
  }
  if (!any) return {};
  return {(u.Left + u.Right) / 2.0 / 96.0, (u.Top + u.Bottom) / 2.0 / 96.0};
}

void TModeMachine::ComputeSnapFlags(const TShiftState& state)
{
  // A held Alt inverts the grid setting and Shift the shape setting: with SnapToGrid on, Alt turns
  // grid snapping off.
  TProgramGestureValues::GridSnapActive = state.Alt != document_.SnapToGrid;
  TProgramGestureValues::ShapeSnapActive = state.Shift != document_.SnapToShape;
}

bool TModeMachine::AutoScroll(QPoint pixel)
{
  // Scrolls only while the pointer is confined and the left button held; the repeat timer then
  // follows the result.
  const bool scrolled = host_.CursorConfined() && state_.LeftHeld && ScrollToward(pixel);
  RepeatLastMove(scrolled);
  return scrolled;
}

bool TModeMachine::RestingAutoScroll(QPoint pixel)
{
  if (state_.LeftHeld) return AutoScroll(pixel);
  // Without a button, scrolling needs the pointer resting in the scroll border.
  if (!View().InScrollBorder(pixel)) {
    StopAutoScroll();
    return false;
  }
  // A move replayed by a tick scrolls; a real move only arms the delayed start.
  if (ticking_) return ScrollToward(pixel);
  if (!autoScroll_.isActive()) {
    // resting_ marks a timer started by a rest, so its first tick waits kRestingScrollDelay and a
    // press or leaving can stop it.
    resting_ = true;
    autoScroll_.start(kRestingScrollDelay);
  }
  return false;
}

void TModeMachine::PointerLeft()
{
  if (resting_) StopAutoScroll();
}

bool TModeMachine::ScrollToward(QPoint pixel)
{
  // The step paints the scrolled view at once, fast; the caller's full paint follows.
  return View().AutoScrollStep(pixel);
}

void TModeMachine::RepeatLastMove(bool on)
{
  if (!on || !state_.LeftHeld) {
    StopAutoScroll();
  } else if (!autoScroll_.isActive() || resting_) {
    resting_ = false;
    autoScroll_.start(kAutoScrollInterval);
  }
}

void TModeMachine::AutoScrollTick()
{
  // The pointer rests in the border: the mode sees the same position again and scrolls on.
  if (!state_.LeftHeld && !resting_) {
    StopAutoScroll();
    return;
  }
  // After a resting start's first tick the delay gives way to the repeat interval.
  autoScroll_.setInterval(kAutoScrollInterval);
  // ticking_ tells RestingAutoScroll this move is a replay, which may scroll.
  ticking_ = true;
  MouseMove(state_.LastInput);
  ticking_ = false;
}

void TModeMachine::StopAutoScroll()
{
  autoScroll_.stop();
  resting_ = false;
}

void TModeMachine::RepaintFully()
{
  host_.PaintNow(false);
}

// ---- Select click, handle grab and the rubber band ----------------------------------------

void TModeMachine::SelectClick(const TPointerInput& input)
{
  // opLocked while the selection changes: ViewMayMove, deletion and view keys refuse until
  // opPressed is set at the end.
  document_.Mode = opLocked;
  state_.CurrentPoint = state_.AnchorPoint = MousePoint(false);
  if (OverObject(input.Pixel)) {
    if (CGPObject* hit = HitTest(input.Pixel)) {
      // A plain click on an unselected object replaces the selection; Shift on a selected one
      // removes it; otherwise it is added.
      if (!hit->Selected && !input.State.Shift) document_.DeselectAll(false);
      if (input.State.Shift && hit->Selected)
        document_.DeselectObject(hit, true);
      else
        document_.SelectObject(hit, true);
      // The document's first selected object, which need not be the one clicked.
      state_.ActiveObject = document_.FirstSelected();
      if (state_.ActiveObject) {
        // The move places objects from this offset, taken from the press point to the active
        // object's X and Y.
        TProgramGestureValues::GrabOffset = {state_.AnchorPoint.X - state_.ActiveObject->X,
                                             state_.AnchorPoint.Y - state_.ActiveObject->Y};
        TProgramGestureValues::GridSnapActive = false;
        TProgramGestureValues::ShapeSnapActive = false;
        if (TModeHandler* moving = Handler(opMoving)) moving->Mark();
      }
    }
  } else if (!input.State.Shift) {
    // A click on empty space clears the selection unless Shift is held.
    document_.DeselectAll(true);
  }
  document_.Mode = opPressed;
}

void TModeMachine::IdlePress(const TPointerInput& input)
{
  if (!OverHandle(input.Pixel)) {
    SelectClick(input);
    return;
  }
  const CGPObject* only = nullptr;
  // With several selected, a press on an object inside the selection's box counts only that
  // object's handles; with none of its own there the press selects, so another object's handle
  // beneath is not grabbed.
  if (document_.SelectedCount() > 1) {
    CGPObject* pressed = HitTest(input.Pixel);
    if (pressed && SelectionScreenBox().contains(input.Pixel)) {
      if (!HandleHitTest(input.Pixel, pressed).Object) {
        SelectClick(input);
        return;
      }
      only = pressed;
    }
  }
  HandleGrab(input, only);
}

void TModeMachine::HandleGrab(const TPointerInput& input, const CGPObject* only)
{
  const THandleHit hit = HandleHitTest(input.Pixel, only);
  if (!hit.Object) {
    SelectClick(input);
    return;
  }
  host_.SetWindowCursor(hit.Cursor);
  state_.ActiveObject = hit.Object;
  state_.HitHandle = hit.Handle;
  // Box handles resize, any handle of an arrow adjusts it, and handle 9 of other objects is the
  // special adjustment.
  TOperationMode mode = opResizing;
  if (dynamic_cast<TArrow*>(hit.Object))
    mode = opAdjustArrow;
  else if (hit.Handle == 9)
    mode = opAdjustSpecial;
  TModeHandler* handler = Handler(mode);
  // A missing handler or a refused Begin falls back to a select click.
  if (!handler || !handler->Begin(input)) {
    state_.ActiveObject = nullptr;
    SelectClick(input);
    return;
  }
  // Adjusting an arrow enters its mode itself; the box and special handles go through the
  // switch.
  if (mode != opAdjustArrow) SetMode(mode);
}

void TModeMachine::RubberBandSelect(TModelPoint a, TModelPoint b)
{
  const TModelView view = View();
  // The band in screen pixels, normalised from the two model corners in any order.
  const QRect band =
      QRect(QPoint(view.ScreenX(std::min(a.X, b.X)), view.ScreenY(std::min(a.Y, b.Y))),
            QPoint(view.ScreenX(std::max(a.X, b.X)), view.ScreenY(std::max(a.Y, b.Y))));
  TMeasureCanvas measure(document_.ScreenDpiX, document_.ScreenDpiY);
  const double offsetX = -document_.ViewOrigin.X;
  const double offsetY = -document_.ViewOrigin.Y;
  for (CGPObject* object : document_.Objects) {
    const QRect box = object->GetScreenBox(measure.Canvas(), offsetX, offsetY, document_.Zoom)
                          .Normalized()
                          .ToQRect();
    // Objects whose box misses the band keep their selection state; those it touches are selected
    // only when wholly inside.
    if (!box.intersects(band)) continue;
    // The region box holds the whole region: when it lies inside, so does the region.
    bool inside =
        band.contains(object->RegionBox(measure.Canvas(), offsetX, offsetY, document_.Zoom)
                          .Normalized()
                          .ToQRect());
    if (!inside) {
      const QRect bounds =
          object->CreateRegion(measure.Canvas(), offsetX, offsetY, document_.Zoom).boundingRect();
      // An object with an empty region is never selected by the band.
      inside = !bounds.isEmpty() && band.contains(bounds);
    }
    object->Selected = inside;
  }
  document_.NotifySelection();
  host_.PaintSelection();
}

// ---- Mouse --------------------------------------------------------------------------------

void TModeMachine::MouseDown(const TPointerInput& input)
{
  if (state_.IgnoreMouse) {
    // The release of a double click can end outside our sight; a fresh press ends the wait.
    if (OtherButtonHeld(input)) return;
    state_.IgnoreMouse = false;
  }
  // Another button pressed during a left drag or a middle-button pan belongs to no gesture.
  if (state_.LeftHeld && input.Button != TMouseButton::Left) return;
  // During a pan every other press is dropped.
  if (middlePan_) return;
  // Scrolling that waited for a resting pointer gives way to the gesture.
  if (resting_) StopAutoScroll();
  // Panning needs ViewMayMove; otherwise a middle press goes on like any non-left press.
  if (input.Button == TMouseButton::Middle && ViewMayMove()) {
    // The middle button drags the view in every mode: the model point under the pointer
    // stays under it.
    middlePan_ = true;
    state_.LastInput = input;
    middleAnchor_ = MousePoint(false);
    host_.SetScreenCursor(crHandGrab);
    return;
  }
  host_.TakeFocus();
  // Each press starts with both snap overrides off.
  TProgramGestureValues::GridSnapActive = false;
  TProgramGestureValues::ShapeSnapActive = false;
  state_.ActiveObject = nullptr;
  state_.DownPixel = state_.LastPixel = input.Pixel;
  state_.LastInput = input;
  // Non-left presses are recorded but reach no handler; their release does.
  if (input.Button != TMouseButton::Left) return;
  state_.LeftHeld = true;
  if (TModeHandler* handler = Handler(document_.Mode)) handler->MouseDown(input);
}

void TModeMachine::MouseMove(const TPointerInput& input)
{
  if (state_.IgnoreMouse) return;
  if (middlePan_) {
    state_.LastInput = input;
    // The release went where we could not see it.
    if (!input.State.Middle) {
      EndMiddlePan();
      return;
    }
    const TModelPoint now = MousePoint(false);
    // Example: anchor x 10 with the pointer now over x 12 pans by -2, bringing 10 back under the
    // pointer.
    View().PanBy(middleAnchor_.X - now.X, middleAnchor_.Y - now.Y);
    // Fast paints while dragging; EndMiddlePan paints fully.
    host_.PaintNow(true);
    return;
  }
  state_.LastPixel = input.Pixel;
  state_.LastInput = input;
  if (TModeHandler* handler = Handler(document_.Mode)) handler->MouseMove(input);
}

void TModeMachine::MouseUp(const TPointerInput& input)
{
  if (state_.IgnoreMouse) {
    // The release of the double click's second press is swallowed and the wait ends.
    state_.IgnoreMouse = false;
    return;
  }
  if (middlePan_) {
    // Only the middle release ends a pan; other releases are dropped.
    if (input.Button == TMouseButton::Middle) {
      state_.LastInput = input;
      EndMiddlePan();
    }
    return;
  }
  // Only the left release ends a left drag.
  if (state_.LeftHeld && input.Button != TMouseButton::Left) return;
  // LeftHeld is already false when the handler runs, so it sees the drag over.
  if (input.Button == TMouseButton::Left) state_.LeftHeld = false;
  StopAutoScroll();
  state_.LastPixel = input.Pixel;
  state_.LastInput = input;
  if (TModeHandler* handler = Handler(document_.Mode)) handler->MouseUp(input);
  // The active object does not outlive the gesture.
  state_.ActiveObject = nullptr;
  document_.NotifyControls();
}

void TModeMachine::DoubleClick(const TPointerInput& input)
{
  // Only the left button double-clicks; another button's second press is an ordinary press.
  if (input.Button != TMouseButton::Left) {
    MouseDown(input);
    return;
  }
  // The second press and its release belong to the double click in every mode: a repeating
  // tool must not act on them a second time.
  state_.IgnoreMouse = true;
  state_.LastInput = input;
  // Only the idle mode acts on a double click; other modes just lose its second press and release.
  if (document_.Mode != opNone) return;
  CGPObject* object = HitTest(input.Pixel);
  if (!object) return;
  // A gateway is followed only when HasGateway is true; shortcuts open through the shell, embedded
  // objects through the document, and any other object opens for text editing.
  if (auto* gateway = dynamic_cast<TGateway*>(object); gateway && gateway->HasGateway()) {
    host_.FollowGateway(gateway);
  } else if (auto* shortcut = dynamic_cast<TShortCut*>(object)) {
    shortcut->Activate(host_.Shell());
  } else if (auto* ole = dynamic_cast<TOLECogi*>(object)) {
    document_.ActivateOleObject(*ole);
  } else {
    EditText(object);
  }
}

bool TModeMachine::EditText(CGPObject* object)
{
  ITextEditing* editing = host_.TextEditing();
  // Fails without an editor, with a null object or one no longer in the document.
  if (!editing || !object || document_.IndexOf(object) < 0) return false;
  // As the Edit Text command does: the editing period begins, then the editor opens on the
  // object with the keyboard focus.
  if (document_.Mode != opEditText) SetMode(opEditText);
  editing->Open(object);
  // The full paint lays the editor's leader lines, which exist only now the mode is opEditText.
  RepaintFully();
  return true;
}

// ---- Moving the view ----------------------------------------------------------------------

bool TModeMachine::ViewMayMove() const
{
  // Locked and busy modes always refuse.
  if (document_.Mode == opLocked || document_.Mode == opBusy) return false;
  // A held gesture follows the view only where its feedback can be drawn again.
  return !state_.LeftHeld || KeysAllowed();
}

void TModeMachine::AfterViewMoved()
{
  // A full paint wipes the overlay, so the handler draws its feedback again after it.
  RepaintFully();
  if (TModeHandler* handler = Handler(document_.Mode)) handler->RefreshOverlay();
}

void TModeMachine::ViewMoved()
{
  AfterViewMoved();
}

bool TModeMachine::Wheel(const TWheelInput& input)
{
  // A refused wheel still reports handled, so it is not passed to the parent.
  if (!ViewMayMove()) return true;
  TModelView view = View();
  if (input.State.Ctrl) {
    // Whole notches zoom; a fine wheel's small turns add up to them.
    const int angle = input.AngleDelta.y() != 0 ? input.AngleDelta.y() : input.AngleDelta.x();
    // A turn the other way drops what was gathered. Example: 40, 40, 40 make one step; 200 makes
    // one with 80 kept; -130 makes one step out with -10 kept, as the division truncates toward
    // zero.
    if ((angle > 0) != (zoomAngle_ > 0)) zoomAngle_ = 0;
    zoomAngle_ += angle;
    const int steps = zoomAngle_ / 120;
    zoomAngle_ -= steps * 120;
    if (steps == 0) return true;
    for (int i = 0; i < std::abs(steps); ++i)
      view.ZoomStepAt(steps > 0, input.Pixel);
    if (TModeHandler* handler = Handler(document_.Mode)) handler->RefreshOverlay();
    return true;
  }
  double dx = 0.0;
  double dy = 0.0;
  if (!input.PixelDelta.isNull()) {
    // A touchpad says how far the fingers went: the model follows them.
    dx = -input.PixelDelta.x();
    dy = -input.PixelDelta.y();
  } else {
    // One notch of 120 scrolls wheelScrollLines lines of kWheelLinePixels, signed against the
    // delta: +120 with 3 lines gives dy = -3·kWheelLinePixels.
    const double notch = QApplication::wheelScrollLines() * kWheelLinePixels / 120.0;
    dx = -input.AngleDelta.x() * notch;
    dy = -input.AngleDelta.y() * notch;
  }
  // Shift turns the wheel sideways (where the platform has not done so already).
  if (input.State.Shift && dx == 0.0) std::swap(dx, dy);
  // Nothing to scroll: handled without a repaint.
  if (dx == 0.0 && dy == 0.0) return true;
  view.ScrollByPixels(dx, dy);
  AfterViewMoved();
  return true;
}

bool TModeMachine::Pinch(QPoint pixel, double factor)
{
  // The factor is relative: zoom 100 with 0.1 becomes 110; -1 or below would make the zoom zero or
  // negative and is refused, as is a non-finite factor.
  if (!ViewMayMove() || !std::isfinite(factor) || factor <= -1.0) return false;
  View().ZoomAt(document_.Zoom * (1.0 + factor), pixel);
  if (TModeHandler* handler = Handler(document_.Mode)) handler->RefreshOverlay();
  return true;
}

void TModeMachine::EndMiddlePan()
{
  // The screen cursor returns and a full paint replaces the drag's fast ones.
  middlePan_ = false;
  host_.SetScreenCursor(crDefault);
  AfterViewMoved();
}

// ---- Keys ---------------------------------------------------------------------------------

bool TModeMachine::KeysAllowed() const
{
  switch (document_.Mode) {
    case opNone:
    case opPlaceShape:
    case opRotateReady:
    case opPan:
    case opMoving:
    case opSting:
    case opCreateArrows:
    case opAdjustArrow:
    case opRenumber:
    case opPaint:
    case opFormatPaint:
      return true;
    default:
      return false;
  }
}

bool TModeMachine::KeyDown(const IKeyState& keys, bool control)
{
  if (!KeysAllowed()) return false;
  bool acted = false;
  if (keys.IsDown(Qt::Key_Delete)) {
    document_.DeleteSelection();
    acted = true;
  }
  TModelView view = View();
  // Every held key acts in one call, so two arrows, or Delete and an arrow, combine.
  for (int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left,
                  Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
    if (keys.IsDown(key)) acted = view.MoveByKey(key, control) || acted;
  // Nothing moved or deleted: unhandled, so the widget passes the key on.
  if (!acted) return false;
  RepaintFully();
  if (TModeHandler* handler = Handler(document_.Mode)) handler->RefreshOverlay();
  return true;
}

bool TModeMachine::KeyPress(int qtKey)
{
  if (qtKey == Qt::Key_Escape)
    if (TModeHandler* handler = Handler(document_.Mode); handler && handler->Cancel()) return true;
  if (!KeysAllowed()) return false;
  TModelView view = View();
  switch (qtKey) {
    case Qt::Key_Escape:
      document_.DeselectAll(true);
      host_.PaintSelection();
      break;
    // Both plus and equals zoom in, so the unshifted key works.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      view.ZoomStep(true);
      RepaintFully();
      break;
    case Qt::Key_Minus:
      view.ZoomStep(false);
      RepaintFully();
      break;
    default:
      return false;
  }
  if (TModeHandler* handler = Handler(document_.Mode)) handler->RefreshOverlay();
  return true;
}
