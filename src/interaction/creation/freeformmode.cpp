/*
 * Collects a hand-drawn outline point by point and turns it into a new shape. A click adds a
 * corner at the grid-snapped press point, while a drag appends each pointer position. Between
 * clicks, a rubber line runs from the last point to the snapped pointer, and the trail so far is
 * drawn on the overlay. Releasing near the first point with three or more points closes the
 * figure, and a right click with two or more finishes it open. Finish makes the object: a
 * free-form cluster when the document's create kind asks for one, otherwise a free shape.
 */
#include "interaction/creation/freeformmode.h"

#include <algorithm>
#include <cmath>

#include "document/overlay.h"
#include "interaction/cursorid.h"
#include "interaction/interactionhost.h"
#include "interaction/modelock.h"
#include "interaction/modemachine.h"
#include "model/cluster.h"
#include "model/layers/filled.h"
#include "model/outlines/shapegenerator.h"

std::optional<int> TFreeformMode::EntryCursor() const
{
  return crFreeDraw;
}

void TFreeformMode::Enter()
{
  FreeOutline(newOutline_);
  vertexCount_ = 0;
  lastVertex_ = {0.0, 0.0};
  rubber_.Forget();
  pressed_ = false;
}

void TFreeformMode::Leave()
{
  rubber_.Erase(machine_.Host().Overlay());
  machine_.Host().OverlayChanged();
  FreeOutline(newOutline_);
  vertexCount_ = 0;
  pressed_ = false;
}

bool TFreeformMode::AppendPoint(TModelPoint p)
{
  // A segment that AppendSegment leaves out adds no count, though lastVertex_ still moves to p.
  const std::size_t before = newOutline_.size();
  AppendSegment(newOutline_, lastVertex_.X, lastVertex_.Y, p.X, p.Y, p.X, p.Y);
  lastVertex_ = p;
  if (newOutline_.size() == before) return false;
  ++vertexCount_;
  return true;
}

bool TFreeformMode::NearFirstPoint(TModelPoint p) const
{
  if (newOutline_.empty()) return false;
  const TModelView view = machine_.View();
  const TModelPoint first = newOutline_.front().End();
  // Each axis is tested on its own in pixels, so closing works the same at any zoom: with
  // kCloseDistance 9, offsets of 8 or 9 pixels are near, while 10 in either axis is not.
  return std::abs(view.ModelToPixels(p.X - first.X)) <= kCloseDistance &&
         std::abs(view.ModelToPixels(p.Y - first.Y)) <= kCloseDistance;
}

void TFreeformMode::DrawRubberLine()
{
  rubber_.Erase(machine_.Host().Overlay());
  if (vertexCount_ > 0) {
    const TModelDocument& d = machine_.Document();
    const TModelPoint a = lastVertex_;
    // Here AnchorPoint holds the snapped pointer, where the next clicked corner would go.
    const TModelPoint b = machine_.State().AnchorPoint;
    rubber_.Draw(machine_.Host().Overlay(),
                 [&d, a, b](TOverlay& overlay) { overlay.RubberLine(d, a, b); });
  }
  machine_.Host().OverlayChanged();
}

void TFreeformMode::DrawTrail(bool whole)
{
  if (newOutline_.empty()) return;
  TOutline piece;
  // The newest piece is the last two entries; an outline shorter than that is drawn whole.
  if (whole || newOutline_.size() < 2)
    piece = newOutline_;
  else
    piece.assign(newOutline_.end() - 2, newOutline_.end());
  machine_.Host().Overlay().FreeformTrail(machine_.Document(), piece);
  machine_.Host().OverlayChanged();
}

void TFreeformMode::MouseDown(const TPointerInput& input)
{
  machine_.Host().ConfineCursor(true);
  pressed_ = true;
  dragged_ = false;
  // The corner goes where the rubber line showed it: on the grid unless Alt is held.
  machine_.ComputeSnapFlags(input.State);
  TGestureState& state = machine_.State();
  state.AnchorPoint = machine_.MousePoint(TProgramGestureValues::GridSnapActive);
  // The unsnapped press point is kept for the closing test of a click.
  state.CurrentPoint = machine_.MousePoint(false);
  DrawRubberLine();
}

void TFreeformMode::MouseMove(const TPointerInput& input)
{
  TModeLock lock(machine_.Document());
  machine_.Host().SetHint(QStringLiteral("|Click to add points or drag the mouse to scribble."));
  TGestureState& state = machine_.State();
  if (pressed_ && machine_.ButtonHeld()) {
    if (machine_.AutoScroll(input.Pixel)) {
      machine_.RepaintFully();
      // The scroll repaint wiped the trail, so it is drawn again whole.
      DrawTrail(true);
    }
    // Once the pointer has left the click's wiggle, every move scribbles, also back near
    // where the button went down.
    dragged_ = dragged_ || machine_.DragStarted();
    // Until then the press may still be a click, so no point is scribbled.
    if (!dragged_) return;
    rubber_.Erase(machine_.Host().Overlay());
    // Scribbled points are taken unsnapped.
    state.CurrentPoint = machine_.MousePoint(false);
    if (AppendPoint(state.CurrentPoint)) DrawTrail(false);
    machine_.Host().OverlayChanged();
  } else if (!input.State.Left) {
    // Corners are clicked: a pointer resting at the edge scrolls on to where the next goes.
    if (machine_.RestingAutoScroll(input.Pixel)) {
      machine_.RepaintFully();
      DrawTrail(true);
    }
    if (vertexCount_ == 0) return;
    machine_.ComputeSnapFlags(input.State);
    state.AnchorPoint = machine_.MousePoint(TProgramGestureValues::GridSnapActive);
    DrawRubberLine();
  }
}

void TFreeformMode::MouseUp(const TPointerInput& input)
{
  if (input.Button != TMouseButton::Left) {
    // A right click ends the tool; with fewer than two points, the figure is discarded.
    if (vertexCount_ >= kOpenPoints) {
      TModeLock lock(machine_.Document());
      Finish(false);
    }
    machine_.SetMode(opNone);
    machine_.RepaintFully();
    return;
  }
  // A release whose press began outside this mode is ignored.
  if (!pressed_) return;
  pressed_ = false;
  machine_.Host().ConfineCursor(false);
  const TGestureState& state = machine_.State();
  bool close = false;
  if (dragged_ || machine_.DragStarted()) {
    rubber_.Erase(machine_.Host().Overlay());
    machine_.Host().OverlayChanged();
    // A scribble closes only when it has three points or more and its last point lands near the
    // first; otherwise it stays and the figure goes on.
    close = vertexCount_ >= kClosedPoints && NearFirstPoint(lastVertex_);
    if (!close) return;
  } else if (vertexCount_ < kClosedPoints || !NearFirstPoint(state.CurrentPoint)) {
    // A corner where the press showed it.
    if (AppendPoint(state.AnchorPoint)) DrawTrail(vertexCount_ == 1);
    // The rubber line starts again from the new corner.
    DrawRubberLine();
    return;
  }
  {
    TModeLock lock(machine_.Document());
    // The first point is appended again so that the closed outline ends where it began.
    const TModelPoint first = newOutline_.front().End();
    AppendPoint(first);
    Finish(true);
  }
  machine_.SetMode(opNone);
  machine_.RepaintFully();
}

void TFreeformMode::RefreshOverlay()
{
  // The paint took the trail and the rubber line away; the view may have moved under them.
  rubber_.Forget();
  DrawTrail(true);
  // The rubber line is redrawn only between clicks, not while the button is held.
  if (vertexCount_ > 0 && !machine_.ButtonHeld()) {
    machine_.State().AnchorPoint = machine_.MousePoint(TProgramGestureValues::GridSnapActive);
    DrawRubberLine();
  }
}

void TFreeformMode::Finish(bool closed)
{
  TModelDocument& d = machine_.Document();
  // The free-form cluster command asks for a cluster; everything else draws a free shape.
  const bool cluster = d.CreateKind == okCluster;
  auto* shape = static_cast<TPointed*>(d.CreateObject(cluster ? okCluster : okFreeShape));
  shape->Outline = std::move(newOutline_);
  // A moved-from vector is valid but unspecified, so it is cleared before the next figure.
  newOutline_.clear();
  vertexCount_ = 0;
  shape->FitToVertices();
  d.ApplyCurrentAttributes(shape);
  // Set after the current attributes so that a closed figure is always filled solid and an open
  // one clear.
  shape->FillStyle = closed ? kFillSolid : kFillClear;
  if (cluster) {
    static_cast<TCluster*>(shape)->ShapeVariant = kCogiVariantFree;
    // The new cluster is taken from wherever CreateObject put it and moved to the front of the
    // object list.
    d.Objects.erase(std::find(d.Objects.begin(), d.Objects.end(), shape));
    d.Objects.insert(d.Objects.begin(), shape);
  } else {
    // A free shape ends the tool selected on its own.
    d.DeselectAll(false);
    d.SelectObject(shape, true);
  }
  shape->Recalculate(&d.Objects, true);
  d.ChangePending = true;
}
