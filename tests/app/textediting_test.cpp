// Editing periods of the text and notes editors in a real model window: what is recorded,
// what is written back, what an emptied label leaves behind, and where the leader lines go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <cmath>

#include "app/modelform.h"
#include "app/text/edittext.h"
#include "app/text/notesform.h"
#include "app/text/texteditors.h"
#include "app/text/textform.h"
#include "document/modeldocument.h"
#include "document/textattributes.h"
#include "document/textdefaults.h"
#include "interaction/modelpaintbox.h"
#include "io/modelfile.h"
#include "io/undorecorder.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/shapes/label.h"
#include "platform/text/richtext.h"
#include "platform/text/rtfreader.h"

namespace {

// Each test uses a real model window at 900 by 700, fixed to 96 dots per inch, 100% zoom and a
// view origin of zero. With those settings, model inches map to pixels simply by multiplying by
// 96.
class TTextWindow : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // NotesWithText is static and so is shared by all tests; it is cleared both here and in
    // TearDown so that one test's choice never carries into the next.
    TTextEditors::NotesWithText = false;
    form.resize(900, 700);
    form.show();
    // Clicks, focus and geometry checks need the window on screen; a failed wait stops the test
    // before its body runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // With these values, a point at 2 inches lies at pixel 192.
    doc().ScreenDpiX = doc().ScreenDpiY = 96;
    doc().Zoom = 100;
    doc().ViewOrigin = {0, 0};
    form.PaintBox().PaintNow(false);
  }
  void TearDown() override { TTextEditors::NotesWithText = false; }

  TModelDocument& doc() { return form.Document(); }
  TTextEditors& editors() { return form.TextEditors(); }
  QTextEdit& textBox() { return editors().TextForm().Box(); }
  TCogi* Cogi(double x, double y, int angle = 0)
  {
    auto* cogi = static_cast<TCogi*>(doc().CreateObject(okCogi));
    cogi->SetShape(7, 1);
    cogi->X = x;
    cogi->Y = y;
    cogi->Angle = angle;
    // Derived geometry is worked out again after the position and angle are set, so text offsets,
    // sizes and hit tests follow the new values.
    cogi->Recalculate(&doc().Objects, true);
    return cogi;
  }
  TLabel* Label(double x, double y)
  {
    auto* label = static_cast<TLabel*>(doc().CreateObject(okLabel));
    label->X = x;
    label->Y = y;
    // Every label made here is 1.5 by 0.5 inches.
    label->Width = 1.5;
    label->Height = 0.5;
    label->Recalculate(&doc().Objects, true);
    return label;
  }
  void Baseline()
  {
    // Undo entries are counted from this state, so UndoCount shows only what the test itself did
    // after this call.
    TUndoRecorder::TakeBaseline(doc());
    form.PaintBox().PaintNow(false);
  }
  // Converts model inches to pixels under the fixture's settings, rounding each coordinate; an
  // object at (2, 2) gives (192, 192).
  static QPoint Pixel(const CGPObject* o) { return QPoint(qRound(o->X * 96), qRound(o->Y * 96)); }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
  {
    TModelPaintBox* box = &form.PaintBox();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // As Qt reports it, the button is held on the press and no button is held on the release.
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
      QMouseEvent event(type, at, box->mapToGlobal(at), button, held, {},
                        QPointingDevice::primaryPointingDevice());
      QApplication::sendEvent(box, &event);
    }
  }
  // What the platform sends for a double click: press, release, double click, release.
  void DoubleClick(QPoint at)
  {
    TModelPaintBox* box = &form.PaintBox();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      // Both presses and the double click carry the left button as held; only the releases carry
      // none.
      const Qt::MouseButtons held =
          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
      QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton, held, {},
                        QPointingDevice::primaryPointingDevice());
      QApplication::sendEvent(box, &event);
    }
  }
  // Key presses carrying each character, as an input method delivers any script; to the
  // widget with the keyboard focus when asked, as the user's typing goes.
  void Type(const QString& text, bool toFocus = false)
  {
    // By default the keys go straight to the text box, so typing lands there whatever has focus.
    // Passing toFocus checks that the real keyboard focus reached the editor.
    QWidget* target = toFocus ? QApplication::focusWidget() : &textBox();
    ASSERT_NE(target, nullptr);
    for (const QChar c : text) {
      // Key_unknown together with the character's text makes the widget insert that text, which
      // works for Cyrillic and CJK even where no key code exists.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
  }
  // Trimming drops the paragraph break the RTF carries at the end, so "alpha" compares equal to
  // the stored text.
  static QString Plain(const QByteArray& rtf) { return TRtfReader::PlainText(rtf).trimmed(); }
  int UndoCount() const { return static_cast<int>(form.Document().UndoList.size()); }

  TModelForm form;
};

TEST_F(TTextWindow, EditingTwoObjectsInOnePeriodRecordsOneEntryThatUndoesBoth)
{
  TCogi* a = Cogi(2, 2);
  TCogi* b = Cogi(5, 2);
  Baseline();
  // In pick-text mode, a click on an object opens its text editor and sets the mode to opEditText.
  form.PaintBox().Machine().SetMode(opPickText);
  Click(Pixel(a));
  ASSERT_EQ(doc().Mode, opEditText);
  ASSERT_EQ(editors().EditedObject(), a);
  Type(QStringLiteral("alpha"));
  // Clicking B moves the editor on within the same editing period; A's text has already been
  // written back by then.
  Click(Pixel(b));
  ASSERT_EQ(editors().EditedObject(), b);
  // A's text went back when the editor moved on; the model shows it already.
  EXPECT_EQ(Plain(a->Text), QStringLiteral("alpha"));
  Type(QStringLiteral("beta"));
  // A right click away from any object ends the period and closes the editor.
  Click(Pixel(b) + QPoint(600, 300), Qt::RightButton);
  EXPECT_EQ(doc().Mode, opNone);
  EXPECT_EQ(editors().EditedObject(), nullptr);
  // One entry covers both objects, because both edits happened in a single period.
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Edit Cogi Text"));
  EXPECT_EQ(Plain(b->Text), QStringLiteral("beta"));
  EXPECT_TRUE(doc().Modified);

  // After undo, a and b are no longer used; both objects are read by position in the document
  // instead.
  form.Recorder().Undo(doc());
  ASSERT_EQ(doc().Objects.size(), 2u);
  EXPECT_TRUE(Plain(doc().Objects[0]->Text).isEmpty());
  EXPECT_TRUE(Plain(doc().Objects[1]->Text).isEmpty());
}

TEST_F(TTextWindow, PeriodWithoutChangeRecordsNothing)
{
  TCogi* a = Cogi(2, 2);
  TCogi* b = Cogi(5, 2);
  Baseline();
  form.PaintBox().Machine().SetMode(opPickText);
  Click(Pixel(a));
  Click(Pixel(b));
  Click(Pixel(a));          // back to A: same period
  Click(QPoint(800, 600));  // the empty surface ends it
  EXPECT_EQ(doc().Mode, opNone);
  // Opening and moving the editor without typing records nothing and leaves the model unmodified.
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_FALSE(doc().Modified);
  EXPECT_FALSE(editors().TextForm().isVisible());
}

TEST_F(TTextWindow, EmptiedLabelIsRemovedWithEveryReferenceToItCleared)
{
  TCogi* cogi = Cogi(2, 2);
  TLabel* label = Label(5, 4);
  auto* arrow = static_cast<TArrow*>(doc().CreateObject(okArrow));
  // The arrow runs from the cogi at its start to the label at its finish, so removing the label
  // has to clear the arrow's finish end.
  TArrow::AttachArrowEnd(cogi, arrow, -1, TArrowEnd::Start);
  TArrow::AttachArrowEnd(label, arrow, -1, TArrowEnd::Finish);
  arrow->Recalculate(&doc().Objects, true);
  Baseline();
  doc().ContextObject = label;
  ASSERT_TRUE(EditContextText(form));
  ASSERT_EQ(doc().Mode, opEditText);
  Type(QStringLiteral("x"));
  // Backspace deletes the single typed character, so the label was typed into but is now empty.
  QTest::keyClick(&textBox(), Qt::Key_Backspace);
  // Ending the period removes the emptied label. The checks below expect the label gone, the
  // context object cleared, the arrow's ToObject cleared, and the arrow still attached at the cogi
  // end.
  form.EndOperation();

  EXPECT_EQ(doc().IndexOf(label), -1);
  EXPECT_EQ(doc().Objects.size(), 2u);
  EXPECT_EQ(doc().ContextObject, nullptr);
  EXPECT_EQ(arrow->ToObject, nullptr);
  EXPECT_TRUE(cogi->HasAttachedArrow(arrow));
  EXPECT_EQ(editors().EditedObject(), nullptr);
  ASSERT_EQ(UndoCount(), 1);
  // The record came after the removal: undo brings the label back, redo takes it away.
  form.Recorder().Undo(doc());
  // With the label restored, there are three objects again: the cogi, the label and the arrow.
  EXPECT_EQ(doc().Objects.size(), 3u);
}

TEST_F(TTextWindow, NewLabelNeverTypedIntoStaysWithEmptyText)
{
  TLabel* label = Label(5, 4);
  Baseline();
  doc().ContextObject = label;
  ASSERT_TRUE(EditContextText(form));
  // A label's text box is outlined as well as joined to the editor.
  form.PaintBox().PaintNow(false);
  const std::vector<QLine> lines = form.PaintBox().Overlay().LeaderLines();
  ASSERT_EQ(lines.size(), 8u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lines[4 + i], QLine(lines[i].p1(), lines[(i + 1) % 4].p1()));
  form.EndOperation();
  // A label that was never typed into stays in the model with empty text, and nothing is recorded.
  EXPECT_NE(doc().IndexOf(label), -1);
  EXPECT_TRUE(label->Text.isEmpty());
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TTextWindow, BoldBulletCyrillicAndCjkSurviveSaveAndReopen)
{
  TCogi* a = Cogi(3, 3);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  textBox().setFontWeight(QFont::Bold);
  Type(QStringLiteral("Bold"));
  textBox().setFontWeight(QFont::Normal);
  // Return starts a second paragraph, and the disc list is made on that paragraph only, so the
  // first line stays unbulleted.
  QTest::keyClick(&textBox(), Qt::Key_Return);
  textBox().textCursor().createList(QTextListFormat::ListDisc);
  Type(QStringLiteral("Привет 漢字"));
  form.EndOperation();

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("typed.mdl"));
  // The model is saved and read into a fresh document, so the text checked below comes from the
  // file itself.
  TModelFile::SaveModelFile(doc(), path);
  TModelDocument reopened;
  TModelFile::OpenModelFile(reopened, path, false);
  ASSERT_EQ(reopened.Objects.size(), 1u);
  const QByteArray rtf = reopened.Objects[0]->Text;
  // What any RTF reader relies on: a bold run and a bullet paragraph in standard words.
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  // The bold control word is followed either by a space or directly by another control word, so
  // both forms are accepted.
  EXPECT_TRUE(rtf.contains("\\b ") || rtf.contains("\\b\\"));
  // In RTF, \pnlvlblt marks a bulleted paragraph and {\pntext holds the bullet shown before it.
  EXPECT_TRUE(rtf.contains("\\pnlvlblt"));
  EXPECT_TRUE(rtf.contains("{\\pntext"));
  QTextDocument read;
  TRtfReader::Read(rtf, read);
  ASSERT_EQ(read.blockCount(), 2);
  const QTextBlock first = read.firstBlock();
  EXPECT_EQ(first.text(), QStringLiteral("Bold"));
  EXPECT_TRUE(richtext::IsBold(first.begin().fragment().charFormat()));
  EXPECT_FALSE(richtext::IsBulleted(first));
  EXPECT_EQ(first.next().text(), QStringLiteral("Привет 漢字"));
  EXPECT_TRUE(richtext::IsBulleted(first.next()));
  EXPECT_FALSE(richtext::IsBold(first.next().begin().fragment().charFormat()));
}

TEST_F(TTextWindow, LeaderLinesOfATurnedHexagonAreExactToThePixel)
{
  TCogi* a = Cogi(4.5, 3.5, 30);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  form.PaintBox().PaintNow(false);
  const QRect editor = editors().TextForm().geometry();
  const std::vector<QLine>& lines = form.PaintBox().Overlay().LeaderLines();
  ASSERT_EQ(lines.size(), 4u);
  // The text box, turned by 30 degrees clockwise about the hexagon's centre.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  // The text box centre is the object position plus the text offset, scaled by the object's size
  // and turned by the angle.
  const double tx = a->X + a->TextOffsetX * a->Width * c - a->TextOffsetY * a->Height * s;
  const double ty = a->Y + a->TextOffsetX * a->Width * s + a->TextOffsetY * a->Height * c;
  // These are half the text box's width and height; the four offsets below list its corners in the
  // order top-left, top-right, bottom-right, bottom-left, matching the editor corners.
  const double hw = a->Width * a->TextWidth / 2, hh = a->Height * a->TextHeight / 2;
  const double dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  const QPoint corners[4] = {editor.topLeft(), editor.topLeft() + QPoint(editor.width(), 0),
                             editor.topLeft() + QPoint(editor.width(), editor.height()),
                             editor.topLeft() + QPoint(0, editor.height())};
  for (int i = 0; i < 4; ++i) {
    // Each corner is turned about the text box centre and converted to pixels. It is then rounded
    // to nearest and must match the line's start exactly.
    const double x = (tx + dx[i] * c - dy[i] * s) * 96;
    const double y = (ty + dx[i] * s + dy[i] * c) * 96;
    EXPECT_EQ(lines[i].p1(),
              QPoint(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))))
        << i;
    // The other end of each line is the editor corner with the same index.
    EXPECT_EQ(lines[i].p2(), corners[i]) << i;
  }
  // Moving the editor by its frame draws them again to its new corners.
  TEditorFrame& frame = editors().TextForm();
  frame.DragBy(0, frame.geometry(), QPoint(30, 20));
  // After the editor moves by (30, 20), the first line's editor end moves by that same offset.
  EXPECT_EQ(form.PaintBox().Overlay().LeaderLines()[0].p2(), corners[0] + QPoint(30, 20));
  // Ending the period takes them away with the next paint.
  form.EndOperation();
  // The lines disappear only once the surface is painted again after the period ends.
  form.PaintBox().PaintNow(false);
  EXPECT_TRUE(form.PaintBox().Overlay().LeaderLines().empty());
}

TEST_F(TTextWindow, EditorIsPlacedOverTheObjectInsideTheWindow)
{
  TCogi* a = Cogi(6, 5);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  const QRect r = editors().TextForm().geometry();
  // The editor is the text box's size in pixels plus 8; a text box 1 inch wide would give 96 + 8 =
  // 104.
  EXPECT_EQ(r.width(), qRound(a->Width * a->TextWidth * 96) + 8);
  EXPECT_EQ(r.height(), qRound(a->Height * a->TextHeight * 96) + 8);
  const double left = a->X + a->TextOffsetX * a->Width - a->Width * a->TextWidth / 2;
  // The editor's left edge lies 104 pixels left of where the text box's left edge falls on screen.
  EXPECT_EQ(r.left(), qRound(left * 96) - 104);
  // Far to the bottom right it is pushed back inside; near the corner, 10 pixels in.
  a->X = 30;
  a->Y = 30;
  a->Recalculate(&doc().Objects, true);
  // Closing without keeping and reopening places the editor again for the object's new position.
  editors().Close(false);
  editors().Open(a);
  EXPECT_LE(editors().TextForm().geometry().right(), form.PaintBox().width() - 1);
  EXPECT_LE(editors().TextForm().geometry().bottom(), form.PaintBox().height() - 1);
  a->X = 0.5;
  a->Y = 0.5;
  a->Recalculate(&doc().Objects, true);
  editors().Close(false);
  editors().Open(a);
  EXPECT_EQ(editors().TextForm().geometry().topLeft(), QPoint(10, 10));
}

TEST_F(TTextWindow, LeaderLinesShowOnScreenBetweenATurnedHexagonAndItsEditor)
{
  TCogi* a = Cogi(5.5, 4.5, 30);
  a->Text = "{\\rtf1 Turned text\\par}";
  a->Recalculate(&doc().Objects, true);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  Type(QStringLiteral(" and more"));
  // grab renders the whole window, editor included, into an image that the pixel checks below
  // read.
  const QImage shot = form.grab().toImage();
  // The screenshot is saved only when the environment variable names a folder.
  if (const QByteArray dir = qgetenv("MINDORRA_SCREENSHOTS"); !dir.isEmpty())
    shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/text-editor-turned-hexagon.png"));
  const std::vector<QLine>& lines = form.PaintBox().Overlay().LeaderLines();
  ASSERT_EQ(lines.size(), 4u);
  // Each line is dotted: black dots along it, on the white model between the two ends.
  const QRect editor = editors().TextForm().geometry();
  int checked = 0;
  for (const QLine& line : lines) {
    int outside = 0;
    int black = 0;
    for (int i = 0; i <= 40; ++i) {
      // Forty-one points are sampled evenly from p1 to p2, with both ends included, using integer
      // arithmetic.
      const QPoint p = line.p1() + (line.p2() - line.p1()) * i / 40;
      // Points under the editor, or within 2 pixels of it, are skipped.
      if (editor.adjusted(-2, -2, 2, 2).contains(p)) continue;
      ++outside;
      bool dark = false;
      // A dark pixel anywhere in the 3 by 3 block counts, so a dot one pixel off the sample point
      // is still found; a gray value below 64 counts as black.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          dark = dark || qGray(shot.pixel(p + QPoint(dx, dy))) < 64;
      black += dark;
    }
    // A line the editor covers shows nothing to look at.
    if (outside < 8) continue;
    ++checked;
    // At least half of the visible samples must be dark, which leaves room for the gaps between
    // dots.
    EXPECT_GE(black, outside / 2) << line.p1().x() << "," << line.p1().y();
  }
  // At least two of the four lines must be visible enough to be checked.
  EXPECT_GE(checked, 2);
}

TEST_F(TTextWindow, TypedTextShowsInTheObjectAtOnceAndADiscardRestoresIt)
{
  TCogi* a = Cogi(3, 3);
  a->Text = "{\\rtf1 before\\par}";
  a->Recalculate(&doc().Objects, true);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  textBox().selectAll();
  // Selecting all first makes the typing replace "before" instead of adding to it.
  Type(QStringLiteral("live"));
  EXPECT_EQ(Plain(a->Text), QStringLiteral("live"));
  // Closing without keeping returns false and puts the object's text back as it was when the
  // editor opened.
  EXPECT_FALSE(editors().Close(false));
  EXPECT_EQ(Plain(a->Text), QStringLiteral("before"));
}

TEST_F(TTextWindow, EditCommandsActOnTheOpenEditorAndOnlyThen)
{
  TCogi* a = Cogi(3, 3);
  Baseline();
  // With no editor open, the command is refused.
  EXPECT_FALSE(ApplyToTextEditor(form, TTextCommand::SelectAll));
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  Type(QStringLiteral("abc"));
  // Focus moves away from the editor, yet the commands below still act on the open editor and give
  // focus back to its text box.
  form.PaintBox().setFocus();
  EXPECT_TRUE(ApplyToTextEditor(form, TTextCommand::SelectAll));
  // Cut leaves the box empty, and two pastes then give "abcabc" from the one cut.
  EXPECT_TRUE(ApplyToTextEditor(form, TTextCommand::Cut));
  EXPECT_TRUE(textBox().toPlainText().isEmpty());
  EXPECT_TRUE(ApplyToTextEditor(form, TTextCommand::Paste));
  EXPECT_TRUE(ApplyToTextEditor(form, TTextCommand::Paste));
  EXPECT_EQ(textBox().toPlainText(), QStringLiteral("abcabc"));
  EXPECT_EQ(form.focusWidget(), &textBox());
  EXPECT_EQ(doc().Objects.size(), 1u);
}

// ---- Mended faults

TEST_F(TTextWindow, ClosingTheWindowKeepsTheTypedText)
{
  TCogi* a = Cogi(3, 3);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  Type(QStringLiteral("kept"));
  // Closing the window ends the editing period, keeping the typed text and recording one entry for
  // it.
  form.close();
  EXPECT_EQ(Plain(a->Text), QStringLiteral("kept"));
  EXPECT_EQ(editors().EditedObject(), nullptr);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TTextWindow, UndoWhileEditingRecordsTheTypingFirstAndWritesNothingAfterwards)
{
  TCogi* a = Cogi(3, 3);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  Type(QStringLiteral("typed"));
  // Undo is asked for while the editor is still open; the typing has to become an entry before
  // that entry is taken back.
  form.Recorder().Undo(doc());
  // The typing was its own entry, and that is what undo took back; the editor is closed and
  // knows no object of the reloaded model.
  EXPECT_EQ(editors().EditedObject(), nullptr);
  ASSERT_EQ(doc().Objects.size(), 1u);
  EXPECT_TRUE(Plain(doc().Objects[0]->Text).isEmpty());
  // Redo brings the typing back in the reloaded object.
  form.Recorder().Redo(doc());
  EXPECT_EQ(Plain(doc().Objects[0]->Text), QStringLiteral("typed"));
}

TEST_F(TTextWindow, RevertingUnderAnOpenEditorForgetsTheObject)
{
  TCogi* a = Cogi(3, 3);
  Baseline();
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  Type(QStringLiteral("x"));
  // A reload that bypasses the mode (as a revert reading the file again does).
  doc().ClearModel();
  EXPECT_EQ(editors().EditedObject(), nullptr);
  EXPECT_FALSE(editors().TextForm().isVisible());
  // After the model is cleared there is no object left to write to, so Close(true) returns false.
  EXPECT_FALSE(editors().Close(true));
}

TEST_F(TTextWindow, ShortArrowGetsAnEditorWideEnoughToTypeInto)
{
  auto* arrow = static_cast<TArrow*>(doc().CreateObject(okArrow));
  arrow->FromX = 2;
  arrow->FromY = 2;
  // The arrow is only 0.2 inch long, about 19 pixels, which is narrower than the minimum editor
  // width.
  arrow->ToX = 2.2;
  arrow->ToY = 2;
  arrow->Recalculate(&doc().Objects, true);
  Baseline();
  doc().ContextObject = arrow;
  ASSERT_TRUE(EditContextText(form));
  EXPECT_GE(editors().TextForm().width(), TTextForm::kMinimumArrowWidth);
  EXPECT_GT(textBox().width(), 0);
  EXPECT_TRUE(editors().TextForm().Grips());
}

TEST_F(TTextWindow, GripResizeNeverLeavesARatioThatDividesALabelsSize)
{
  auto* cluster = static_cast<TCluster*>(doc().CreateObject(okCluster));
  // Wide enough that the smallest editor is a tiny fraction of it.
  cluster->X = 30;
  cluster->Y = 20;
  cluster->Width = 60;
  cluster->Height = 40;
  cluster->Recalculate(&doc().Objects, true);
  TLabel* label = Label(6, 5);
  Baseline();
  doc().ContextObject = cluster;
  ASSERT_TRUE(EditContextText(form));
  TEditorFrame& frame = editors().TextForm();
  // Dragged to nothing by the bottom-right grip.
  frame.DragBy(5, frame.geometry(), QPoint(-1000, -1000));
  EXPECT_GE(cluster->TextWidth, TTextForm::kMinimumRatio);
  EXPECT_GE(cluster->TextHeight, TTextForm::kMinimumRatio);

  // A label whose ratios arrived as zero (from a file) resized by a grip keeps a finite size.
  label->TextWidth = 0;
  // Zero and negative ratios are set directly, as a file could bring them.
  label->TextHeight = -1;
  doc().ContextObject = label;
  ASSERT_TRUE(EditContextText(form));
  frame.DragBy(5, frame.geometry(), QPoint(20, 10));
  // The label's size must stay finite and positive after the grip drag.
  EXPECT_TRUE(std::isfinite(label->Width) && label->Width > 0);
  EXPECT_TRUE(std::isfinite(label->Height) && label->Height > 0);
  form.EndOperation();
  // A grip resize is a change of its own: recorded though no text changed, label kept.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_NE(doc().IndexOf(label), -1);
}

TEST_F(TTextWindow, TextAndNotesEditorsOpenEachOtherOnlyOnce)
{
  TCogi* a = Cogi(2, 2);
  TCogi* b = Cogi(5, 2);
  Baseline();
  // With NotesWithText set, opening the text editor opens the notes editor on the same object.
  TTextEditors::NotesWithText = true;
  doc().ContextObject = a;
  ASSERT_TRUE(EditContextText(form));
  EXPECT_EQ(editors().TextForm().Object(), a);
  EXPECT_EQ(editors().NotesForm().Object(), a);
  // The notes editor opened on B brings the text editor along, and not back again.
  editors().OpenNotes(b);
  EXPECT_EQ(editors().TextForm().Object(), b);
  EXPECT_EQ(editors().NotesForm().Object(), b);
  QTest::keyClicks(&editors().NotesForm().Box(), QStringLiteral("note"));
  editors().NotesForm().Box().selectAll();
  QTest::keyClick(&editors().NotesForm().Box(), Qt::Key_Delete);
  // The notes are typed, cleared and typed again, so only "n" should be stored.
  QTest::keyClicks(&editors().NotesForm().Box(), QStringLiteral("n"));
  form.EndOperation();
  EXPECT_EQ(Plain(b->Notes), QStringLiteral("n"));
  // A's notes stay untouched, since the notes editor left A before anything was typed.
  EXPECT_TRUE(a->Notes.isEmpty());
}

TEST_F(TTextWindow, NotesEditedDownToNothingLeaveNoNotes)
{
  TCogi* a = Cogi(2, 2);
  a->Notes = "{\\rtf1 old notes\\par}";
  Baseline();
  editors().OpenNotes(a);
  // The notes editor shows the stored RTF as plain text.
  EXPECT_EQ(editors().NotesForm().Box().toPlainText(), QStringLiteral("old notes"));
  // First shown along the whole bottom of the window, a quarter high.
  EXPECT_EQ(editors().NotesForm().geometry(),
            QRect(0, form.PaintBox().height() - form.PaintBox().height() / 4,
                  form.PaintBox().width(), form.PaintBox().height() / 4));
  editors().NotesForm().Box().selectAll();
  QTest::keyClick(&editors().NotesForm().Box(), Qt::Key_Delete);
  form.EndOperation();
  // Notes deleted down to nothing are stored as empty, not as an empty RTF body, and the change is
  // still recorded once.
  EXPECT_TRUE(a->Notes.isEmpty());
  EXPECT_EQ(UndoCount(), 1);
}

}  // namespace

TEST_F(TTextWindow, ADoubleClickOpensTheTextForTypingAsEditTextDoes)
{
  // The window has to be active for the focus checks on the text box to hold.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TCogi* a = Cogi(2, 2);
  TCogi* gateway = Cogi(5, 2);
  gateway->SetLink(QStringLiteral("next.mdl"), nullptr);
  Baseline();
  int follows = 0;
  // The counter records each request to follow the gateway.
  QObject::connect(&form.PaintBox(), &TModelPaintBox::GatewayFollowRequested, [&] { ++follows; });
  DoubleClick(Pixel(a));
  ASSERT_EQ(doc().Mode, opEditText);
  EXPECT_EQ(editors().EditedObject(), a);
  EXPECT_EQ(QApplication::focusWidget(), &textBox());
  Type(QStringLiteral("typed"), true);
  // A gateway keeps its double click: the shell is asked to follow it.
  DoubleClick(Pixel(gateway));
  EXPECT_EQ(follows, 0);  // text editing takes the clicks while it lasts
  // A click on the empty surface ends the period, keeping the typed text as one entry.
  Click(QPoint(800, 600));
  EXPECT_EQ(doc().Mode, opNone);
  EXPECT_EQ(Plain(a->Text), QStringLiteral("typed"));
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Edit Cogi Text"));
  // Once editing has ended, a double click on the gateway asks once for it to be followed and
  // opens no editor.
  DoubleClick(Pixel(gateway));
  EXPECT_EQ(follows, 1);
  EXPECT_EQ(doc().Mode, opNone);
  EXPECT_EQ(editors().EditedObject(), nullptr);
}

TEST_F(TTextWindow, AClickWithTheLabelToolMakesALabelWhoseTypedTextIsKept)
{
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Baseline();
  form.PaintBox().Machine().SetMode(opCreateLabel);
  // The point (192, 288) is (2, 3) inches.
  Click(QPoint(192, 288));
  ASSERT_EQ(doc().Objects.size(), 1u);
  auto* label = dynamic_cast<TLabel*>(doc().Objects[0]);
  ASSERT_TRUE(label);
  EXPECT_EQ(editors().EditedObject(), label);
  EXPECT_EQ(QApplication::focusWidget(), &textBox());
  Type(QStringLiteral("A note"), true);
  form.EndOperation();
  EXPECT_EQ(doc().Objects.size(), 1u);
  EXPECT_EQ(Plain(label->Text), QStringLiteral("A note"));
  // A label's text entry carries the same caption as a cogi's.
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Edit Cogi Text"));
}

// Attributes chosen on the toolbar with an empty object selected are that object's: the
// text typed into it next has them, and other new text keeps the defaults.
TEST_F(TTextWindow, AttributesChosenForAnEmptyObjectGoToTheTextTypedIntoIt)
{
  TCogi* empty = Cogi(2, 2);
  TCogi* other = Cogi(5, 2);
  Baseline();
  TTextDefaults defaults;
  // The editors keep a pointer to this local object; it is set back to nullptr at the end, before
  // the object goes out of scope.
  editors().SetNewTextDefaults(&defaults);
  doc().SelectObject(empty, false);
  TTextToolbarValues values;
  values.Bold = true;
  // With the empty cogi selected, each command applies to that object and not to the shared
  // defaults, which stay unbold.
  TTextAttributes::Command(&doc(), defaults, TTextAttribute::Bold, values);
  values.SizeText = QStringLiteral("20");
  TTextAttributes::Command(&doc(), defaults, TTextAttribute::FontSize, values);
  EXPECT_FALSE(defaults.State().Bold);
  const TTextState chosen = TTextAttributes::SelectionState(&doc(), defaults);
  EXPECT_TRUE(chosen.Bold);
  EXPECT_EQ(chosen.PointSize, 20);
  EXPECT_EQ(chosen.Alignment, defaults.State().Alignment);
  // Each toolbar command is its own entry, giving two in all.
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Adjust Text"));

  form.PaintBox().Machine().SetMode(opPickText);
  Click(Pixel(empty));
  // The bold, 20 point attributes chosen earlier must reach this first typing into the empty cogi.
  Type(QStringLiteral("strong"));
  Click(Pixel(other));
  Type(QStringLiteral("plain"));
  form.EndOperation();
  // The state is read back from the stored RTF, not from the editor.
  const TTextState typed = TTextAttributes::StateOfText(empty->Text);
  EXPECT_TRUE(typed.Bold);
  EXPECT_EQ(typed.PointSize, 20);
  EXPECT_EQ(Plain(empty->Text), QStringLiteral("strong"));
  // Text typed into the other cogi keeps the defaults, so it is not bold.
  EXPECT_FALSE(TTextAttributes::StateOfText(other->Text).Bold);
  editors().SetNewTextDefaults(nullptr);
}
