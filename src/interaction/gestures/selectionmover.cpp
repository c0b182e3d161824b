#include "interaction/gestures/selectionmover.h"

#include <QByteArray>
#include <QRect>
#include <cmath>
#include <memory>

#include "document/modeldocument.h"
#include "document/overlay.h"
#include "geometry/geometry.h"
#include "interaction/gestures/shapesnapindex.h"
#include "io/clipboard/objectblock.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/layers/pointed.h"
#include "platform/canvas.h"

namespace {

std::vector<CGPObject*> SelectedObjects(const TModelDocument& document)
{
  std::vector<CGPObject*> selected;
  for (CGPObject* object : document.Objects)
    if (object->Selected) selected.push_back(object);
  return selected;
}

// The ends of a selected arrow that rest on objects staying behind let go of them, so that a
// moved arrow keeps only the connections inside the moved group.
bool DetachFromUnselected(CGPObject* object)
{
  auto* arrow = dynamic_cast<TArrow*>(object);
  if (!arrow) return false;
  bool detached = false;
  for (CGPObject* end : {arrow->FromObject, arrow->ToObject})
    if (end && !end->Selected) {
      end->DetachArrow(arrow);
      detached = true;
    }
  return detached;
}

}  // namespace

std::vector<TPendingPlace> TSelectionMover::PlacePending(TModelDocument& source, TModelPoint p,
                                                         TModelPoint grabOffset, bool grid,
                                                         const TShapeSnapIndex* shapes)
{
  const std::vector<CGPObject*> selected = SelectedObjects(source);
  if (selected.empty()) return {};
  TModelPoint ref = selected.front()->Centre();
  if (grid) ref = SnapToQuarterGrid(ref);
  const bool alone = selected.size() == 1;
  for (CGPObject* s : selected) {
    TModelPoint at{p.X - grabOffset.X + (s->X - ref.X), p.Y - grabOffset.Y + (s->Y - ref.Y)};
    if (grid && alone) at = SnapToQuarterGrid(at);
    s->DragX = at.X;
    s->DragY = at.Y;
  }
  if (shapes) {
    // The first polygon that finds a vertex pair decides for the whole selection.
    for (CGPObject* s : selected) {
      const auto* pointed = dynamic_cast<const TPointed*>(s);
      if (!pointed) continue;
      const auto snapped = shapes->Snap(pointed->Outline, pointed->Angle, {s->DragX, s->DragY});
      if (!snapped) continue;
      const double dx = snapped->X - s->DragX;
      const double dy = snapped->Y - s->DragY;
      for (CGPObject* other : selected) {
        other->DragX += dx;
        other->DragY += dy;
      }
      break;
    }
  }
  std::vector<TPendingPlace> places;
  places.reserve(selected.size());
  for (CGPObject* s : selected)
    places.push_back({s, {s->DragX, s->DragY}});
  return places;
}

void TSelectionMover::DrawOutlines(const std::vector<TPendingPlace>& places,
                                   const TModelDocument& target, TOverlay& overlay)
{
  if (places.empty()) return;
  const QRect window = QRect(QPoint(0, 0), target.ClientSize).adjusted(-2, -2, 2, 2);
  overlay.DrawInverting(target.ScreenDpiX, target.ScreenDpiY, [&](TCanvas& canvas) {
    const double offsetX = -target.ViewOrigin.X;
    const double offsetY = -target.ViewOrigin.Y;
    for (const TPendingPlace& place : places) {
      CGPObject* object = place.Object;
      // Arrows draw their outline shifted rather than centred; both are a move by this much.
      const double dx = place.At.X - object->X;
      const double dy = place.At.Y - object->Y;
      const QRect box = object->GetScreenBox(canvas, offsetX + dx, offsetY + dy, target.Zoom)
                            .Normalized()
                            .ToQRect();
      if (!box.intersects(window)) continue;
      if (dynamic_cast<TArrow*>(object))
        object->DrawOutline(canvas, 0, dx, dy, offsetX, offsetY, target.Zoom);
      else
        object->DrawOutline(canvas, 0, place.At.X, place.At.Y, offsetX, offsetY, target.Zoom);
    }
  });
}

TMoveOutcome TSelectionMover::Commit(TModelDocument& source, TModelDocument& target, bool copy)
{
  if (!source.FirstSelected()) return {};
  if (&source == &target && !copy) {
    const bool changed = MoveInPlace(source);
    return {changed, changed};
  }
  Transfer(source, target, copy);
  return {!copy, true};
}

bool TSelectionMover::MoveInPlace(TModelDocument& document)
{
  const std::vector<CGPObject*> selected = SelectedObjects(document);
  bool changed = false;
  for (CGPObject* object : selected)
    changed = DetachFromUnselected(object) || changed;
  // Members a moving cluster carries along are not refreshed by the loop below; their
  // arrows must still follow them.
  std::vector<CGPObject*> carried;
  for (CGPObject* object : selected) {
    if (auto* cluster = dynamic_cast<TCluster*>(object))
      for (TClusteredObject* member : cluster->Members)
        if (!member->Selected) carried.push_back(member);
    if (object->DragX == object->X && object->DragY == object->Y) continue;
    object->MoveTo(&document.Objects, object->DragX, object->DragY);
    changed = true;
  }
  if (!changed) return false;
  // Cluster membership for the whole selection at once, then the objects' own refresh and
  // every arrow attached to what moved, each once.
  if (TCluster::RefreshMemberships(document.Objects, selected)) {
    for (CGPObject* object : selected)
      object->Recalculate(nullptr, false);
    carried.insert(carried.end(), selected.begin(), selected.end());
  } else {
    for (CGPObject* object : selected)
      object->Recalculate(&document.Objects, false);
  }
  CGPObject::UpdateArrowsAttachedTo(carried, &document.Objects);
  return true;
}

void TSelectionMover::Transfer(TModelDocument& source, TModelDocument& target, bool copy)
{
  // The objects travel as on the clipboard, each record carrying its pending position; read
  // whole before the target changes, so that should reading fail, both models hold what they
  // held.
  const std::unique_ptr<TModelDocument> carried = TObjectBlock::Read(TObjectBlock::Write(source));
  TObjectBlock::PlaceByDrag(*carried, {0.0, 0.0});
  TObjectBlock::MoveInto(*carried, target);
  target.NotifySelection();

  if (copy) return;
  for (CGPObject* object : SelectedObjects(source))
    source.StingObject(object);
  source.NotifySelection();
}
