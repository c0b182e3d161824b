// Objects carried from one model to another: an object count and the object records of the
// model file, arrow ends given as positions among those records. Copy and paste carry them on
// the clipboard, the drag between model windows in memory. What another program put on the
// clipboard is not trusted, so reading is all or nothing: the records are read into a scratch
// document, and only a block read whole is moved into a model.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/modelpoint.h"

class CGPObject;
class TModelDocument;

class TObjectBlock {
 public:
  // No block read is larger, holds more objects, or has a record shorter than this (the
  // shortest record, a shortcut without a target, is 116 bytes).
  static constexpr qsizetype kMaxBytes = 256LL * 1024 * 1024;
  static constexpr std::int32_t kMaxObjects = 1'000'000;
  static constexpr qsizetype kMinRecordBytes = 100;
  // How far from the place a block is pasted at its objects may lie, in inches.
  static constexpr double kMaxOffset = 10'000.0;

  // The selected objects of the document in stacking order, each with DragX and DragY as
  // held. An arrow end resting on an object that is not written is written free.
  static QByteArray Write(TModelDocument& document);

  // Reads a whole block into a new scratch document, each arrow attached to the records its
  // ends name (an end naming no record is free). Throws EStreamError when the block is too
  // large, its count is out of bounds or a record is cut short; nothing is kept then.
  static std::unique_ptr<TModelDocument> Read(const QByteArray& block);

  // Puts every object of a block just read at origin + (DragX, DragY); offsets that are not
  // numbers count as 0, and larger ones are held to kMaxOffset.
  static void PlaceByDrag(TModelDocument& scratch, TModelPoint origin);
  // Moves every object of the scratch document by (dx, dy), arrows and callout tips with it.
  static void Shift(TModelDocument& scratch, double dx, double dy);

  // Moves every object of the scratch document onto the top of the target, each with a serial
  // of the target's, as the target's only selection; cluster membership, the objects' own
  // geometry and their arrows are refreshed there. Returns the objects moved.
  static std::vector<CGPObject*> MoveInto(TModelDocument& scratch, TModelDocument& target);

  // Refreshes the objects of a block just read where they are (membership, geometry, arrows),
  // for drawing them without a model.
  static void Settle(TModelDocument& scratch);

  // The centre of a group: a single object's centre, else the centre of the union of the
  // objects' boxes at 100 % on the model's resolution. (0, 0) for no objects.
  static TModelPoint GroupCentre(const std::vector<CGPObject*>& objects);
};
