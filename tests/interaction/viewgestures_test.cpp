// Moving the view as with any modern editor: the wheel and a touchpad scroll, Ctrl+wheel and
// a pinch zoom about the pointer, the middle button drags the view, the scroll bars follow
// and move it; and every change of zoom, by whatever means, is told to the window so that its
// status bar can follow.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <functional>

#include "document/modelview.h"
#include "interaction/cursorid.h"
#include "interaction/gesturesurface.h"
#include "interaction/modelviewport.h"

namespace {

// The model point under a pixel of the surface.
TModelPoint ModelAt(const TModelDocument& d, QPoint pixel)
{
  const double scale = 96.0 * d.Zoom / 100.0;
  return {d.ViewOrigin.X + pixel.x() / scale, d.ViewOrigin.Y + pixel.y() / scale};
}

void ExpectSamePoint(TModelPoint a, TModelPoint b)
{
  EXPECT_NEAR(a.X, b.X, 1e-9);
  EXPECT_NEAR(a.Y, b.Y, 1e-9);
}

void Pinch(TGestureSurface& s, QPoint at, double factor)
{
  QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at,
                            at, s.box->mapToGlobal(at), factor, QPointF());
  QApplication::sendEvent(s.box.get(), &event);
}

}  // namespace

TEST(ViewGestures, CtrlWheelAndAPinchZoomAboutThePointerAndStayInRange)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  const QPoint at(250, 180);
  const TModelPoint under = ModelAt(d, at);
  s.Wheel(at, {0, 120}, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(d.Zoom, 110.0);
  ExpectSamePoint(ModelAt(d, at), under);
  // A fine wheel's small turns add up to a notch before anything zooms.
  s.Wheel(at, {0, 60}, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(d.Zoom, 110.0);
  s.Wheel(at, {0, 60}, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(d.Zoom, 121.0);
  ExpectSamePoint(ModelAt(d, at), under);
  s.Wheel(at, {0, -120}, Qt::ControlModifier);
  EXPECT_NEAR(d.Zoom, 108.9, 1e-9);
  ExpectSamePoint(ModelAt(d, at), under);

  // A pinch grows the zoom by its factor about where the fingers are.
  const QPoint fingers(600, 400);
  const TModelPoint pinched = ModelAt(d, fingers);
  const double before = d.Zoom;
  Pinch(s, fingers, 0.25);
  EXPECT_NEAR(d.Zoom, before * 1.25, 1e-9);
  ExpectSamePoint(ModelAt(d, fingers), pinched);

  // Past the largest zoom the view stops at it; below the whole model it shows the whole.
  for (int i = 0; i < 30; ++i)
    s.Wheel(at, {0, 120}, Qt::ControlModifier);
  EXPECT_EQ(d.Zoom, TModelView::kMaxZoom);
  Pinch(s, fingers, -0.95);
  EXPECT_DOUBLE_EQ(d.Zoom, TModelView(d).WholeModelZoom());
  EXPECT_EQ(s.Mode(), opNone);
}

TEST(ViewGestures, TheWheelAndATouchpadScrollAndShiftScrollsSideways)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  const QPoint at(300, 300);
  const double notch = QApplication::wheelScrollLines() * TModeMachine::kWheelLinePixels / 96.0;
  s.Wheel(at, {0, -120});  // towards the user: the view goes down the model
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{0, notch}));
  s.Wheel(at, {0, -120}, Qt::ShiftModifier);
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{notch, notch}));
  s.Wheel(at, {0, 240});
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{notch, -notch}));
  // Two fingers on a touchpad: the model follows them, pixel for pixel, both ways at once.
  s.Wheel(at, {-30, 30}, {}, {-48, 96});
  EXPECT_NEAR(d.ViewOrigin.X, notch + 0.5, 1e-12);
  EXPECT_NEAR(d.ViewOrigin.Y, -notch - 1.0, 1e-12);
  EXPECT_EQ(d.Zoom, 100.0);
}

TEST(ViewGestures, TheMiddleButtonDragsTheViewInAnyModeAndTheToolCarriesOn)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  d.CreateKind = okCogi;
  d.CreateWidth = d.CreateHeight = 1;
  d.ChangeMode(opPlaceShape);
  const QPoint from(400, 300);
  const TModelPoint grabbed = ModelAt(d, from);
  s.Press(from, Qt::MiddleButton);
  EXPECT_EQ(s.box->ScreenCursorId(), crHandGrab);
  for (const QPoint to : {QPoint(380, 280), QPoint(300, 250), QPoint(200, 100)}) {
    s.Move(to);
    ExpectSamePoint(ModelAt(d, to), grabbed);
  }
  s.Release(QPoint(200, 100), Qt::MiddleButton);
  EXPECT_EQ(s.box->ScreenCursorId(), crDefault);
  // The drag made no shape, and the tool still makes one on a click.
  EXPECT_TRUE(d.Objects.empty());
  EXPECT_EQ(s.Mode(), opPlaceShape);
  s.Click(QPoint(300, 300));
  EXPECT_EQ(d.Objects.size(), 1u);
}

TEST(ViewGestures, TheViewStaysWhileAHeldGestureCannotFollowIt)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  s.Press(QPoint(100, 100));
  s.Move(QPoint(200, 200));
  ASSERT_EQ(s.Mode(), opSelectBox);
  s.Wheel(QPoint(200, 200), {0, -120});
  s.Wheel(QPoint(200, 200), {0, 120}, Qt::ControlModifier);
  s.Press(QPoint(200, 200), Qt::MiddleButton);
  s.Move(QPoint(100, 50));
  s.Release(QPoint(100, 50), Qt::MiddleButton);
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{0, 0}));
  EXPECT_EQ(d.Zoom, 100.0);
  s.Release(QPoint(200, 200));
  EXPECT_EQ(s.Mode(), opNone);
}

// Each way the zoom can change: the window hears of it, so the status bar's figure follows.
TEST(ViewGestures, EveryWayOfZoomingTellsTheWindow)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  d.ZoomFrames = 3;
  const QPoint at(320, 240);
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"+ key", [&] { s.Key(Qt::Key_Plus); }},
      {"Ctrl and + key", [&] { s.Key(Qt::Key_Plus, Qt::ControlModifier); }},
      {"- key", [&] { s.Key(Qt::Key_Minus); }},
      {"Ctrl and - key", [&] { s.Key(Qt::Key_Minus, Qt::ControlModifier); }},
      {"= key", [&] { s.Key(Qt::Key_Equal); }},
      {"Ctrl and wheel",
       [&] {
         s.Wheel(at, {0, 120}, Qt::ControlModifier);
       }},
      {"pinch", [&] { Pinch(s, at, -0.2); }},
      {"click with the zoom tool",
       [&] {
         d.ChangeMode(opZoomBox);
         s.Click(at);
       }},
      {"box with the zoom tool",
       [&] {
         d.ChangeMode(opZoomBox);
         s.Drag(QPoint(100, 100), QPoint(300, 250));
       }},
      {"zoom back", [&] { TModelView(d).ZoomBack(); }},
      {"zoom menu", [&] { TModelView(d).SetView(true, 150, 0, 0, 0, 0); }},
      {"whole model", [&] { TModelView(d).WholeModelCommand(); }},
      {"quick zoom step", [&] { TModelView(d).ZoomStep(true); }},
      {"main view",
       [&] {
         d.MainViewTopLeft = {1, 1};
         d.MainViewBottomRight = {3, 2};
         TModelView(d).ToMainView();
       }},
  };
  for (const auto& [name, zoom] : ways) {
    SCOPED_TRACE(name);
    const double before = d.Zoom;
    const int told = s.controls;
    zoom();
    ASSERT_NE(d.Zoom, before);
    EXPECT_GT(s.controls, told);
    EXPECT_EQ(s.Mode(), opNone);
  }
  // An animated zoom tells once, when it ends.
  d.ZoomFrames = 10;
  const int told = s.controls;
  TModelView(d).AnimateZoomTo(0, 0, 8, 6);
  EXPECT_EQ(s.controls, told + 1);
}

TEST(ViewGestures, AClickWithTheZoomToolZoomsOneStepAboutThePointAndCanBeUndone)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  d.ZoomFrames = 1;
  const QPoint at(500, 120);
  const TModelPoint under = ModelAt(d, at);
  d.ChangeMode(opZoomBox);
  s.Press(at);
  s.Move(at + QPoint(3, 2));  // a hand's wiggle is still a click
  s.Release(at + QPoint(3, 2));
  EXPECT_DOUBLE_EQ(d.Zoom, 110.0);
  ExpectSamePoint(ModelAt(d, at), under);
  EXPECT_EQ(s.Mode(), opNone);
  TModelView(d).ZoomBack();
  EXPECT_NEAR(d.Zoom, 100.0, 1e-9);
  EXPECT_NEAR(d.ViewOrigin.X, 0.0, 1e-9);
  EXPECT_TRUE(d.Objects.empty());
}

// The scroll bars of a model window span the model and the view and follow each other.
TEST(ViewGestures, TheScrollBarsFollowEveryPanAndZoomAndMoveTheView)
{
  TModelDocument document;
  TModelViewport viewport(document);
  viewport.resize(700, 500);
  viewport.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewport));
  TModelPaintBox& box = viewport.PaintBox();
  document.ScreenDpiX = document.ScreenDpiY = 96;
  const auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    box.PaintNow(false);
    const double scale = 96.0 * document.Zoom / 100.0;
    QScrollBar& across = viewport.Bar(Qt::Horizontal);
    QScrollBar& down = viewport.Bar(Qt::Vertical);
    EXPECT_EQ(across.value(), qRound(document.ViewOrigin.X * scale));
    EXPECT_EQ(down.value(), qRound(document.ViewOrigin.Y * scale));
    EXPECT_EQ(across.pageStep(), box.width());
    EXPECT_EQ(down.pageStep(), box.height());
    // The whole model and a margin can be reached.
    EXPECT_LE(across.minimum(), qRound(-0.5 * scale));
    EXPECT_GE(across.maximum() + across.pageStep(), qRound((document.ModelWidth + 0.5) * scale));
    EXPECT_GE(down.maximum() + down.pageStep(), qRound((document.ModelHeight + 0.5) * scale));
  };
  check("opening");
  TModelView view(document);
  view.SetView(true, 200, 3, 4, 0, 0);
  check("zoom");
  QTest::keyClick(&box, Qt::Key_Right, Qt::ControlModifier);
  check("keys");
  box.Machine().Wheel({QPoint(10, 10), QPoint(0, -360), QPoint(), {}});
  check("wheel");
  // Far beyond the model: the bars still show where the view is.
  view.PanBy(500, -300);
  check("beyond the model");

  // Moved by the user, the bars move the view.
  QScrollBar& down = viewport.Bar(Qt::Vertical);
  const double top = document.ViewOrigin.Y;
  down.triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_NEAR(document.ViewOrigin.Y, top + box.height() / (96.0 * 2.0), 1.0 / 192.0);
  check("page down on the bar");
  QScrollBar& across = viewport.Bar(Qt::Horizontal);
  across.triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_NEAR(document.ViewOrigin.X, across.minimum() / 192.0, 1e-9);
  EXPECT_LE(document.ViewOrigin.X, -0.5);
}

// With no button held the pointer resting at the edge scrolls the modes whose clicks must
// reach past it; a pointer that only crosses the border on its way out scrolls nothing.
class RestingScroll : public ::testing::TestWithParam<TOperationMode> {};

TEST_P(RestingScroll, APointerRestingAtTheEdgeScrollsUntilItComesBack)
{
  TGestureSurface s;
  TModelDocument& d = s.document;
  s.Cogi(2, 2);
  s.Paint();
  if (GetParam() == opFreeform) d.CreateKind = okFreeShape;
  d.ChangeMode(GetParam());
  if (GetParam() == opFreeform) s.Click(QPoint(200, 200));  // a first corner
  const int middle = s.box->height() / 2;
  const QPoint edge(s.box->width() - 3, middle);
  s.Move(QPoint(400, middle));
  s.Move(edge);
  // Crossing: the pointer leaves before it rested.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(s.box.get(), &leave);
  QTest::qWait(TModeMachine::kRestingScrollDelay + 3 * TModeMachine::kAutoScrollInterval);
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{0, 0}));

  s.Move(edge);
  QDeadlineTimer deadline(20000);
  while (d.ViewOrigin.X < 0.3 && !deadline.hasExpired())
    QTest::qWait(10);
  EXPECT_GE(d.ViewOrigin.X, 0.3);
  EXPECT_NEAR(d.ViewOrigin.Y, 0.0, 1e-9);
  s.Move(QPoint(400, middle));
  const TModelPoint origin = d.ViewOrigin;
  QTest::qWait(4 * TModeMachine::kAutoScrollInterval);
  EXPECT_EQ(d.ViewOrigin, origin);
  EXPECT_EQ(s.Mode(), GetParam());
  EXPECT_TRUE(s.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, RestingScroll,
                         ::testing::Values(opRenumber, opFreeform, opCreateArrows),
                         [](const auto& info) {
                           switch (info.param) {
                             case opRenumber:
                               return "Renumbering";
                             case opFreeform:
                               return "FreeformCorners";
                             default:
                               return "Arrows";
                           }
                         });
