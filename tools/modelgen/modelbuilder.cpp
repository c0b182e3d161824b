/*
 * Builds one TModelDocument, object by object, on a fixed A4 page for the generator. Each object
 * call creates its object through the document, resets filled objects to white, places and sizes
 * the object in inches, dresses it in a tint and returns it by reference so the caller can set
 * more. ClusterAround moves a new cluster down the document's object list so that it lies beneath
 * its members, and Label repeats layout until its width stops changing. Finish numbers objects by
 * list order and then applies the numbers asked for through Number. It recalculates each object
 * and returns a fresh document read back from the model stream.
 */
#include "modelgen/modelbuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "io/modelstream.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/outlines/shapegenerator.h"
#include "model/shapes/balloon.h"
#include "model/shapes/blockarrow.h"
#include "model/shapes/dilemma.h"
#include "model/shapes/freeshape.h"
#include "model/shapes/label.h"

namespace modelgen {

namespace {

// 1 January 2025: shipped files carry a fixed date, so regenerating them changes nothing
// that their descriptions did not change.
constexpr double kShippedDate = 45658.0;
// Stamped as both creator and saver by the constructor, next to the fixed date, so a built file
// names the same maker every time.
const QString kMaker = QStringLiteral("Mindorra");

// A new window's model area at 1024 x 720, in pixels.
constexpr double kWindowAspect = 988.0 / 567.0;

// A function-local static, built on first use and shared by the builder's document and by the copy
// Finish reads back into, so both take their page from the same fixed A4 sheet.
TA4Printer& SharedPrinter()
{
  static TA4Printer printer;
  return printer;
}

}  // namespace

// Worked through: (8.2677 - 0.5) * 600 rounds to 4661 and (11.6929 - 0.5) * 600 rounds to 6716, so
// portrait is 4661 x 6716 pixels, and orientation 1 swaps this to 6716 x 4661.
QSize TA4Printer::PageSizePixels() const
{
  // 210 x 297 mm less a quarter inch at each edge, at 600 pixels per inch.
  const QSize portrait(static_cast<int>(std::lround((8.2677 - 0.5) * 600)),
                       static_cast<int>(std::lround((11.6929 - 0.5) * 600)));
  return orientation_ == 1 ? portrait.transposed() : portrait;
}

TModelBuilder::TModelBuilder() : document_(std::make_unique<TModelDocument>(&SharedPrinter()))
{
  // Orientation 1 gives a landscape page, one page across and one down; a description that needs
  // otherwise calls Page again.
  Page(1, 1, 1);
  TModelDocument& d = *document_;
  d.CreatedBy = kMaker;
  d.SavedBy = kMaker;
  d.CreatedTime = kShippedDate;
  d.SavedTime = kShippedDate;
  d.Named = true;
}

// The steps run in this order so that SetModelSize, which sizes the model in pages across and
// down, comes after the orientation is stored and the page size is refreshed.
void TModelBuilder::Page(int orientation, int across, int down)
{
  TModelDocument& d = *document_;
  d.Orientation = static_cast<std::uint8_t>(orientation);
  d.ApplyPrinterOrientation();
  d.UpdatePageSize();
  d.SetModelSize(across, down);
}

void TModelBuilder::MainView(double left, double top, double right, double bottom)
{
  document_->MainViewTopLeft = {left, top};
  document_->MainViewBottomRight = {right, bottom};
}

// The height is the model width over the window aspect, capped at the page height, and it is
// centred down the page. For a model 11 inches wide on a page 7.77 inches high: 11 / (988 / 567) ≈
// 6.31, so top ≈ (7.77 - 6.31) / 2 = 0.73. The view is set to the same rectangle that is returned.
TModelBuilder::TBand TModelBuilder::WindowBand()
{
  const double width = document_->ModelWidth;
  const double height = std::min(width / kWindowAspect, document_->PageHeight);
  const double top = (document_->PageHeight - height) / 2.0;
  MainView(0.0, top, width, top + height);
  return {0.0, top, width, top + height};
}

// One flag switches both the grid and the page lines.
void TModelBuilder::Canvas(TColorRef colour, bool grid)
{
  document_->ModelColor = colour;
  document_->ShowGrid = grid;
  document_->ShowPageLines = grid;
}

// The cast assumes that kind makes an object of type T; no check is made. ClusterAround also
// relies on the object made last being at the end of Objects.
template <typename T>
T& TModelBuilder::Create(int kind)
{
  CGPObject* object = document_->CreateObject(kind);
  // New fills start in a random colour; shipped files must come out the same every time.
  if (auto* filled = dynamic_cast<TFilled*>(object)) {
    filled->FaceColor = colors::White;
    filled->BackColor = colors::White;
  }
  return *static_cast<T*>(object);
}

// Face and back both take the tint's fill, so the solid fill shows one colour; the line is 1 wide
// and the number is hidden. Callers that want another width set it after this call, as Cogi and
// Cluster do.
void TModelBuilder::Dress(TGateway& object, const TTint& tint)
{
  object.FillStyle = kFillSolid;
  object.FaceColor = tint.Fill;
  object.BackColor = tint.Fill;
  object.LineColor = tint.Line;
  object.LineWidth = 1.0f;
  object.ShowNumber = false;
}

TCogi& TModelBuilder::Cogi(double x, double y, int size, const QString& markup, const TTint& tint,
                           double textSize, int variant)
{
  auto& cogi = Create<TCogi>(okCogi);
  cogi.SetShape(variant, size);
  cogi.X = x;
  cogi.Y = y;
  Dress(cogi, tint);
  cogi.LineWidth = 1.5f;
  if (!markup.isEmpty()) cogi.Text = RichText(markup, {textSize, tint.Text, TAlign::Centre});
  return cogi;
}

// The outline is built from the kind, the variant and the size given here.
TCluster& TModelBuilder::Cluster(double x, double y, double width, double height,
                                 const QString& title, const TTint& tint, int variant)
{
  auto& cluster = Create<TCluster>(okCluster);
  cluster.ShapeVariant = static_cast<std::uint8_t>(variant);
  cluster.X = x;
  cluster.Y = y;
  cluster.Width = width;
  cluster.Height = height;
  cluster.Outline = MakeShapeOutline(okCluster, variant, width, height);
  Dress(cluster, tint);
  cluster.LineWidth = 1.0f;
  if (!title.isEmpty()) {
    cluster.Text = RichText(title, {12.0, tint.Text, TAlign::Centre, true});
    // The title sits in a strip half an inch high along the top edge.
    const double strip = 0.45;
    cluster.TextOffsetX = 0.0;
    // The text box is given as fractions of the cluster. For a cluster 3 x 4 inches, the strip's
    // centre sits -1.5 + 0.12 + 0.225 = -1.155 inches from the middle, giving -0.385. The height
    // is 0.45 / 3 = 0.15, and the width is (4 - 0.5) / 4 = 0.875, which leaves a quarter inch at
    // each side.
    cluster.TextOffsetY = (-height / 2.0 + 0.12 + strip / 2.0) / height;
    cluster.TextWidth = (width - 0.5) / width;
    cluster.TextHeight = strip / height;
  }
  return cluster;
}

TCluster& TModelBuilder::ClusterAround(const std::vector<CGPObject*>& members, const QString& title,
                                       const TTint& tint, double margin, int variant)
{
  // The bounds start at plus and minus 1e9 so that the first member sets them. A member's box is
  // its centre plus or minus half its width and height.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  // Starts past the end of the list so that any member's index lowers it.
  std::size_t lowest = document_->Objects.size();
  for (const CGPObject* member : members) {
    left = std::min(left, member->X - member->Width / 2.0);
    right = std::max(right, member->X + member->Width / 2.0);
    top = std::min(top, member->Y - member->Height / 2.0);
    bottom = std::max(bottom, member->Y + member->Height / 2.0);
    lowest = std::min(lowest, static_cast<std::size_t>(document_->IndexOf(member)));
  }
  left -= margin;
  right += margin;
  bottom += margin;
  // The extra 0.45 at the top matches Cluster's title strip. For example, members spanning x 1.0
  // to 3.0 and y 2.0 to 2.8, with margin 0.3 and a title, give x 0.7 to 3.3 and y 1.25 to 3.1. The
  // cluster is then centred at (2.0, 2.175) and sized 2.6 x 1.85.
  top -= title.isEmpty() ? margin : margin + 0.45;
  TCluster& cluster = Cluster((left + right) / 2.0, (top + bottom) / 2.0, right - left,
                              bottom - top, title, tint, variant);
  // Members are the objects above a cluster: it goes below the lowest of them.
  TObjectList& objects = document_->Objects;
  // The cluster was appended last. It is taken off the end and inserted at the lowest member's
  // index, which moves that member and every later object up by one place.
  objects.pop_back();
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(lowest), &cluster);
  return cluster;
}

namespace {

// Whether every paragraph of the laid-out text is a single line.
bool Unwrapped(const TTextLayout& layout)
{
  // Paragraph entries are counted against line entries in the layout; equal counts are taken to
  // mean that no paragraph broke onto a second line.
  int paragraphs = 0;
  int lines = 0;
  for (const TTextLayoutEntry& entry : layout.Entries()) {
    paragraphs += std::holds_alternative<TTextParagraph>(entry);
    lines += std::holds_alternative<TTextLine>(entry);
  }
  return lines == paragraphs;
}

}  // namespace

TLabel& TModelBuilder::Label(double left, double top, double width, const QString& markup,
                             const TTextStyle& style)
{
  auto& label = Create<TLabel>(okLabel);
  label.LineStyle = kLineNone;
  label.ShowNumber = false;
  label.Text = RichText(markup, style);
  label.FillStyle = kFillSolid;
  label.Width = width;
  // A small starting height; Recalculate then lays the text out at the set width, and Unwrapped
  // reads the result.
  label.Height = 0.1;
  label.Recalculate(&document_->Objects, true);
  // A clear label takes the width of its lines, wrapped at a little more than its width, so
  // text that wraps (or hangs from bullets) changes its width at every opening of the file.
  // Such text is filled in the paper's colour instead: it keeps its width, only grows to
  // the height of its text, and looks as bare. Text of single lines is a clear label.
  if (Unwrapped(label.TextLayout) && !markup.startsWith(QLatin1String("- ")) &&
      !markup.contains(QLatin1String("\n- "))) {
    // Recalculating a clear label feeds its new width back into the wrap, so the step repeats
    // until two passes agree, at most 20 times. A width still changing after that throws instead
    // of shipping a label whose size would move.
    label.FillStyle = kFillClear;
    double previous = -1.0;
    for (int i = 0; i < 20 && label.Width != previous; ++i) {
      previous = label.Width;
      label.Recalculate(&document_->Objects, true);
    }
    if (label.Width != previous)
      throw std::runtime_error("a label that does not come to rest: " + markup.toStdString());
  } else {
    // The fill takes the model colour current at this call, so Canvas has to run before Label for
    // the fill to match the paper.
    label.FaceColor = document_->ModelColor;
  }
  // The position is set after sizing, so that (left, top) is the corner for whatever width and
  // height the text settled on.
  label.X = left + label.Width / 2.0;
  label.Y = top + label.Height / 2.0;
  return label;
}

// The box is placed before the tip is moved. Text is set even when the markup is empty, unlike
// Cogi, BlockArrow and Dilemma.
TBalloon& TModelBuilder::Callout(double x, double y, double width, double height, double tipX,
                                 double tipY, int style, const QString& markup, const TTint& tint,
                                 double textSize)
{
  auto& balloon = Create<TBalloon>(okBalloon);
  balloon.BalloonStyle = static_cast<std::uint8_t>(style);
  balloon.X = x;
  balloon.Y = y;
  balloon.Width = width;
  balloon.Height = height;
  balloon.MoveTip({tipX, tipY});
  Dress(balloon, tint);
  balloon.Text = RichText(markup, {textSize, tint.Text, TAlign::Centre});
  return balloon;
}

// SetShape runs after the size is set, whereas Cogi hands the size to SetShape itself.
TBlockArrow& TModelBuilder::BlockArrow(double x, double y, double width, double height, int variant,
                                       const QString& markup, const TTint& tint, double textSize)
{
  auto& block = Create<TBlockArrow>(okBlockArrow);
  block.X = x;
  block.Y = y;
  block.Width = width;
  block.Height = height;
  block.SetShape(variant);
  Dress(block, tint);
  if (!markup.isEmpty()) block.Text = RichText(markup, {textSize, tint.Text, TAlign::Centre});
  return block;
}

// As in Cluster, the variant is stored and the outline is built from the size given here.
TDilemma& TModelBuilder::Dilemma(double x, double y, double width, double height, int variant,
                                 const QString& markup, const TTint& tint, double textSize)
{
  auto& dilemma = Create<TDilemma>(okDilemma);
  dilemma.X = x;
  dilemma.Y = y;
  dilemma.Width = width;
  dilemma.Height = height;
  dilemma.ShapeVariant = static_cast<std::uint8_t>(variant);
  dilemma.Outline = MakeShapeOutline(okDilemma, variant, width, height);
  Dress(dilemma, tint);
  if (!markup.isEmpty()) dilemma.Text = RichText(markup, {textSize, tint.Text, TAlign::Centre});
  return dilemma;
}

// The shape's box is the bounding box of the points, and outline points are stored relative to its
// centre. For example, points (1, 1) and (3, 2) give a centre of (2, 1.5), a size of 2 x 1 and an
// outline of (-1, -0.5) then (1, 0.5).
TFreeShape& TModelBuilder::FreeLine(const std::vector<TModelPoint>& points, int head,
                                    TColorRef colour, float width)
{
  auto& shape = Create<TFreeShape>(okFreeShape);
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const TModelPoint p : points) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  shape.X = (left + right) / 2.0;
  shape.Y = (top + bottom) / 2.0;
  shape.Width = right - left;
  shape.Height = bottom - top;
  for (const TModelPoint p : points)
    AppendLine(shape.Outline, p.X - shape.X, p.Y - shape.Y);
  shape.FillStyle = kFillClear;
  shape.LineColor = colour;
  shape.LineWidth = width;
  shape.FreeHead = static_cast<std::uint8_t>(head);
  shape.ShowNumber = false;
  return shape;
}

// The arrow is first laid from centre to centre; each end is then attached to its object at the
// style's anchor. ComputeArrowEnds runs only after both ends are attached.
TArrow& TModelBuilder::Arrow(CGPObject& from, CGPObject& to, const TArrowStyle& style,
                             const QString& markup, double textSize)
{
  TArrow& arrow = ArrowBetween(from.Centre(), to.Centre(), style, markup, textSize);
  TArrow::AttachArrowEnd(&from, &arrow, style.FromAnchor, TArrowEnd::Start);
  TArrow::AttachArrowEnd(&to, &arrow, style.ToAnchor, TArrowEnd::Finish);
  arrow.ComputeArrowEnds();
  return arrow;
}

TArrow& TModelBuilder::ArrowBetween(TModelPoint from, TModelPoint to, const TArrowStyle& style,
                                    const QString& markup, double textSize)
{
  auto& arrow = Create<TArrow>(okArrow);
  arrow.FromX = from.X;
  arrow.FromY = from.Y;
  arrow.ToX = to.X;
  arrow.ToY = to.Y;
  arrow.ToHead = static_cast<std::uint8_t>(style.ToHead);
  arrow.FromHead = static_cast<std::uint8_t>(style.FromHead);
  arrow.MidMarker = static_cast<std::uint8_t>(style.MidMarker);
  // One HeadSize sets the size of both heads and the middle marker.
  arrow.ToHeadSize = arrow.FromHeadSize = arrow.MidMarkerSize =
      static_cast<std::uint8_t>(style.HeadSize);
  arrow.ChordHeight = style.Bend;
  arrow.LineWidth = style.Width;
  arrow.LineColor = style.Color;
  arrow.ShowNumber = false;
  // The arrow's text takes the line colour, not a tint.
  if (!markup.isEmpty()) arrow.Text = RichText(markup, {textSize, style.Color, TAlign::Centre});
  return arrow;
}

void TModelBuilder::Notes(CGPObject& object, const QString& markup)
{
  // Notes are always 10 point, black and left-aligned, whatever the object's text looks like.
  object.Notes = RichText(markup, {10.0, colors::Black, TAlign::Left});
}

// Only records the pair here. Finish overwrites every number by list position and then applies
// these pairs in order, so of two calls for the same object the later one wins.
void TModelBuilder::Number(CGPObject& object, int n)
{
  object.ShowNumber = true;
  numbers_.emplace_back(&object, n);
}

void TModelBuilder::Link(TGateway& gateway, const QString& link)
{
  gateway.SetLink(link, nullptr);
}

std::unique_ptr<TModelDocument> TModelBuilder::Finish()
{
  TModelDocument& d = *document_;
  // Serial and Number both run from 1 in list order, so the reordering done by ClusterAround
  // decides them; NextSerial continues after the last one.
  std::int32_t n = 0;
  for (CGPObject* object : d.Objects) {
    ++n;
    object->Serial = n;
    object->Number = n;
  }
  d.NextSerial = n + 1;
  for (const auto& [object, number] : numbers_)
    object->Number = number;
  // Each object is recalculated after numbering, before the model is written and read back. The
  // caller gets the read-back document, while document_ keeps the model as built.
  for (CGPObject* object : d.Objects)
    object->Recalculate(&d.Objects, true);
  // What the file holds is what reading it gives: take the model through its stream once.
  auto finished = std::make_unique<TModelDocument>(&SharedPrinter());
  TModelStream::ReadModel(*finished, TModelStream::WriteModel(d, false), false);
  return finished;
}

}  // namespace modelgen
