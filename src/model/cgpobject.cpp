/*
 * Base model object: draws itself in layers (shadow, extrusion, body, text, number) plus selection
 * handles and anchor marks, answers geometry questions, keeps the arrows attached to it in step,
 * and writes or reads its fields in a fixed binary order. Subclasses change the drawing by
 * overriding the layer methods that Draw calls in turn. Text layout is lazy: RelayoutText only
 * marks it pending, and EnsureTextLayout builds it on the next draw. Recalculate with full set
 * resets the number position and text box from their rules, then always rebuilds anchors and
 * refreshes attached arrows. That refresh runs as one pass over the arrows reached, with
 * refreshingArrows_ and passPosition_ marking which arrows belong to it while it runs.
 */
#include "model/cgpobject.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "model/arrow.h"
#include "model/kindcast.h"
#include "platform/canvas.h"
#include "platform/markstamps.h"
#include "platform/parallelslices.h"
#include "platform/rounding.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/binarywriter.h"
#include "render/extrusionpainter.h"
#include "render/shadowpainter.h"
#include "render/text/textdrawer.h"
#include "render/text/textmeasurer.h"

CGPObject::CGPObject() = default;

CGPObject::~CGPObject()
{
  // Detaching here keeps arrows from holding this object as an end after it is gone, and clears
  // the ends of every arrow riding on it.
  DetachAll();
}

QString CGPObject::ClassDisplayName() const
{
  switch (KindCode()) {
    case okCogi:
      return QStringLiteral("Cogi");
    case okCluster:
      return QStringLiteral("Cluster");
    case okArrow:
    case okBlockArrow:
      return QStringLiteral("Arrow");
    case okOLECogi:
      return QStringLiteral("OLE");
    case okClipart:
      return QStringLiteral("Clipart");
    case okBalloon:
      return QStringLiteral("Callout");
    case okShortCut:
      return QStringLiteral("Shortcut");
    case okLabel:
      return QStringLiteral("Label");
    case okDilemma:
      return QStringLiteral("Dilemma");
    case okFreeShape:
      return QStringLiteral("Freeform");
    // Kinds not listed get an empty name.
    default:
      return QString();
  }
}

// ---- Drawing ------------------------------------------------------------------------------

void CGPObject::Draw(TCanvas& canvas, bool, double offsetX, double offsetY, double zoom)
{
  DrawShadow(canvas, offsetX, offsetY, zoom);
  Draw3D(canvas, offsetX, offsetY, zoom);
  DrawBody(canvas, offsetX, offsetY, zoom);
  // Text is drawn only above zoom 30, while the number is drawn at any zoom; DrawNumber puts it at
  // the centre when the zoom is that low.
  if (zoom > 30) DrawText(canvas, 0, offsetX, offsetY, zoom, 0);
  DrawNumber(canvas, 0, offsetX, offsetY, zoom, 0);
}

void CGPObject::DrawShadow(TCanvas& canvas, double offsetX, double offsetY, double zoom)
{
  TShadowPainter::DrawBoxShadow(canvas, Centre(), Width, Height, Shadow, Style3D, offsetX, offsetY,
                                zoom);
}

void CGPObject::Draw3D(TCanvas& canvas, double offsetX, double offsetY, double zoom)
{
  // Objects without a fill of their own extrude in plain grey.
  TExtrusionPainter::DrawExtrusion(canvas, BoxOutline(Width, Height), Centre(), 0, Style3D,
                                   colors::Silver, TExtrusionPainter::TFaceFill::Plain, offsetX,
                                   offsetY, zoom);
}

void CGPObject::DrawBody(TCanvas&, double, double, double) {}

void CGPObject::DrawSelection(TCanvas& canvas, int mode, QRegion& handleRegion, bool primary,
                              double offsetX, double offsetY, double zoom)
{
  // The base object never shows the round rotation handles; resetting the mode sends DrawHandles
  // down its square eight-handle path.
  if (mode == opRotateReady) mode = 0;
  if (Selected) DrawHandles(canvas, 0, handleRegion, primary, mode, offsetX, offsetY, zoom);
}

void CGPObject::ClearHandleRegions()
{
  // Every slot is cleared first, so a call placing fewer handles than there are slots leaves no
  // stale hit regions behind.
  HandleRegions.fill(THandleShape());
}

void CGPObject::DrawHandles(TCanvas& canvas, double angle, QRegion& handleRegion, bool primary,
                            int mode, double offsetX, double offsetY, double zoom)
{
  ClearHandleRegions();
  const double w = Width / 2.0;
  const double h = Height / 2.0;
  // Rotation shows four round handles at the corners; otherwise there are eight square ones,
  // running clockwise from the top-left corner through the edge midpoints.
  if (mode == opRotateReady) {
    DrawHandlesAt(canvas, {{-w, -h}, {w, -h}, {w, h}, {-w, h}}, true, angle, handleRegion, primary,
                  mode, offsetX, offsetY, zoom);
    return;
  }
  DrawHandlesAt(canvas, {{-w, -h}, {0, -h}, {w, -h}, {w, 0}, {w, h}, {0, h}, {-w, h}, {-w, 0}},
                false, angle, handleRegion, primary, mode, offsetX, offsetY, zoom);
}

int CGPObject::HandleSize(double zoom)
{
  // Example: zoom 100 gives 13, clamped to 6; zoom 20 gives 2.6, rounded to 3; zoom 10 gives 1.3,
  // rounded to 1 and raised to 2.
  return std::clamp(RoundHalfEven(zoom * 13.0 / 100.0), 2, 6);
}

int CGPObject::HandleMargin(double zoom)
{
  // Example: zoom 100 gives 5; zoom 50 gives 2.5, which rounds half-even to 2; above zoom 100 the
  // margin stays 5.
  return std::min(RoundHalfEven(zoom * 5.0 / 100.0), 5);
}

void CGPObject::DrawHandlesAt(TCanvas& canvas, const std::vector<TModelPoint>& points, bool round,
                              double angle, QRegion& handleRegion, bool primary, int mode,
                              double offsetX, double offsetY, double zoom)
{
  const int size = HandleSize(zoom);
  const int margin = HandleMargin(zoom);
  // Points beyond the number of stored hit regions are neither drawn nor made hittable.
  const std::size_t count = std::min(points.size(), HandleRegions.size());
  std::array<QRect, 9> marks;
  for (std::size_t i = 0; i < count; ++i) {
    const TModelPoint p = RotateOffset(Centre(), points[i].X, points[i].Y, angle);
    const QPoint pixel = canvas.ToPixel(p.X, p.Y, offsetX, offsetY, zoom);
    const int hx = pixel.x() - size / 2;
    const int hy = pixel.y() - size / 2;
    // The hit region adds the margin on every side, so a handle is easier to hit than it looks:
    // size 6 with margin 5 gives a 16-pixel square.
    marks[i] = QRect(hx, hy, size - 1, size - 1);
    HandleRegions[i] =
        THandleShape(QRect(hx - margin, hy - margin, size + 2 * margin, size + 2 * margin), round);
  }
  // In format-paint mode the handles of a selection that is not the primary one are grey; all
  // others are aqua.
  const bool grey = mode == opFormatPaint && !primary;
  const QColor fill = ToQColor(grey ? colors::Silver : colors::Aqua);
  TMarkStamps& stamps = canvas.Marks();
  if (round) {
    for (std::size_t i = 0; i < count; ++i)
      stamps.Circle(marks[i], fill);
  } else {
    stamps.Squares(marks.data(), static_cast<int>(count), fill);
  }
  // HandleRegions is filled either way; the caller's region only grows when the canvas asks for
  // it.
  if (!canvas.HandleRegionsWanted()) return;
  for (std::size_t i = 0; i < count; ++i)
    handleRegion += HandleRegions[i].ToRegion();
}

namespace {

const QImage& ConnectHandleBitmap()
{
  // Loaded once, on first use, and converted to 32-bit RGB for drawing with the XOR mode below.
  static const QImage bitmap =
      QImage(QStringLiteral(":/bitmaps/connect_handle.xpm")).convertToFormat(QImage::Format_RGB32);
  return bitmap;
}

}  // namespace

void CGPObject::DrawAnchors(TCanvas& canvas, double offsetX, double offsetY, double zoom)
{
  // The marks are drawn with XOR, so a canvas without raster operations shows no anchors at all.
  if (!canvas.SupportsRasterOps()) return;
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const double angle = ObjectAngle();
  for (const TAnchor& anchor : Anchors) {
    // Anchors are stored as offsets from the centre and turned by the object's angle, the same way
    // FindAnchor locates them.
    const TModelPoint p = RotateOffset(Centre(), anchor.DX, anchor.DY, angle);
    const QPoint pixel = canvas.ToPixel(p.X, p.Y, offsetX, offsetY, zoom);
    // Shifted up and left by 2 pixels from the anchor point before drawing.
    painter.drawImage(pixel - QPoint(2, 2), ConnectHandleBitmap());
  }
  painter.restore();
}

void CGPObject::DrawNumber(TCanvas& canvas, double angle, double offsetX, double offsetY,
                           double zoom, int shadowDirection)
{
  // A number position of -1 on both axes means there is no position for the number, so nothing is
  // drawn.
  if (!ShowNumber || (NumberX == -1.0 && NumberY == -1.0)) return;
  TModelPoint centre = Centre();
  QColor color = ToQColor(NumberColor());
  // Directions 1 to 4 draw a grey copy moved by the shadow offset; any other value draws the
  // number itself.
  if (shadowDirection >= 1 && shadowDirection <= 4) {
    const TModelPoint d = TShadowPainter::ShadowOffset(shadowDirection, Style3D);
    centre = {centre.X + d.X, centre.Y + d.Y};
    color = ToQColor(colors::ShadowGrey);
  }
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, PenWidthPixels(0.5, zoom, canvas), Qt::SolidLine));
  QFont font(QStringLiteral("Arial"));
  const QString text = QString::number(Number);
  QPoint anchor;
  if (zoom > 30) {
    // Example: zoom 100 gives 8 points, which at 96 dots per inch is 10.67 and rounds to 11
    // pixels; the number sits at NumberX and NumberY, as fractions of the width and height, away
    // from the centre, turned by the angle.
    const double points = RoundHalfEven(zoom * 8.0 / 100.0);
    font.setPixelSize(std::max(1, RoundHalfEven(points * canvas.DpiY() / 72.0)));
    const TModelPoint p = RotateOffset(centre, NumberX * Width, NumberY * Height, angle);
    anchor = canvas.ToPixel(p.X, p.Y, offsetX, offsetY, zoom);
  } else {
    // At zoom 30 or below the number is half an inch scaled by the zoom and sits on the centre: 96
    // dots per inch at zoom 25 gives 12 pixels.
    font.setPixelSize(std::max(1, RoundHalfEven(canvas.DpiX() * zoom / 100.0 * 0.5)));
    anchor = canvas.ToPixel(centre.X, centre.Y, offsetX, offsetY, zoom);
  }
  // The reused measurer must be prepared before its Width and Height are read.
  numberText_.Prepare(text, font, painter.device());
  const int th = numberText_.Height();
  const int tw = numberText_.Width();
  if (zoom > 30 && !Notes.isEmpty()) {
    // The ellipse marks objects that carry notes.
    const int ry = th * 5 / 8;
    const int rx = std::max(tw * 5 / 8, ry);
    painter.drawEllipse(QRect(anchor.x() - rx, anchor.y() - ry, 2 * rx, 2 * ry));
  }
  painter.setPen(color);
  // The top-left corner is moved back by half the text size so the text is centred on the anchor.
  numberText_.Draw(painter, anchor.x() - tw / 2, anchor.y() - th / 2);
  painter.restore();
}

void CGPObject::DrawText(TCanvas& canvas, double angle, double offsetX, double offsetY, double zoom,
                         int shadowDirection)
{
  // A layout made for a box of another height may lack lines this one shows.
  if (TextLayout.Partial() && TextLayout.ShownHeight() != Height * TextHeight)
    textLayoutPending_ = !Text.isEmpty();
  // Builds only when a layout is pending; empty text never leaves one pending, so it never builds.
  EnsureTextLayout();
  if (TextLayout.Empty()) return;
  // The text box is placed from the stored fractions of the width and height around the centre,
  // turned by the angle.
  const TTextBox box = ObjectTextBox(Centre(), Width, Height, TextOffsetX, TextOffsetY, TextWidth,
                                     TextHeight, angle);
  DrawObjectText(canvas, TextLayout, box, angle, offsetX, offsetY, zoom, shadowDirection,
                 Style3D != 0);
}

void CGPObject::RelayoutText()
{
  // The build waits for the next draw, so several changes made between two draws cost one layout.
  FreeTextLayout(TextLayout);
  TextExtent = {};
  textLayoutPending_ = !Text.isEmpty();
}

void CGPObject::EnsureTextLayout()
{
  if (!textLayoutPending_) return;
  // The flag is cleared before building, so a layout that comes out empty is not rebuilt on every
  // draw.
  textLayoutPending_ = false;
  // The text is centred in its box and clipped to it: lines beyond it need no characters.
  TextExtent = BuildTextLayout(Text, TTextMeasurer::ObjectControlWidth(Width, TextWidth),
                               TextLayout, Height * TextHeight);
}

void CGPObject::DrawOutline(TCanvas& canvas, double, double x, double y, double offsetX,
                            double offsetY, double zoom)
{
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  // Inverting is switched off again straight after the polygon, so later drawing on the canvas is
  // unaffected.
  canvas.SetInverting(true);
  painter.drawPolygon(RectanglePolygon(canvas, 0, zoom, offsetX, offsetY, Width, Height, {x, y}));
  canvas.SetInverting(false);
  painter.restore();
}

// ---- Geometry -----------------------------------------------------------------------------

void CGPObject::MoveTo(TObjectList*, double x, double y)
{
  // Only the centre changes here; anchors and attached arrows are not updated.
  X = x;
  Y = y;
}

TPixelRect CGPObject::GetScreenBox(const TCanvas& canvas, double offsetX, double offsetY,
                                   double zoom) const
{
  // Corners are the centre plus or minus half the size, taken to pixels each on its own; callers
  // that need ordered corners use RegionBox.
  return {canvas.ToPixelX(X - Width / 2.0, offsetX, zoom),
          canvas.ToPixelY(Y - Height / 2.0, offsetY, zoom),
          canvas.ToPixelX(X + Width / 2.0, offsetX, zoom),
          canvas.ToPixelY(Y + Height / 2.0, offsetY, zoom)};
}

TPixelRect CGPObject::RegionBox(const TCanvas& canvas, double offsetX, double offsetY,
                                double zoom) const
{
  return GetScreenBox(canvas, offsetX, offsetY, zoom).Normalized();
}

QRegion CGPObject::CreateRegion(TCanvas& canvas, double offsetX, double offsetY, double zoom)
{
  // The region is clipped to the canvas's region window.
  return QRegion(GetScreenBox(canvas, offsetX, offsetY, zoom).Normalized().ToQRect() &
                 canvas.RegionWindow());
}

bool CGPObject::FindAnchor(TModelPoint point, int& index, TModelPoint& position) const
{
  const double angle = ObjectAngle();
  for (std::size_t i = 0; i < Anchors.size(); ++i) {
    const TModelPoint p = RotateOffset(Centre(), Anchors[i].DX, Anchors[i].DY, angle);
    // A point matches when it lies within 0.1 on both axes; the first match wins and the index
    // returned is 1-based.
    if (std::abs(p.X - point.X) < 0.1 && std::abs(p.Y - point.Y) < 0.1) {
      index = static_cast<int>(i) + 1;
      position = p;
      return true;
    }
  }
  return false;
}

void CGPObject::Recalculate(TObjectList* list, bool full)
{
  if (full) {
    // Only a full recalculation resets the number position and text box and relays the text;
    // anchors are rebuilt every time, and arrows are refreshed only when a list is given.
    const TModelPoint number = NumberPositionRule();
    NumberX = number.X;
    NumberY = number.Y;
    const TTextBoxFractions box = TextBoxRule();
    TextOffsetX = box.OffsetX;
    TextOffsetY = box.OffsetY;
    TextWidth = box.Width;
    TextHeight = box.Height;
    RelayoutText();
  }
  BuildAnchors();
  if (list) UpdateAttachedArrows(list);
}

// ---- Arrows -------------------------------------------------------------------------------

namespace {

// How many of an arrow's ends sit on carriers that are still waiting in the pass, or on
// the one given carrier.
template <typename Waits>
int WaitingEnds(const TArrow* arrow, Waits waits)
{
  // An arrow with both ends on one carrier counts that carrier once.
  return int(waits(arrow->FromObject)) +
         int(arrow->ToObject != arrow->FromObject && waits(arrow->ToObject));
}

// Refreshes the arrows of a pass (every entry but the first, which started it) so that each
// comes after the arrows of the pass it sits on; a cycle is broken at its earliest arrow.
// refresh(arrow, position in the pass); positionOf(object) is where an object stands in the
// pass, 0 when it is none of its arrows.
template <typename InPass, typename PositionOf, typename Refresh>
void RefreshInOrder(const std::vector<CGPObject*>& pass, InPass inPass, PositionOf positionOf,
                    Refresh refresh)
{
  constexpr int kRefreshed = -1;
  // Entry 0 keeps -1 and so is never picked.
  std::vector<int> waiting(pass.size(), kRefreshed);  // ends still waiting, by position
  std::vector<std::size_t> ready;
  for (std::size_t i = 1; i < pass.size(); ++i) {
    waiting[i] = WaitingEnds(static_cast<TArrow*>(pass[i]), inPass);
    if (waiting[i] == 0) ready.push_back(i);
  }
  std::size_t cursor = 1;
  std::vector<CGPObject*> riders;
  for (std::size_t done = 1; done < pass.size(); ++done) {
    std::size_t next = 0;
    // The ready list is used as a stack and can hold entries already refreshed on the cycle path;
    // those are skipped.
    while (!ready.empty() && next == 0) {
      next = ready.back();
      ready.pop_back();
      if (waiting[next] == kRefreshed) next = 0;
    }
    // Positions below the cursor are all refreshed, so it only moves forward and picks the lowest
    // waiting position.
    if (next == 0) {  // only cycles are left
      while (waiting[cursor] == kRefreshed)
        ++cursor;
      next = cursor;
    }
    waiting[next] = kRefreshed;
    auto* arrow = static_cast<TArrow*>(pass[next]);
    refresh(arrow, next);
    // Duplicates are removed because an arrow with both ends on this one is listed twice, yet
    // WaitingEnds counts it once. Example: an arrow waiting on one end that sits on this arrow
    // drops to 0 and becomes ready.
    riders.assign(arrow->AttachedArrows.begin(), arrow->AttachedArrows.end());
    std::sort(riders.begin(), riders.end());
    riders.erase(std::unique(riders.begin(), riders.end()), riders.end());
    for (CGPObject* object : riders) {
      const std::size_t at = positionOf(object);
      // Riders outside the pass, or already refreshed, have nothing left to wait for.
      if (at == 0 || waiting[at] == kRefreshed) continue;
      waiting[at] -= WaitingEnds(static_cast<TArrow*>(object),
                                 [arrow](const CGPObject* end) { return end == arrow; });
      if (waiting[at] == 0) ready.push_back(at);
    }
  }
}

// The ends of the arrows of a large pass that sit on nothing the pass refreshes, placed on
// every core, by position in the pass (nothing for the others): their ends cannot move before
// their own turn comes, so placing them early puts them exactly where their turn would.
// Placing is most of the work of reading a model.
template <typename InPass>
std::vector<std::optional<TArrowEnds>> PlanFreeArrows(const std::vector<CGPObject*>& pass,
                                                      InPass inPass)
{
  constexpr std::size_t kArrowsPerThread = 512;
  std::vector<std::size_t> free;
  for (std::size_t i = 1; i < pass.size(); ++i)
    if (WaitingEnds(static_cast<TArrow*>(pass[i]), inPass) == 0) free.push_back(i);
  std::vector<std::optional<TArrowEnds>> planned;
  // With fewer than two slices nothing is planned, and the caller computes every arrow's ends in
  // pass order.
  if (TParallelSlices::SliceCount(free.size(), kArrowsPerThread) < 2) return planned;
  planned.resize(pass.size());
  TParallelSlices::Run(free.size(), kArrowsPerThread,
                       [&](std::size_t begin, std::size_t end, std::size_t) {
                         // Each slice writes its own entries of planned, so no two slices touch
                         // the same element.
                         for (std::size_t i = begin; i < end; ++i)
                           planned[free[i]] = static_cast<TArrow*>(pass[free[i]])->PlannedEnds();
                       });
  return planned;
}

}  // namespace

std::size_t CGPObject::PassPosition(const std::vector<CGPObject*>& pass, const CGPObject* object)
{
  // A stored position is only used while the object is in a pass and the pass holds it there; a
  // stale position from an earlier pass gives 0.
  const std::size_t at = object->passPosition_;
  return object->refreshingArrows_ && at < pass.size() && pass[at] == object ? at : 0;
}

void CGPObject::UpdateAttachedArrows(TObjectList* list)
{
  // Arrows can sit on arrows, in chains and in cycles. One pass gathers every arrow reached
  // from here and refreshes each once, without recursion, so neither a cycle nor a long chain
  // can run away. An arrow's own refresh inside the pass leaves its arrows to the pass.
  if (refreshingArrows_ || AttachedArrows.empty()) return;
  // Marked before gathering, so this object is never added to its own pass, and calls made during
  // the pass return at once.
  refreshingArrows_ = true;
  std::vector<CGPObject*> pass{this};
  // The pass grows while it is walked, so arrows riding on arrows are gathered too; the flag keeps
  // each arrow in it once.
  for (std::size_t i = 0; i < pass.size(); ++i)
    for (CGPObject* object : pass[i]->AttachedArrows)
      if (!object->refreshingArrows_ && TKindCast::Arrow(object)) {
        object->refreshingArrows_ = true;
        object->passPosition_ = static_cast<std::uint32_t>(pass.size());
        pass.push_back(object);
      }
  RefreshInOrder(
      pass, [this](const CGPObject* end) { return end && end != this && end->refreshingArrows_; },
      [&pass](const CGPObject* object) { return PassPosition(pass, object); },
      [list](TArrow* arrow, std::size_t) {
        arrow->ComputeArrowEnds();
        arrow->Recalculate(list, true);
      });
  // The flags are cleared for every entry, the starter included.
  for (CGPObject* object : pass)
    object->refreshingArrows_ = false;
}

void CGPObject::UpdateArrowsAttachedTo(const std::vector<CGPObject*>& carriers, TObjectList* list)
{
  // The first entry of a pass starts it and is not refreshed itself; here nothing started it.
  std::vector<CGPObject*> pass{nullptr};
  // Only arrows that sit directly on the given carriers are gathered.
  for (CGPObject* carrier : carriers)
    for (CGPObject* object : carrier->AttachedArrows)
      if (!object->refreshingArrows_ && TKindCast::Arrow(object)) {
        object->refreshingArrows_ = true;
        object->passPosition_ = static_cast<std::uint32_t>(pass.size());
        pass.push_back(object);
      }
  const auto inPass = [](const CGPObject* end) { return end && end->refreshingArrows_; };
  const std::vector<std::optional<TArrowEnds>> planned = PlanFreeArrows(pass, inPass);
  RefreshInOrder(
      pass, inPass, [&pass](const CGPObject* object) { return PassPosition(pass, object); },
      [list, &planned](TArrow* arrow, std::size_t at) {
        // A planned entry is used where one exists; every other arrow has its ends computed in its
        // turn.
        if (at < planned.size() && planned[at])
          arrow->TakeEnds(*planned[at]);
        else
          arrow->ComputeArrowEnds();
        arrow->Recalculate(list, true);
      });
  // Starts at 1 because entry 0 is null.
  for (std::size_t i = 1; i < pass.size(); ++i)
    pass[i]->refreshingArrows_ = false;
}

void CGPObject::DetachArrow(CGPObject* object)
{
  TArrow* arrow = TKindCast::Arrow(object);
  if (!arrow) return;
  // remove moves every matching entry to the end, so nothing is changed when the arrow is not
  // listed.
  const auto found = std::remove(AttachedArrows.begin(), AttachedArrows.end(), object);
  if (found == AttachedArrows.end()) return;
  // An arrow with both ends on this object is listed twice; every entry goes.
  AttachedArrows.erase(found, AttachedArrows.end());
  // An arrow may have both ends here; each end on this object is cleared and its anchor set to -1.
  if (arrow->FromObject == this) {
    arrow->FromObject = nullptr;
    arrow->FromAnchor = -1;
  }
  if (arrow->ToObject == this) {
    arrow->ToObject = nullptr;
    arrow->ToAnchor = -1;
  }
}

void CGPObject::DetachAll()
{
  // An arrow first takes itself off both of its carriers, then frees the arrows riding on it.
  if (TArrow* arrow = TKindCast::Arrow(this)) {
    if (arrow->FromObject) arrow->FromObject->DetachArrow(arrow);
    if (arrow->ToObject) arrow->ToObject->DetachArrow(arrow);
  }
  while (!AttachedArrows.empty()) {
    CGPObject* first = AttachedArrows.front();
    const std::size_t before = AttachedArrows.size();
    DetachArrow(first);
    // Each turn removes at least the front entry, so the loop ends.
    if (AttachedArrows.size() == before)  // not an arrow: drop the stray entry
      AttachedArrows.erase(AttachedArrows.begin());
  }
}

bool CGPObject::HasAttachedArrow(const CGPObject* arrow) const
{
  return std::find(AttachedArrows.begin(), AttachedArrows.end(), arrow) != AttachedArrows.end();
}

void CGPObject::ForgetIfAttached(CGPObject*& arrow) const
{
  // The pointer is cleared only when it names an arrow attached to this object.
  if (arrow && HasAttachedArrow(arrow)) arrow = nullptr;
}

// ---- Streams ------------------------------------------------------------------------------

void CGPObject::SaveToStream(TBinaryWriter& stream) const
{
  // This order is the binary format; LoadFromStream reads the same fields in the same order.
  stream.WriteInt32(KindCode());
  stream.WriteInt32(Serial);
  stream.WriteInt32(Number);
  stream.WriteDouble(X);
  stream.WriteDouble(Y);
  stream.WriteDouble(Width);
  stream.WriteDouble(Height);
  stream.WriteBlock(Text);
  stream.WriteBlock(Notes);
  stream.WriteByte(Shadow);
  stream.WriteByte(Style3D);
  stream.WriteBool(ShowNumber);
  stream.WriteDouble(DragX);
  stream.WriteDouble(DragY);
  stream.WriteDouble(TextOffsetX);
  stream.WriteDouble(TextOffsetY);
  stream.WriteDouble(TextWidth);
  stream.WriteDouble(TextHeight);
}

void CGPObject::LoadFromStream(TBinaryReader& stream)
{
  // Reading starts at the serial; the kind code written first by SaveToStream is not read here.
  Serial = stream.ReadInt32();
  Number = stream.ReadInt32();
  X = stream.ReadDouble();
  Y = stream.ReadDouble();
  Width = stream.ReadDouble();
  Height = stream.ReadDouble();
  // An empty block leaves the stream as it is.
  if (QByteArray text = stream.ReadBlock(); !text.isEmpty()) Text = std::move(text);
  if (QByteArray notes = stream.ReadBlock(); !notes.isEmpty()) Notes = std::move(notes);
  Shadow = stream.ReadByte();
  Style3D = stream.ReadByte();
  ShowNumber = stream.ReadBool();
  DragX = stream.ReadDouble();
  DragY = stream.ReadDouble();
  TextOffsetX = stream.ReadDouble();
  TextOffsetY = stream.ReadDouble();
  TextWidth = stream.ReadDouble();
  TextHeight = stream.ReadDouble();
}
