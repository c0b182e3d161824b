/*
 * Maps between model units and window pixels and moves the view over the model; at zoom 100 one
 * model unit spans ScreenDpi pixels. All view state lives in the document: Zoom, ViewOrigin (the
 * model point at the window's top-left), ViewStack and the main-view corners. Zooms go through
 * SetView, ZoomAt and ShowWholeModel, and AnimateZoomTo drives SetView frame by frame. ZoomBack
 * pops ViewStack into AnimateZoomTo. Each zooming entry holds a TZoomWatch, so the controls are
 * notified at most once, when the outermost of the nested calls returns. Scroll-bar values are
 * ViewOrigin scaled to pixels at the current zoom.
 */
#include "document/modelview.h"

#include <algorithm>
#include <cmath>

#include "document/documentobserver.h"
#include "geometry/geometry.h"
#include "platform/asyncinput.h"
#include "platform/rounding.h"

// Counts nesting in watching_. Only the outermost watch notifies, and its zoom_ was taken before
// any inner call changed Zoom, so it compares the whole operation's start and end. For example,
// AnimateZoomTo calls SetView, which calls ShowWholeModel, and only AnimateZoomTo's watch
// notifies.
class TModelView::TZoomWatch {
 public:
  explicit TZoomWatch(TModelView& view) : view_(view), zoom_(view.document_.Zoom)
  {
    ++view_.watching_;
  }
  ~TZoomWatch()
  {
    if (--view_.watching_ == 0 && view_.document_.Zoom != zoom_) view_.document_.NotifyControls();
  }
  TZoomWatch(const TZoomWatch&) = delete;
  TZoomWatch& operator=(const TZoomWatch&) = delete;

 private:
  TModelView& view_;
  double zoom_;
};

// Example at 96 dpi and zoom 200: 192 pixels give 192 / 96 * 100 / 200 = 1 model unit.
double TModelView::PixelsToModelX(double n) const
{
  return n / document_.ScreenDpiX * 100.0 / document_.Zoom;
}

double TModelView::PixelsToModelY(double n) const
{
  return n / document_.ScreenDpiY * 100.0 / document_.Zoom;
}

// px counts from the window's left edge, so adding the origin gives an absolute model coordinate.
double TModelView::ModelXAt(double px) const
{
  return PixelsToModelX(px) + document_.ViewOrigin.X;
}

double TModelView::ModelYAt(double py) const
{
  return PixelsToModelY(py) + document_.ViewOrigin.Y;
}

// Uses the horizontal resolution for any length. Example: 1 unit at zoom 150 and 96 dpi gives 144
// pixels.
int TModelView::ModelToPixels(double length) const
{
  return RoundHalfEven(length * document_.Zoom / 100.0 * document_.ScreenDpiX);
}

// The inverse of ModelXAt, rounded to a whole pixel.
int TModelView::ScreenX(double x) const
{
  return RoundHalfEven((x - document_.ViewOrigin.X) * document_.Zoom / 100.0 *
                       document_.ScreenDpiX);
}

int TModelView::ScreenY(double y) const
{
  return RoundHalfEven((y - document_.ViewOrigin.Y) * document_.Zoom / 100.0 *
                       document_.ScreenDpiY);
}

// Width() / 2 is integer division, so an odd width loses half a pixel: 801 gives 400.
double TModelView::HalfWidth() const
{
  return PixelsToModelX(Width() / 2);
}

double TModelView::HalfHeight() const
{
  return PixelsToModelY(Height() / 2);
}

// From the origin to the model point under the window's far edge, as ZoomBack and AnimateZoomTo
// expect.
TViewRect TModelView::ViewRect() const
{
  return {document_.ViewOrigin, {ModelXAt(Width()), ModelYAt(Height())}};
}

// Without an observer nothing repaints.
void TModelView::FullRepaint()
{
  if (IDocumentObserver* observer = document_.Observer()) observer->PaintNow(false);
}

// ---- Zoom ---------------------------------------------------------------------------------

double TModelView::WholeModelZoom() const
{
  // Fits ModelWidth + 1 units into the window, which leaves half a unit each side, the same margin
  // ScrollAxis uses. Each axis is floored at 1 and the tighter axis wins. Example: 960 px at 96
  // dpi for a 9-unit model gives 960 / (10 * 96) * 100 = 100.
  const double zx =
      std::max(1.0, Width() / ((document_.ModelWidth + 1.0) * document_.ScreenDpiX) * 100.0);
  const double zy =
      std::max(1.0, Height() / ((document_.ModelHeight + 1.0) * document_.ScreenDpiY) * 100.0);
  return std::min(zx, zy);
}

void TModelView::ShowWholeModel()
{
  TZoomWatch watch(*this);
  document_.Zoom = WholeModelZoom();
  // Centres the model. The origin goes negative when the window shows more than the model: 10
  // visible units over a 9-unit model give -0.5.
  document_.ViewOrigin.X = (document_.ModelWidth - PixelsToModelX(Width())) / 2.0;
  document_.ViewOrigin.Y = (document_.ModelHeight - PixelsToModelY(Height())) / 2.0;
  FullRepaint();
}

// The result is compared with the whole-model zoom. A fitted rectangle or requested zoom at or
// below it shows the whole model instead. A requested zoom above kMaxZoom leaves the view as it
// stood, repainting only if redraw is set.
void TModelView::SetView(bool redraw, double zoom, double a, double b, double c, double d)
{
  TZoomWatch watch(*this);
  double compared = zoom;
  if (zoom == 0.0) {
    // A degenerate rectangle asks for an unbounded zoom, which the cap turns into 400 %.
    const double w = c - a;
    const double h = d - b;
    // A non-positive width or height gives kMaxZoom on that axis.
    const double zx = w > 0 ? Width() / document_.ScreenDpiX / w * 100.0 : kMaxZoom;
    const double zy = h > 0 ? Height() / document_.ScreenDpiY / h * 100.0 : kMaxZoom;
    document_.Zoom = std::min({zx, zy, kMaxZoom});
    // Centres the rectangle's middle using half the window at the zoom just set.
    document_.ViewOrigin.X = a + w / 2.0 - HalfWidth();
    document_.ViewOrigin.Y = b + h / 2.0 - HalfHeight();
    compared = document_.Zoom;
  } else if (zoom > WholeModelZoom() && zoom <= kMaxZoom) {
    TModelPoint centre{a, b};
    // A centre at model (0, 0) cannot be asked for: it reads as the current centre, measured at
    // the old zoom before Zoom changes.
    if (a == 0.0 && b == 0.0)
      centre = {document_.ViewOrigin.X + HalfWidth(), document_.ViewOrigin.Y + HalfHeight()};
    document_.Zoom = zoom;
    document_.ViewOrigin = {centre.X - HalfWidth(), centre.Y - HalfHeight()};
  }
  // For the fit case compared is the fitted zoom; otherwise it is the request, so a 0 zoom can
  // reach here only through the fit branch.
  if (WholeModelZoom() >= compared)
    ShowWholeModel();
  else if (redraw)
    FullRepaint();
}

// Interpolates each corner linearly from the current view to the target, fitting each frame with
// SetView. With 4 frames, f runs 0.25, 0.5, 0.75, 1, and the last frame fits the target exactly,
// subject to SetView's caps.
void TModelView::AnimateZoomTo(double left, double top, double right, double bottom,
                               IAsyncInput* input)
{
  TZoomWatch watch(*this);
  const TViewRect from = ViewRect();
  // A ZoomFrames below 1 still gives one frame.
  const int frames = std::max(1, document_.ZoomFrames);
  IDocumentObserver* observer = document_.Observer();
  for (int i = 1; i <= frames; ++i) {
    // Cancelling leaves the view where the last frame put it. The full repaint after the loop
    // still runs.
    if (input && input->CancelRequested()) break;
    const double f = static_cast<double>(i) / frames;
    SetView(false, 0, from.TopLeft.X + f * (left - from.TopLeft.X),
            from.TopLeft.Y + f * (top - from.TopLeft.Y),
            from.BottomRight.X + f * (right - from.BottomRight.X),
            from.BottomRight.Y + f * (bottom - from.BottomRight.Y));
    if (observer) observer->PaintNow(true);
  }
  FullRepaint();
}

void TModelView::PushView()
{
  // Stores corners, not a zoom, so ZoomBack refits them to whatever size the window has by then.
  document_.ViewStack.push_back(ViewRect());
}

void TModelView::ZoomBack(IAsyncInput* input)
{
  // An empty stack reports an error and leaves the view unchanged.
  if (document_.ViewStack.empty()) {
    if (IDocumentObserver* observer = document_.Observer())
      observer->ReportError(QStringLiteral("error"));
    return;
  }
  const TViewRect target = document_.ViewStack.back();
  document_.ViewStack.pop_back();
  AnimateZoomTo(target.TopLeft.X, target.TopLeft.Y, target.BottomRight.X, target.BottomRight.Y,
                input);
}

namespace {

// The zoom one step in or out from a zoom: a tenth of it, at least 0.1.
double SteppedZoom(double zoom, bool in)
{
  // The negated test also catches NaN. Example: zoom 150 steps to 165 in and 135 out.
  double step = zoom * 0.1;
  if (!(step > 0)) step = 0.1;
  return in ? zoom + step : zoom - step;
}

}  // namespace

void TModelView::ZoomStep(bool in)
{
  // A centre of (0, 0) means the current centre. A step past kMaxZoom is ignored by SetView; a
  // step to or below the whole-model zoom shows the whole model.
  SetView(true, SteppedZoom(document_.Zoom, in), 0, 0, 0, 0);
}

void TModelView::ZoomAt(double zoom, QPoint pixel)
{
  TZoomWatch watch(*this);
  // A non-finite zoom changes nothing. A finite one above the cap is held to kMaxZoom, unlike
  // SetView, which ignores it.
  if (!std::isfinite(zoom)) return;
  zoom = std::min(zoom, kMaxZoom);
  if (zoom <= WholeModelZoom()) {
    ShowWholeModel();
    return;
  }
  // The model point under the pixel is taken at the old zoom; the new origin keeps it there.
  // Example: pixel x 96 at 96 dpi, zoom 100 and origin 0 give point 1; at zoom 200 the origin
  // becomes 1 - 0.5 = 0.5.
  const TModelPoint fixed{ModelXAt(pixel.x()), ModelYAt(pixel.y())};
  document_.Zoom = zoom;
  document_.ViewOrigin = {fixed.X - PixelsToModelX(pixel.x()), fixed.Y - PixelsToModelY(pixel.y())};
  FullRepaint();
}

void TModelView::ZoomStepAt(bool in, QPoint pixel)
{
  ZoomAt(SteppedZoom(document_.Zoom, in), pixel);
}

void TModelView::WholeModelCommand()
{
  // Saves the current view for ZoomBack unless the zoom already equals the whole-model zoom
  // exactly.
  if (document_.Zoom != WholeModelZoom()) PushView();
  ShowWholeModel();
}

// ---- Main view ----------------------------------------------------------------------------

bool TModelView::HasMainView() const
{
  // A rectangle with no width or no height counts as no main view.
  return document_.MainViewTopLeft.X != document_.MainViewBottomRight.X &&
         document_.MainViewTopLeft.Y != document_.MainViewBottomRight.Y;
}

void TModelView::SetMainViewToCurrent()
{
  document_.MainViewTopLeft = document_.ViewOrigin;
  // Stores exactly the visible rectangle; the document is marked changed and an undo step
  // recorded.
  document_.MainViewBottomRight = {ModelXAt(Width()), ModelYAt(Height())};
  document_.ChangePending = true;
  document_.RecordUndo(QStringLiteral("Set Main View"));
}

void TModelView::ToMainView()
{
  if (!HasMainView()) {
    if (IDocumentObserver* observer = document_.Observer()) observer->ReportError(QString());
    return;
  }
  // Fits the stored rectangle to the current window, so a resized window shows it at a different
  // zoom.
  SetView(true, 0, document_.MainViewTopLeft.X, document_.MainViewTopLeft.Y,
          document_.MainViewBottomRight.X, document_.MainViewBottomRight.Y);
}

// ---- Moving -------------------------------------------------------------------------------

void TModelView::PanBy(double dx, double dy)
{
  // Neither clamps nor repaints: the view may move anywhere.
  document_.ViewOrigin.X += dx;
  document_.ViewOrigin.Y += dy;
}

bool TModelView::MoveByKey(int qtKey, bool control)
{
  // Arrow steps are in model units, not pixels, so they cover more of the screen at higher zoom.
  const double step = control ? 5.0 : 1.0;
  TModelPoint& origin = document_.ViewOrigin;
  switch (qtKey) {
    case Qt::Key_Left:
      origin.X -= step;
      break;
    case Qt::Key_Right:
      origin.X += step;
      break;
    case Qt::Key_Up:
      origin.Y -= step;
      break;
    case Qt::Key_Down:
      origin.Y += step;
      break;
    case Qt::Key_PageUp:
      // One window height at the current zoom.
      origin.Y -= PixelsToModelY(Height());
      break;
    case Qt::Key_PageDown:
      origin.Y += PixelsToModelY(Height());
      break;
    case Qt::Key_Home:
      origin = {0, 0};
      break;
    case Qt::Key_End:
      // Puts the model's far corner at the window's bottom-right.
      origin = {document_.ModelWidth - PixelsToModelX(Width()),
                document_.ModelHeight - PixelsToModelY(Height())};
      break;
    default:
      return false;
  }
  return true;
}

bool TModelView::InScrollBorder(QPoint pixel) const
{
  // The inner rectangle runs from 10 to size - 11 inclusive, so pixels 0 to 9 on each side, and
  // any pixel outside the window, lie in the border.
  const QRect inner(QPoint(10, 10), QPoint(Width() - 10 - 1, Height() - 10 - 1));
  return !inner.contains(pixel);
}

void TModelView::ScrollByPixels(double dx, double dy)
{
  PanBy(PixelsToModelX(dx), PixelsToModelY(dy));
}

namespace {

// Pixels of a scroll bar; a view moved absurdly far by keys stays countable.
int ScrollPixel(double pixels)
{
  // Rounds, then clamps to ±1e9 before the cast, so the conversion to int stays in range.
  return static_cast<int>(std::clamp(std::round(pixels), -1e9, 1e9));
}

}  // namespace

TModelView::TScrollAxis TModelView::ScrollAxis(Qt::Orientation orientation) const
{
  const bool across = orientation == Qt::Horizontal;
  // Pixels per model unit on this axis.
  const double scale =
      document_.Zoom / 100.0 * (across ? document_.ScreenDpiX : document_.ScreenDpiY);
  const double extent = across ? document_.ModelWidth : document_.ModelHeight;
  const double origin = (across ? document_.ViewOrigin.X : document_.ViewOrigin.Y) * scale;
  const int page = std::max(1, across ? Width() : Height());
  constexpr double kMargin = 0.5;  // inches, as the whole model is shown
  TScrollAxis axis;
  axis.Value = ScrollPixel(origin);
  // The range spans the model plus 0.5 units each side, widened to include the current value when
  // the view lies beyond it. Example: zoom 100, 96 dpi, model width 10 and window 800 give min -48
  // and max 10.5 * 96 - 800 = 208.
  axis.Minimum = std::min(ScrollPixel(-kMargin * scale), axis.Value);
  axis.Maximum = std::max(ScrollPixel((extent + kMargin) * scale) - page, axis.Value);
  // When the window is larger than the model plus margins, Maximum could fall below Minimum; this
  // keeps the range non-empty.
  axis.Maximum = std::max(axis.Maximum, axis.Minimum);
  axis.Page = page;
  return axis;
}

bool TModelView::SetScrollValue(Qt::Orientation orientation, int value)
{
  // Compares with the rounded current value first, so a scroll bar echoing the value it was given
  // does not shift the origin by rounding.
  if (ScrollAxis(orientation).Value == value) return false;
  const bool across = orientation == Qt::Horizontal;
  const double scale =
      document_.Zoom / 100.0 * (across ? document_.ScreenDpiX : document_.ScreenDpiY);
  (across ? document_.ViewOrigin.X : document_.ViewOrigin.Y) = value / scale;
  return true;
}

bool TModelView::AutoScrollStep(QPoint pixel)
{
  if (!InScrollBorder(pixel)) return false;
  // The window centre, in pixels, integer-halved like HalfWidth.
  const TModelPoint centre{static_cast<double>(Width() / 2), static_cast<double>(Height() / 2)};
  const double bearing =
      Bearing(centre, {static_cast<double>(pixel.x()), static_cast<double>(pixel.y())});
  // A negative bearing is taken as no direction, and nothing moves.
  if (bearing < 0) return false;
  // Bearings are degrees clockwise from up: 90 gives sin 1 and cos 0, a 10-pixel move right; 0
  // moves up, since pixel y grows downwards.
  const double radians = bearing * 3.14159265358979323846 / 180.0;
  PanBy(PixelsToModelX(10.0 * std::sin(radians)), PixelsToModelY(-10.0 * std::cos(radians)));
  if (IDocumentObserver* observer = document_.Observer()) observer->PaintNow(true);
  return true;
}
