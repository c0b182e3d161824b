// The operation modes driven as a user drives them: real mouse and key events on the
// drawing surface, checked against the model and the undo list.
#include <gtest/gtest.h>

#include <limits>

#include "document/modelview.h"
#include "interaction/cursorid.h"
#include "interaction/gesturesurface.h"
#include "interaction/interactionpreferences.h"
#include "interaction/textediting.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/layers/gateway.h"
#include "model/outlines/shapegenerator.h"

namespace {

// Clicks and right clicks on this pixel hit nothing; the tests use a right click here to end a
// running tool and return the machine to opNone.
const QPoint kEmpty(700, 500);  // a pixel of the surface far from every object

}  // namespace

TEST(Selecting, AClickSelectsAndAFivePixelWiggleIsStillAClick)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  const QPoint at = s.Pixel(a);
  s.Press(at);
  // Five pixels on each axis still counts as a click, while the band below starts at six pixels on
  // one axis, so the drag threshold lies between the two.
  s.Move(at + QPoint(5, -5));
  s.Release(at + QPoint(5, -5));
  EXPECT_TRUE(a->Selected);
  EXPECT_EQ(s.Mode(), opNone);
  // A click must not move the object, so X keeps the 2.0 it was created with.
  EXPECT_EQ(a->X, 2.0);
  EXPECT_EQ(s.UndoCount(), 0);
  EXPECT_FALSE(s.document.ChangePending);

  // Six pixels from the empty surface start a rubber band.
  s.Press(kEmpty);
  s.Move(kEmpty + QPoint(-6, 0));
  EXPECT_EQ(s.Mode(), opSelectBox);
  s.Release(kEmpty + QPoint(-6, 0));
  EXPECT_EQ(s.Mode(), opNone);
  // A band that encloses nothing, released without Shift, replaces the selection and so drops a.
  EXPECT_FALSE(a->Selected);
}

TEST(Selecting, ShiftClickAddsAndRemoves)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(4, 2);
  s.Paint();
  s.Click(s.Pixel(a));
  s.Click(s.Pixel(b), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_TRUE(a->Selected && b->Selected);
  s.Click(s.Pixel(a), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_FALSE(a->Selected);
  EXPECT_TRUE(b->Selected);
  // A plain click on the other object drops the rest.
  s.Click(s.Pixel(a));
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(b->Selected);
}

TEST(Selecting, ARubberBandTakesWhatItEnclosesAndShiftKeepsTheRest)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(4, 2);
  TCogi* c = s.Cogi(2, 5);
  s.Paint();
  // All of A, the left part of B; while the band grows, only its latest box shows.
  s.Press(s.Pixel(1, 1));
  // The band passes through (1.5, 0.5), (2.5, 1.5), (3.5, 2.5) and ends at (4, 3); the overlay is
  // then compared with a freshly drawn box from (1, 1) to (4, 3), so no earlier box may linger in
  // the mask.
  for (double x : {1.5, 2.5, 3.5, 4.0})
    s.Move(s.Pixel(x, x - 1));
  // The expected overlay is sized to the surface, so the two masks are compared pixel for pixel.
  TOverlay expected;
  expected.Reset(s.box->size());
  expected.RubberBox(s.Pixel(1, 1), s.Pixel(4, 3));
  EXPECT_EQ(s.box->Overlay().Mask(), expected.Mask());
  // Only objects the band wholly encloses are taken: a at (2, 2) lies inside, b at (4, 2) only
  // partly, and c at (2, 5) outside.
  s.Release(s.Pixel(4, 3));
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(b->Selected);
  EXPECT_FALSE(c->Selected);

  s.Click(s.Pixel(c));
  // With Shift the band adds a to c, which the click before selected, instead of replacing it.
  s.Drag(s.Pixel(1, 1), s.Pixel(4, 3), Qt::ShiftModifier);
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(b->Selected);
  EXPECT_TRUE(c->Selected);
  // Neither clicks nor bands change the model, so none of them records an undo entry.
  EXPECT_EQ(s.UndoCount(), 0);
}

TEST(Sting, ThreeStingsAndARightClickAreOneUndoEntry)
{
  TGestureSurface s;
  TCogi* keep = s.Cogi(6, 4);
  std::vector<TCogi*> doomed = {s.Cogi(1, 1), s.Cogi(3, 1), s.Cogi(5, 1)};
  s.Baseline();
  s.Paint();
  s.document.ChangeMode(opSting);
  for (TCogi* cogi : doomed)
    s.Click(s.Pixel(cogi));
  // Each sting removes its object at once, but no entry is recorded while the tool runs.
  EXPECT_EQ(s.document.Objects.size(), 1u);
  EXPECT_EQ(s.UndoCount(), 0);
  // The right click ends opSting, and only then are the three stings gathered into one entry.
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.Mode(), opNone);
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Sting Cogis"));
  // Undoing that single entry brings back all three stung objects beside keep.
  s.recorder.Undo(s.document);
  EXPECT_EQ(s.document.Objects.size(), 4u);
  (void)keep;
}

TEST(Sting, UndoEndsTheRunningToolFirstSoItsEditsAreTheirOwnEntry)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(1, 1);
  TCogi* b = s.Cogi(3, 1);
  s.Baseline();
  // Setting ChangePending before RecordUndo makes this edit an entry of its own, captioned
  // "Earlier Edit", below the sting.
  a->Number = 7;
  s.document.ChangePending = true;
  s.document.RecordUndo(QStringLiteral("Earlier Edit"));
  s.Paint();
  s.document.ChangeMode(opSting);
  s.Click(s.Pixel(b));
  // Undo must first end the running sting, which records its own entry, and then undo that entry;
  // if it skipped ending the tool, the earlier edit would be undone instead.
  s.recorder.Undo(s.document);
  // Only the sting is undone; the earlier edit stays on the list.
  EXPECT_EQ(s.Mode(), opNone);
  EXPECT_EQ(s.document.Objects.size(), 2u);
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Earlier Edit"));
}

TEST(Paint, EachTargetPaintsItsAttributeOrTheModel)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  TModelDocument& d = s.document;
  d.FaceColor = 0x112233;
  d.BackColor = 0x445566;
  d.TextColor = 0x778899;
  d.LineColor = 0xAABBCC;
  d.ChangeMode(opPaint);
  struct TCase {
    int target;
    TColorRef TFilled::*field;
    TColorRef expected;
  };
  // PaintTarget 0 paints the face colour, 1 the back colour, 3 the line colour; each click copies
  // the matching colour from the document onto the object.
  d.PaintTarget = 0;
  s.Click(s.Pixel(a));
  EXPECT_EQ(a->FaceColor, 0x112233u);
  d.PaintTarget = 1;
  s.Click(s.Pixel(a));
  EXPECT_EQ(a->BackColor, 0x445566u);
  d.PaintTarget = 3;
  s.Click(s.Pixel(a));
  EXPECT_EQ(a->LineColor, 0xAABBCCu);
  // The text colour paints no object, but it paints the surface.
  d.PaintTarget = 2;
  const TColorRef before = a->FaceColor;
  // With target 2 a click on the object leaves its colours as they were.
  s.Click(s.Pixel(a));
  EXPECT_EQ(a->FaceColor, before);
  EXPECT_NE(d.ModelColor, 0x778899u);
  // On the empty surface target 2 sets ModelColor to the text colour, and target 1 afterwards sets
  // it to the back colour.
  s.Click(kEmpty);
  EXPECT_EQ(d.ModelColor, 0x778899u);
  d.PaintTarget = 1;
  s.Click(kEmpty);
  EXPECT_EQ(d.ModelColor, 0x445566u);
  // Every paint in this run, on objects and on the surface, ends up in the one "Paint Cogis"
  // entry.
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.Mode(), opNone);
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(d.UndoList.back().Caption, QStringLiteral("Paint Cogis"));
}

TEST(Paint, AClickThatChangesNothingRecordsNothing)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  // The face colour already equals a's, so the click changes nothing and no entry or Modified flag
  // may follow.
  s.document.FaceColor = a->FaceColor;
  s.document.PaintTarget = 0;
  s.document.ChangeMode(opPaint);
  s.Click(s.Pixel(a));
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.UndoCount(), 0);
  EXPECT_FALSE(s.document.Modified);
}

TEST(FormatPaint, ShapeAndSizeRebuildTheTargetForTheStandardsVariant)
{
  TGestureSurface s;
  TCogi* standard = s.Cogi(2, 2, 3);
  standard->SetShape(3, kCogiLarge);
  standard->FaceColor = 0x0000FF;
  TCogi* target = s.Cogi(6, 2, 7);
  s.Paint();
  // The clicked object is selected, and format paint takes the selected object as its standard.
  s.Click(s.Pixel(standard));
  TInteractionPreferences choice;
  choice.FormatShape = true;
  choice.FormatSize = true;
  s.box->SetPreferences(choice);
  // Only shape and size are switched on in the preferences here, yet the face colour is expected
  // to follow as well.
  s.document.ChangeMode(opFormatPaint);
  s.Click(s.Pixel(target));
  EXPECT_EQ(target->ShapeVariant, 3);
  EXPECT_EQ(target->CogiSize, kCogiLarge);
  EXPECT_EQ(target->Width, standard->Width);
  // The outline is rebuilt from the generator for variant 3 at the standard's size rather than
  // copied from the standard.
  EXPECT_EQ(target->Outline, MakeShapeOutline(okCogi, 3, standard->Width, standard->Height));
  EXPECT_EQ(target->FaceColor, 0x0000FFu);
  s.Click(kEmpty, Qt::RightButton);
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Format Paint"));
}

TEST(MendedFaults, FormatShapeFromAFreeformClusterGivesTheTargetItsOutline)
{
  TGestureSurface s;
  // Each cluster built here is a square of side size at (x, 3), given the variant-3 outline
  // whatever variant it is told to carry.
  const auto cluster = [&](double x, int variant, double size) {
    auto* c = static_cast<TCluster*>(s.document.CreateObject(okCluster));
    c->X = x;
    c->Y = 3;
    c->Width = c->Height = size;
    c->ShapeVariant = static_cast<std::uint8_t>(variant);
    c->Outline = MakeShapeOutline(okCluster, 3, size, size);
    c->Recalculate(&s.document.Objects, true);
    return c;
  };
  // A hand-drawn triangle in a 2-inch box: no generator can build it again.
  TCluster* standard = cluster(2, kCogiVariantFree, 2);
  standard->Outline.clear();
  // The points (-1, 1), (0, -1), (1, 1) and back to (-1, 1) close a triangle that fills the 2-inch
  // box.
  for (const TModelPoint p : {TModelPoint{-1, 1}, {0, -1}, {1, 1}, {-1, 1}})
    AppendLine(standard->Outline, p.X, p.Y);
  standard->Recalculate(&s.document.Objects, true);
  TCluster* target = cluster(7, 3, 4);
  s.Paint();
  s.Click(s.Pixel(standard));
  TInteractionPreferences choice;
  choice.FormatShape = true;
  s.box->SetPreferences(choice);
  s.document.ChangeMode(opFormatPaint);
  // The click lands 1.5 inch below the target's centre, inside its 4-inch square.
  s.Click(s.Pixel(target->X, target->Y + 1.5));
  // The target keeps its size and takes the triangle scaled to it.
  EXPECT_EQ(target->ShapeVariant, kCogiVariantFree);
  EXPECT_EQ(target->Width, 4.0);
  TOutline expected = standard->Outline;
  // The target is 4 inches against the standard's 2, so the triangle is scaled by 2 on each axis.
  ScaleOutline(expected, 2, 2);
  EXPECT_EQ(target->Outline, expected);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Format Paint"));
  s.Paint();
  // The scaled triangle spans y from -2 to 2 about the centre and is widest near its base, so the
  // point clicked earlier must still hit the target after the repaint.
  EXPECT_EQ(s.box->Machine().HitTest(s.Pixel(target->X, target->Y + 1.5)), target);
}

TEST(FormatPaint, PaintingTheStandardOntoItselfKeepsItsPicture)
{
  TGestureSurface s;
  TCogi* standard = s.Cogi(2, 2);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  standard->FillPicture = TPicture::FromImage(image);
  standard->FillStyle = kFillPicture;
  s.Paint();
  s.Click(s.Pixel(standard));
  s.document.ChangeMode(opFormatPaint);
  // Format painting the standard onto itself must not drop its picture, and since nothing changes,
  // no entry is recorded.
  s.Click(s.Pixel(standard));
  ASSERT_TRUE(standard->FillPicture.has_value());
  EXPECT_EQ(standard->FillPicture->Width(), 4);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.UndoCount(), 0);
}

TEST(Renumber, ClicksNumberFromTheStartAndTheCursorShowsTheNext)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(1, 1);
  TCogi* b = s.Cogi(3, 1);
  TCogi* c = s.Cogi(5, 1);
  s.Paint();
  // RenumberCommand(5) with nothing selected enters opRenumber and shows the renumber cursor.
  s.document.RenumberCommand(5);
  ASSERT_EQ(s.Mode(), opRenumber);
  EXPECT_EQ(s.box->WindowCursorId(), crRenumber);
  s.Click(s.Pixel(a));
  s.Click(s.Pixel(b));
  s.Click(s.Pixel(c));
  // The clicks give a 5, b 6, c 7, and the second click on a gives 8, so NextRenumber ends at 9.
  s.Click(s.Pixel(a));
  EXPECT_EQ(b->Number, 6);
  EXPECT_EQ(c->Number, 7);
  EXPECT_EQ(a->Number, 8);
  EXPECT_EQ(s.document.NextRenumber, 9);
  s.Click(kEmpty, Qt::RightButton);
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Renumber Cogis"));
}

TEST(Renumber, NumbersPastTheLargestAreRefusedInsteadOfOverflowing)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(1, 1);
  TCogi* b = s.Cogi(3, 1);
  s.Paint();
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  s.document.SelectAll();
  // With both objects selected, numbering from kMax would need kMax + 1 for the second, so the
  // command is refused with an error.
  s.document.RenumberCommand(kMax);  // two objects cannot both fit
  EXPECT_EQ(s.errors, QStringList{QStringLiteral("Invalid Number.")});
  s.document.DeselectAll(false);
  // With nothing selected the mode starts at kMax: a takes kMax and the click on b is refused,
  // raising the second error.
  s.document.RenumberCommand(kMax);
  s.Click(s.Pixel(a));
  s.Click(s.Pixel(b));
  EXPECT_EQ(a->Number, kMax);
  EXPECT_NE(b->Number, kMax);
  EXPECT_EQ(s.errors.size(), 2);
}

TEST(Snapping, TheGridRoundsToQuarterInchesTiesToEvenAndAltSuspendsIt)
{
  TGestureSurface s;
  TModeMachine& m = s.box->Machine();
  // Quarter-inch rounding: 1.13 × 4 = 4.52 rounds to 5, giving 1.25, and 2.37 × 4 = 9.48 rounds to
  // 9, giving 2.25.
  EXPECT_EQ(TModeMachine::GridPoint({1.13, 2.37}), (TModelPoint{1.25, 2.25}));
  // Ties go to even: 1.125 × 4 = 4.5 gives 4, that is 1.0, while 1.375 × 4 = 5.5 gives 6, that is
  // 1.5.
  EXPECT_EQ(TModeMachine::GridPoint({1.125, 1.375}), (TModelPoint{1.0, 1.5}));
  // 1.125 inch is pixel 108 at 96 per inch.
  s.Move(QPoint(108, 108));
  // With an empty shift state the snap flags follow the model's own setting, so the pointer snaps.
  m.ComputeSnapFlags({});
  EXPECT_EQ(m.MousePoint(TProgramGestureValues::GridSnapActive), (TModelPoint{1.0, 1.0}));
  TShiftState alt;
  alt.Alt = true;
  m.ComputeSnapFlags(alt);
  EXPECT_EQ(m.MousePoint(TProgramGestureValues::GridSnapActive), (TModelPoint{1.125, 1.125}));
  // Alt cannot switch on a grid the model does not use.
  s.document.SnapToGrid = false;
  m.ComputeSnapFlags(alt);
  EXPECT_EQ(m.MousePoint(TProgramGestureValues::GridSnapActive), (TModelPoint{1.125, 1.125}));
}

TEST(ZoomBox, ADraggedBoxZoomsInAndPushesOneView)
{
  TGestureSurface s;
  s.document.ChangeMode(opZoomBox);
  // The zoom box mode shows the zoom-in cursor before anything is dragged.
  EXPECT_EQ(s.box->WindowCursorId(), crZoomIn);
  // The dragged box runs from (1, 1) to (3, 2), so the new view must be centred on about (2, 1.5).
  s.Drag(s.Pixel(1, 1), s.Pixel(3, 2));
  EXPECT_EQ(s.Mode(), opNone);
  // One drag pushes exactly one saved view and returns the machine to opNone.
  ASSERT_EQ(s.document.ViewStack.size(), 1u);
  EXPECT_GT(s.document.Zoom, 100.0);
  const TViewRect view = TModelView(s.document).ViewRect();
  EXPECT_NEAR((view.TopLeft.X + view.BottomRight.X) / 2, 2.0, 0.02);
  EXPECT_NEAR((view.TopLeft.Y + view.BottomRight.Y) / 2, 1.5, 0.02);
}

TEST(Handles, SizingCursorsFollowABoxTurned45Degrees)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(3, 3);
  // Unturned, handle 2 takes the north-south cursor and handle 1 the diagonal one.
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 2), crSizeNS);
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 1), crSizeNWSE);
  // A 45-degree turn moves each handle's cursor one step round, so handle 2 now shows NESW and
  // handle 1 shows NS.
  a->Angle = 45;
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 2), crSizeNESW);  // the top now faces north-east
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 4), crSizeNWSE);
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 1), crSizeNS);
  EXPECT_EQ(TModeMachine::HandleCursor(*a, 8), crSizeNWSE);  // the left faces north-west
}

TEST(Hover, AGatewayNamesItsLinkInTheHint)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  TCogi* plain = s.Cogi(5, 2);
  a->SetLink(QStringLiteral("/home/user/plans.mdl"), nullptr);
  s.Paint();
  s.Move(s.Pixel(a));
  EXPECT_EQ(s.box->WindowCursorId(), crGateway);
  // The hint starts with "|", followed by the gateway's link path.
  EXPECT_EQ(s.box->Hint(),
            QStringLiteral("|Double Click to go through Gateway to /home/user/plans.mdl"));
  // Ctrl over an ordinary object shows the move-plus cursor.
  s.Move(s.Pixel(plain), Qt::ControlModifier);
  EXPECT_EQ(s.box->WindowCursorId(), crMovePlus);
  s.Move(kEmpty);
  EXPECT_EQ(s.box->Hint(),
            QStringLiteral("|Click objects to select them, or drag a box around objects to be "
                           "selected."));
}

TEST(ContextMenu, ARightClickSelectsTheObjectUnderItAndAsksForTheMenu)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(5, 2);
  s.Paint();
  s.Click(s.Pixel(b));
  CGPObject* asked = nullptr;
  int requests = 0;
  QObject::connect(s.box.get(), &TModelPaintBox::ModelMenuRequested, [&](QPoint, CGPObject* under) {
    asked = under;
    ++requests;
  });
  // The right click selects a in place of b and asks for the menu once, passing a as the object
  // under the pointer.
  s.Click(s.Pixel(a), Qt::RightButton);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(asked, a);
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(b->Selected);
  // Over the empty surface the request passes nullptr.
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(asked, nullptr);
}

TEST(Keys, ViewKeysScrollAndEscapeClearsTheSelection)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  s.Click(s.Pixel(a));
  // Ctrl+Right scrolls the view origin to x = 5; Home returns it to (0, 0).
  s.Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(s.document.ViewOrigin.X, 5.0);
  s.Key(Qt::Key_Home);
  EXPECT_EQ(s.document.ViewOrigin, (TModelPoint{0, 0}));
  s.Key(Qt::Key_Escape);
  EXPECT_FALSE(a->Selected);
  // Delete with nothing selected in a model with objects stings.
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(s.Mode(), opSting);
}

// ---- Faults that must stay mended

TEST(MendedFaults, DeleteDuringAHeldGestureIsRefused)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  s.Click(s.Pixel(a));
  s.document.ChangeMode(opZoomBox);
  s.Press(s.Pixel(5, 4));
  // The zoom box drag is still held when the delete arrives.
  s.Move(s.Pixel(6, 5));
  // A delete during a held gesture is refused with one beep and leaves the object in place.
  s.document.DeleteSelection();
  EXPECT_EQ(s.document.Objects.size(), 1u);
  EXPECT_EQ(s.beeps, 1);
  s.Release(s.Pixel(6, 5));
}

TEST(MendedFaults, ASecondButtonDuringALeftDragIsIgnored)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  s.Press(s.Pixel(1, 1));
  s.Move(s.Pixel(2, 2));
  ASSERT_EQ(s.Mode(), opSelectBox);
  // A right press and release in the middle of a left band must not end or restart it.
  s.Press(s.Pixel(3, 3), Qt::RightButton);
  s.Release(s.Pixel(3, 3), Qt::RightButton);
  EXPECT_EQ(s.Mode(), opSelectBox);  // the right release did not end the band
  s.Move(s.Pixel(3.5, 3.5));
  // The band from (1, 1) to (3.5, 3.5) encloses a at (2, 2).
  s.Release(s.Pixel(3.5, 3.5));
  EXPECT_TRUE(a->Selected);
  EXPECT_EQ(s.Mode(), opNone);
}

TEST(MendedFaults, HandlesOfObjectsScrolledOutOfSightCannotBeGrabbed)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  s.Paint();
  s.Click(s.Pixel(a));
  s.Paint();
  // The top-left handle's pixel, then the view moves so a no longer shows; its handle
  // regions are stale now.
  const QPoint handle = a->HandleRegions[0].boundingRect().center();
  ASSERT_TRUE(s.document.HandleRegion.contains(handle));
  s.document.ViewOrigin = {50, 50};
  s.Paint();
  // The handle hit test must ignore the stale region, so a click there counts as a click on the
  // empty surface and clears the selection.
  EXPECT_EQ(s.box->Machine().HandleHitTest(handle).Object, nullptr);
  s.Click(handle);
  EXPECT_EQ(s.Mode(), opNone);
  EXPECT_FALSE(a->Selected);  // the press was a click on the empty surface
}

TEST(MendedFaults, RotateReadyIgnoresHandlesOfObjectsThatCannotTurn)
{
  TGestureSurface s;
  // An okHotspot object is created as a TGateway, a kind that cannot turn.
  auto* gateway = static_cast<TGateway*>(s.document.CreateObject(okHotspot));
  gateway->X = 2;
  gateway->Y = 2;
  gateway->Width = 1;
  gateway->Height = 1;
  gateway->Recalculate(&s.document.Objects, true);
  s.Paint();
  s.document.SelectObject(gateway, false);
  s.document.ChangeMode(opRotateReady);
  s.Paint();
  const QPoint handle = gateway->HandleRegions[4].boundingRect().center();
  ASSERT_TRUE(s.document.HandleRegion.contains(handle));
  // In opRotateReady a drag on a handle of an object that cannot turn neither resizes nor moves
  // it, and the mode stays.
  s.Drag(handle, handle + QPoint(40, 40));
  EXPECT_EQ(gateway->Width, 1.0);
  EXPECT_EQ(gateway->X, 2.0);
  EXPECT_EQ(s.Mode(), opRotateReady);
}

TEST(MendedFaults, ADoubleClickFollowsAGatewayOnlyWhenIdle)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  a->SetLink(QStringLiteral("next.mdl"), nullptr);
  s.Paint();
  int follows = 0;
  QObject::connect(s.box.get(), &TModelPaintBox::GatewayFollowRequested, [&] { ++follows; });
  // While the paint tool runs, a double click on a gateway does not follow it.
  s.document.ChangeMode(opPaint);
  s.DoubleClick(s.Pixel(a));
  EXPECT_EQ(follows, 0);
  // Once the right click returns the machine to opNone, the same double click follows the link
  // exactly once.
  s.Click(kEmpty, Qt::RightButton);
  s.DoubleClick(s.Pixel(a));
  EXPECT_EQ(follows, 1);
}

TEST(MendedFaults, ADoubleClickWhoseReleaseWentElsewhereDoesNotSwallowTheNextClick)
{
  TGestureSurface s;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(5, 2);
  s.Paint();
  // The double click's own release never arrives.
  s.Click(s.Pixel(a));
  TPointerInput input;
  input.Pixel = s.Pixel(a);
  input.Button = TMouseButton::Left;
  input.State.Left = true;
  // The double click is fed straight to the machine, with no release after it.
  s.box->Machine().DoubleClick(input);
  // The next ordinary click must still select b and drop a; if it were swallowed, a would stay
  // selected.
  s.Click(s.Pixel(b));
  EXPECT_TRUE(b->Selected);
  EXPECT_FALSE(a->Selected);
}

TEST(MendedFaults, ADoubleClickStingsOnceAndRenumbersOnce)
{
  TGestureSurface s;
  auto* cluster = static_cast<TCluster*>(s.document.CreateObject(okCluster));
  cluster->X = 3;
  cluster->Y = 3;
  cluster->Width = cluster->Height = 4;
  cluster->Outline = MakeShapeOutline(okCluster, 3, 4, 4);
  cluster->Recalculate(&s.document.Objects, true);
  TCogi* inside = s.Cogi(3, 3);
  TCogi* other = s.Cogi(8, 3);
  s.Paint();
  // inside lies within the cluster's 4-inch square, so it is one of its members.
  ASSERT_EQ(inside->Cluster, cluster);
  // The double click's second press would sting the cluster left under the pointer.
  s.document.ChangeMode(opSting);
  // Only the member under the pointer is stung; the cluster stays first in the list, with other
  // beside it.
  s.DoubleClick(s.Pixel(inside));
  ASSERT_EQ(s.document.Objects.size(), 2u);
  EXPECT_EQ(s.document.IndexOf(cluster), 0);
  s.Click(kEmpty, Qt::RightButton);

  // Its second release would give the next number too.
  s.document.RenumberCommand(5);
  ASSERT_EQ(s.Mode(), opRenumber);
  // A double click numbers other only once, giving it 5 and leaving NextRenumber at 6.
  s.DoubleClick(s.Pixel(other));
  EXPECT_EQ(other->Number, 5);
  EXPECT_EQ(s.document.NextRenumber, 6);
  // A point 1.5 inch left of the cluster's centre is its own area, where no member lies.
  s.Click(s.Pixel(cluster->X - 1.5, cluster->Y));
  EXPECT_EQ(cluster->Number, 6);
  s.Click(kEmpty, Qt::RightButton);
  EXPECT_EQ(s.Mode(), opNone);
}

TEST(MendedFaults, APressOnOneOfManySelectedObjectsMovesThemAllNotAnotherObjectsHandle)
{
  TGestureSurface s;
  s.document.SnapToGrid = false;
  s.document.SnapToShape = false;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(5, 2);
  TCogi* c = s.Cogi(2, 5);
  auto* arrow = static_cast<TArrow*>(s.document.CreateObject(okArrow));
  TArrow::AttachArrowEnd(a, arrow, -1, TArrowEnd::Start);
  TArrow::AttachArrowEnd(b, arrow, -1, TArrowEnd::Finish);
  arrow->ComputeArrowEnds();
  arrow->Recalculate(&s.document.Objects, true);
  // A small zoom, where the handles of many objects crowd over each other.
  s.document.Zoom = 40;
  s.document.SelectAll();
  s.Paint();
  // A pixel of b under the arrow's end handle and on none of b's own handles.
  const QRect handle = arrow->HandleRegions[2].boundingRect();
  QPoint press(-1, -1);
  // The loop looks for a pixel of the arrow's handle 2 that also hits b but none of b's own
  // handles; the assertion after it fails if there is none.
  for (int y = handle.top(); y <= handle.bottom() && press.x() < 0; ++y)
    for (int x = handle.left(); x <= handle.right() && press.x() < 0; ++x)
      if (arrow->HandleRegions[2].contains(QPoint(x, y)) &&
          s.box->Machine().HitTest(QPoint(x, y)) == b &&
          !s.box->Machine().HandleHitTest(QPoint(x, y), b).Object)
        press = QPoint(x, y);
  ASSERT_GE(press.x(), 0);
  const TModelPoint end = arrow->End();
  // A press on a selected object moves the whole selection, even under another object's handle,
  // and the arrow stays on b.
  s.Drag(press, press + QPoint(0, 40));
  ASSERT_EQ(s.UndoCount(), 1);
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Move Cogis"));
  // 40 pixels at 96 per inch and 40% zoom is 40 / 38.4, about 1.0417 inch.
  const double moved = 40 / (96 * 0.4);
  for (TCogi* cogi : {a, b, c})
    EXPECT_NEAR(cogi->Y - (cogi == c ? 5 : 2), moved, 1e-9);
  EXPECT_NEAR(arrow->End().Y, end.Y + moved, 1e-9);
  EXPECT_EQ(arrow->ToObject, b);

  // A handle of the object pressed still works, and so does one over the empty surface.
  s.Paint();
  const QPoint corner = b->HandleRegions[4].boundingRect().center();
  // b's corner handle lies over the empty surface, so a drag on it resizes b and records "Adjust
  // Size".
  ASSERT_EQ(s.box->Machine().HitTest(corner), nullptr);
  s.Drag(corner, corner + QPoint(30, 30));
  EXPECT_EQ(s.document.UndoList.back().Caption, QStringLiteral("Adjust Size"));
}

TEST(MendedFaults, SelectAllIsRefusedWhileAButtonIsHeld)
{
  TGestureSurface s;
  s.document.SnapToGrid = false;
  TCogi* a = s.Cogi(2, 2);
  TCogi* b = s.Cogi(5, 4);
  s.Paint();
  s.Press(s.Pixel(a));
  s.Move(s.Pixel(a) + QPoint(20, 0));
  // The first move passes the drag threshold and starts opMoving; the second takes the pointer to
  // 48 pixels, half an inch at 96 per inch.
  s.Move(s.Pixel(a) + QPoint(48, 0));
  ASSERT_EQ(s.Mode(), opMoving);
  // Select All while a button is held beeps and leaves b unselected.
  s.document.SelectAll();
  EXPECT_FALSE(b->Selected);
  EXPECT_EQ(s.beeps, 1);
  s.Release(s.Pixel(a) + QPoint(48, 0));
  // With the grid off, a ends exactly half an inch to the right and b stays where it was.
  EXPECT_EQ(a->Centre(), (TModelPoint{2.5, 2}));
  EXPECT_EQ(b->Centre(), (TModelPoint{5, 4}));
  // Once the button is up, Select All works.
  s.document.SelectAll();
  EXPECT_TRUE(a->Selected && b->Selected);
}
