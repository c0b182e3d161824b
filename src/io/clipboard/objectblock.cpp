#include "io/clipboard/objectblock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/modeldocument.h"
#include "io/modelstream.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/kindcast.h"
#include "platform/measurecanvas.h"
#include "platform/parallelslices.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/binarywriter.h"
#include "platform/streams/streamerror.h"

namespace {

// Objects whose text one core lays out at least, so that a few are not handed round.
constexpr std::size_t kLayoutsPerSlice = 64;

const QString kDamaged = QStringLiteral("The objects on the clipboard are damaged or incomplete.");
const QString kTooLarge = QStringLiteral("The objects on the clipboard are too large to paste.");

// Attaches one end of an arrow read from a block to the record its index names; an index
// naming no record of the block (or the arrow itself) leaves that end free.
void Attach(TModelDocument& scratch, TArrow* arrow, std::int32_t index, TArrowEnd end)
{
  const bool named = index >= 0 && static_cast<std::size_t>(index) < scratch.Objects.size();
  CGPObject* object = named ? scratch.Objects[static_cast<std::size_t>(index)] : nullptr;
  std::int32_t& anchor = end == TArrowEnd::Start ? arrow->FromAnchor : arrow->ToAnchor;
  if (object && object != arrow)
    TArrow::AttachArrowEnd(object, arrow, anchor, end);
  else
    anchor = -1;
}

// Cluster membership of objects just added to a model, all at once (a refresh of each with
// the list scans the whole model for every one of them), then their own refresh and their
// arrows.
void Refresh(TModelDocument& document, const std::vector<CGPObject*>& added)
{
  if (TCluster::RefreshMemberships(document.Objects, added)) {
    for (CGPObject* object : added)
      object->Recalculate(nullptr, true);
    CGPObject::UpdateArrowsAttachedTo(added, &document.Objects);
  } else {
    for (CGPObject* object : added)
      object->Recalculate(&document.Objects, true);
  }
}

double Bounded(double offset)
{
  if (!std::isfinite(offset)) return 0.0;
  return std::clamp(offset, -TObjectBlock::kMaxOffset, TObjectBlock::kMaxOffset);
}

}  // namespace

QByteArray TObjectBlock::Write(TModelDocument& document)
{
  std::vector<CGPObject*> selected;
  // Objects that are not written must read as -1, not as a position left from the last save,
  // which would attach the copy of an arrow to the wrong copied object.
  for (CGPObject* object : document.Objects) {
    object->SaveIndex = -1;
    if (object->Selected) {
      object->SaveIndex = static_cast<std::int32_t>(selected.size());
      selected.push_back(object);
    }
  }
  QByteArray bytes;
  TBinaryWriter out(bytes);
  out.WriteInt32(static_cast<std::int32_t>(selected.size()));
  for (const CGPObject* object : selected)
    object->SaveToStream(out);
  return bytes;
}

std::unique_ptr<TModelDocument> TObjectBlock::Read(const QByteArray& block)
{
  if (block.size() > kMaxBytes) throw EStreamError(kTooLarge);
  TBinaryReader in(block);
  in.SetTruncatedMessage(kDamaged);
  const std::int32_t count = in.ReadInt32();
  // A count the bytes cannot hold is refused before anything is made for it.
  if (count < 0 || count > kMaxObjects || count > in.Remaining() / kMinRecordBytes)
    throw EStreamError(kDamaged);
  auto scratch = std::make_unique<TModelDocument>();
  scratch->Objects.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i)
    TModelStream::ReadObjectRecord(*scratch, in);
  for (CGPObject* object : scratch->Objects)
    if (TArrow* arrow = TKindCast::Arrow(object)) {
      Attach(*scratch, arrow, arrow->FromIndex, TArrowEnd::Start);
      Attach(*scratch, arrow, arrow->ToIndex, TArrowEnd::Finish);
    }
  return scratch;
}

void TObjectBlock::PlaceByDrag(TModelDocument& scratch, TModelPoint origin)
{
  // Every object is placed by its own offset: a cluster must not carry the others along.
  for (CGPObject* object : scratch.Objects)
    object->Selected = true;
  for (CGPObject* object : scratch.Objects)
    object->MoveTo(&scratch.Objects, origin.X + Bounded(object->DragX),
                   origin.Y + Bounded(object->DragY));
}

void TObjectBlock::Shift(TModelDocument& scratch, double dx, double dy)
{
  for (CGPObject* object : scratch.Objects)
    object->Selected = true;
  for (CGPObject* object : scratch.Objects)
    object->MoveTo(&scratch.Objects, object->X + dx, object->Y + dy);
}

std::vector<CGPObject*> TObjectBlock::MoveInto(TModelDocument& scratch, TModelDocument& target)
{
  // Membership belongs to the model the objects stand in: it is found anew in the target.
  for (CGPObject* object : scratch.Objects)
    if (TCluster* cluster = TKindCast::Cluster(object)) {
      for (TClusteredObject* member : cluster->Members)
        member->Cluster = nullptr;
      cluster->Members.clear();
    }
  std::vector<CGPObject*> added;
  added.swap(scratch.Objects);
  scratch.VisibleObjects.clear();
  scratch.ObjectRegion.Clear();
  scratch.HandleRegion.Clear();

  target.DeselectAll(false);
  target.Objects.reserve(target.Objects.size() + added.size());
  for (CGPObject* object : added) {
    // Serials name objects within a model: every object that arrives gets one of its own.
    object->Serial = target.NextSerial;
    if (target.NextSerial < std::numeric_limits<std::int32_t>::max()) ++target.NextSerial;
    object->Selected = true;
    target.Objects.push_back(object);
  }
  Refresh(target, added);
  // The objects arrive to be seen: their text is laid out now on every core, not one by one
  // while the window paints them.
  TParallelSlices::Run(added.size(), kLayoutsPerSlice,
                       [&added](std::size_t begin, std::size_t end, std::size_t) {
                         for (std::size_t i = begin; i < end; ++i)
                           added[i]->EnsureTextLayout();
                       });
  return added;
}

void TObjectBlock::Settle(TModelDocument& scratch)
{
  const std::vector<CGPObject*> all = scratch.Objects;
  Refresh(scratch, all);
}

TModelPoint TObjectBlock::GroupCentre(const std::vector<CGPObject*>& objects)
{
  if (objects.empty()) return {};
  if (objects.size() == 1) return objects.front()->Centre();
  TMeasureCanvas measure;
  TPixelRect u = objects.front()->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
  for (const CGPObject* object : objects) {
    const TPixelRect box = object->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
    u = {std::min(u.Left, box.Left), std::min(u.Top, box.Top), std::max(u.Right, box.Right),
         std::max(u.Bottom, box.Bottom)};
  }
  return {(u.Left + u.Right) / 2.0 / kModelPixelsPerInch,
          (u.Top + u.Bottom) / 2.0 / kModelPixelsPerInch};
}
