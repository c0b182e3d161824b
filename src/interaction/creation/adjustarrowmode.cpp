/*
 * Drags one handle of an existing arrow (its start, its end or its bend) on a working copy and
 * writes the result back on release. Begin checks the active object and handle and copies the
 * arrow into the copy. Each move hides the anchor marks, erases the preview, tracks the handle
 * into the copy and draws the preview again. MouseUp commits only when a drag really started.
 * ObjectDestroyed clears the marks', the copy's and the mode's own references to a deleted object,
 * so later moves and the commit skip it.
 */
#include "interaction/creation/adjustarrowmode.h"

#include "document/overlay.h"
#include "interaction/creation/arrowhint.h"
#include "interaction/cursorid.h"
#include "interaction/interactionhost.h"
#include "interaction/modelock.h"
#include "interaction/modemachine.h"
#include "model/arrow.h"

// Clears the overlay figures and the working copy; with arrow_ null, a late MouseMove does
// nothing.
void TAdjustArrowMode::Leave()
{
  IInteractionHost& host = machine_.Host();
  marks_.Hide(host);
  preview_.Erase(host.Overlay());
  host.OverlayChanged();
  working_.Reset();
  arrow_ = nullptr;
}

void TAdjustArrowMode::DrawPreview()
{
  const TModelDocument& d = machine_.Document();
  const TModelPoint from = working_.ArrowFromPoint;
  const TModelPoint to = working_.ArrowToPoint;
  const double bend = working_.ArrowBend;
  preview_.Draw(machine_.Host().Overlay(),
                [&d, from, to, bend](TOverlay& overlay) { overlay.ArrowPath(d, from, to, bend); });
  machine_.Host().OverlayChanged();
}

bool TAdjustArrowMode::Begin(const TPointerInput& input)
{
  TGestureState& state = machine_.State();
  arrow_ = dynamic_cast<TArrow*>(state.ActiveObject);
  handle_ = state.HitHandle;
  // Only an arrow is adjusted, and only by a handle from the start handle to the end handle;
  // anything else leaves arrow_ null and the mode is not entered.
  if (!arrow_ || handle_ < kStartHandle || handle_ > kEndHandle) {
    arrow_ = nullptr;
    return false;
  }
  machine_.Host().ConfineCursor(true);
  // The working copy starts as the arrow, so the end that is not dragged keeps its object and
  // anchor.
  working_.CopyFrom(*arrow_);
  // No preview of this gesture is on the overlay yet, so the first draw has nothing to erase.
  preview_.Forget();
  {
    TModeLock lock(machine_.Document());
    // The first track reads no snap flags and uses no grid, so the handle starts exactly where it
    // was pressed.
    Track(input, true);
    DrawPreview();
  }
  machine_.Document().Mode = opAdjustArrow;
  return true;
}

void TAdjustArrowMode::TrackEnd(bool start, bool snap)
{
  IInteractionHost& host = machine_.Host();
  // The target is looked for at the unsnapped pointer, with the arrow itself passed to
  // FindArrowTarget; the grid is used only for a free end, below.
  TArrowTarget target =
      TArrowWorking::FindArrowTarget(machine_.Document(), arrow_, machine_.MousePoint(false));
  CGPObject* other = start ? working_.ArrowToObject : working_.ArrowFromObject;
  // Both ends on one object: the dragged end stays free, refused before it is placed.
  if (target.Object && target.Object == other) target = TArrowTarget{};
  host.SetScreenCursor(target.Cursor);
  // Kept for the hint that MouseMove shows.
  cursor_ = target.Cursor;
  if (!target.Object) target.Point = machine_.MousePoint(snap);
  if (start) {
    working_.ArrowFromObject = target.Object;
    working_.ArrowFromAnchor = target.Anchor;
    working_.ArrowFromPoint = target.Point;
  } else {
    working_.ArrowToObject = target.Object;
    working_.ArrowToAnchor = target.Anchor;
    working_.ArrowToPoint = target.Point;
  }
  working_.PlaceWorkingEnds();
  marks_.Show(host, machine_.Document(), target.Object);
}

void TAdjustArrowMode::Track(const TPointerInput& input, bool first)
{
  // Snap flags are read from this input's keys only after the press; the first track never snaps.
  if (!first) machine_.ComputeSnapFlags(input.State);
  const bool grid = !first && TProgramGestureValues::GridSnapActive;
  switch (handle_) {
    case kStartHandle:
    case kEndHandle:
      TrackEnd(handle_ == kStartHandle, grid);
      break;
    case kBendHandle: {
      // The bend point keeps off the grid unless Alt asks for it.
      TGestureState& state = machine_.State();
      // Snaps when the grid setting is off, the reverse of the ends; the first track never snaps.
      state.CurrentPoint = machine_.MousePoint(!first && !TProgramGestureValues::GridSnapActive);
      working_.ArrowBend = working_.BendThrough(state.CurrentPoint);
      break;
    }
    default:
      break;
  }
}

void TAdjustArrowMode::MouseMove(const TPointerInput& input)
{
  if (!arrow_) return;
  TModeLock lock(machine_.Document());
  IInteractionHost& host = machine_.Host();
  marks_.Hide(host);
  preview_.Erase(host.Overlay());
  // An edge scroll repaints the whole view before the handle is tracked at the new scroll.
  if (machine_.AutoScroll(input.Pixel)) machine_.RepaintFully();
  Track(input, false);
  // The bend handle shows its own cursor in the hint; an end shows the cursor its target chose.
  host.SetHint(ArrowEndHint(handle_ == kBendHandle ? crBendArrow : cursor_,
                            QStringLiteral("|Drag the handle to adjust the arrow.")));
  DrawPreview();
}

void TAdjustArrowMode::Commit()
{
  TModelDocument& d = machine_.Document();
  // An arrow of no length is refused when drawn; adjusting keeps the arrow as it was.
  if (working_.ArrowFromPoint.X == working_.ArrowToPoint.X &&
      working_.ArrowFromPoint.Y == working_.ArrowToPoint.Y)
    return;
  // Both points and the bend are written even when only one handle moved, since the working copy
  // started as the arrow.
  arrow_->FromX = working_.ArrowFromPoint.X;
  arrow_->FromY = working_.ArrowFromPoint.Y;
  arrow_->ToX = working_.ArrowToPoint.X;
  arrow_->ToY = working_.ArrowToPoint.Y;
  arrow_->ChordHeight = working_.ArrowBend;
  // Only the dragged end is attached again, with what TrackEnd found for it; a bend drag leaves
  // both attachments as they were.
  if (handle_ == kStartHandle)
    TArrow::AttachArrowEnd(working_.ArrowFromObject, arrow_, working_.ArrowFromAnchor,
                           TArrowEnd::Start);
  else if (handle_ == kEndHandle)
    TArrow::AttachArrowEnd(working_.ArrowToObject, arrow_, working_.ArrowToAnchor,
                           TArrowEnd::Finish);
  arrow_->Recalculate(&d.Objects, true);
  d.ChangePending = true;
}

void TAdjustArrowMode::MouseUp(const TPointerInput&)
{
  IInteractionHost& host = machine_.Host();
  {
    TModeLock lock(machine_.Document());
    host.ConfineCursor(false);
    marks_.Hide(host);
    preview_.Erase(host.Overlay());
    host.OverlayChanged();
    // A click on a handle without a drag changes nothing, as for the box handles: the press
    // alone would lock a free end to an anchor or bend the arrow through the pointer.
    if (arrow_ && machine_.DragStarted()) Commit();
    // The whole view is repainted whether or not anything was committed, replacing the erased
    // preview.
    machine_.RepaintFully();
    host.SetScreenCursor(crDefault);
  }
  machine_.SetMode(opNone);
}

void TAdjustArrowMode::RefreshOverlay()
{
  // The paint cleared the preview; replaying the last input as a move tracks the handle and draws
  // it again at the new view.
  preview_.Forget();
  MouseMove(machine_.State().LastInput);
}

void TAdjustArrowMode::ObjectDestroyed(const CGPObject* object)
{
  marks_.ObjectDestroyed(machine_.Host(), object);
  working_.Forget(object);
  // A deleted arrow stops the gesture: moves return early and MouseUp commits nothing.
  if (object == arrow_) arrow_ = nullptr;
}
