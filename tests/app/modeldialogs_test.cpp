// The model dialogs: Page Setup, Fill Properties, Model Details and the Magnifier, through
// their dialogs and through the entry points that apply and record what was chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/dialogs/fillpropertiesform.h"
#include "app/dialogs/magnifier.h"
#include "app/dialogs/modelsizeform.h"
#include "app/dialogs/summarydlg.h"
#include "app/modelform.h"
#include "document/modeldocument.h"
#include "interaction/modelpaintbox.h"
#include "io/undorecorder.h"
#include "model/cogi.h"
#include "platform/streams/datetimevalue.h"
#include "render/fillpainter.h"

namespace {

// Answers the next modal dialog: act on it, then OK (accept) or Cancel.
void AnswerNextDialog(std::function<void(QDialog&)> act, bool ok)
{
  // The zero-delay timer runs once the event loop turns, which first happens inside the modal
  // dialog's own loop. So this must be called before the entry point that opens the dialog, and
  // each call answers exactly one dialog. An ASSERT inside the lambda only leaves the lambda, so a
  // failed check here leaves the dialog open.
  QTimer::singleShot(0, [act, ok] {
    // qobject_cast yields null both when no modal widget is up and when the modal widget is not a
    // QDialog.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Callers that only need OK or Cancel pass an empty function, as the Fill Properties cancel
    // below does.
    if (act) act(*dialog);
    // accept makes the dialog's exec report Accepted and reject reports Rejected; the entry points
    // under test turn that into their bool results.
    if (ok)
      dialog->accept();
    else
      dialog->reject();
  });
}

// With MINDORRA_SCREENSHOTS naming a folder, the dialogs are kept there as pictures to look at.
void SaveShot(QWidget& widget, const char* name)
{
  const QByteArray dir = qgetenv("MINDORRA_SCREENSHOTS");
  // An unset or empty variable saves nothing, so ordinary runs write no files.
  if (dir.isEmpty()) return;
  // For a folder D and the name "page-setup" this writes D/page-setup.png; a failed save is
  // ignored.
  widget.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) +
                     QStringLiteral(".png"));
}

// Each test gets a fresh model form that is shown and exposed, so dialogs have a real parent
// window.
class TModelDialogs : public ::testing::Test {
 protected:
  void SetUp() override
  {
    form.resize(800, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The undo counts below are read against this baseline: the tests expect 0 after a cancel or
    // an unchanged result, and 1 after one accepted change.
    TUndoRecorder::TakeBaseline(doc());
  }
  TModelDocument& doc() { return form.Document(); }
  // The cast to int lets the count compare with plain int literals in EXPECT_EQ.
  int UndoCount() { return static_cast<int>(doc().UndoList.size()); }
  TCogi* SelectedCogi()
  {
    // The cogi is placed at (2, 2), recalculated against the document's objects and selected, so
    // Fill Properties edits it rather than the document defaults.
    auto* cogi = static_cast<TCogi*>(doc().CreateObject(okCogi));
    cogi->X = 2;
    cogi->Y = 2;
    cogi->Recalculate(&doc().Objects, true);
    cogi->Selected = true;
    return cogi;
  }

  TModelForm form;
};

TEST_F(TModelDialogs, PageSetupOnThreeByTwoShowsCustomAndKeepsIt)
{
  // 3 by 2 is not one of the preset choices, so the dialog must open on choice 7 with both boxes
  // filled in and editable.
  doc().SetModelSize(3, 2);
  AnswerNextDialog(
      [](QDialog& d) {
        auto& size = static_cast<TModelSizeForm&>(d);
        EXPECT_EQ(size.Choice(), 7);
        EXPECT_EQ(size.AcrossBox().text(), QStringLiteral("3"));
        EXPECT_EQ(size.DownBox().text(), QStringLiteral("2"));
        EXPECT_TRUE(size.AcrossBox().isEnabled());
        SaveShot(d, "page-setup");
      },
      true);
  ASSERT_TRUE(RunPageSetup(&form, form));
  EXPECT_EQ(doc().PagesAcross, 3);
  EXPECT_EQ(doc().PagesDown, 2);
  ASSERT_EQ(UndoCount(), 1);
  // The undo entry is recorded under this caption by RunPageSetup.
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Set Model Size"));
}

TEST_F(TModelDialogs, PageSetupKeepsOneByTwoInsteadOfTurningItIntoTwoByOne)
{
  TModelSizeForm dialog;
  // SetValues takes across, down and orientation. 1 by 2 stays a custom 1 by 2 rather than being
  // matched to the 2-by-1 preset.
  dialog.SetValues(1, 2, 0);
  EXPECT_EQ(dialog.Choice(), 7);
  EXPECT_EQ(dialog.Across(), 1);
  EXPECT_EQ(dialog.Down(), 2);
  // 2 by 1 with orientation 1 matches preset 1, which disables the custom boxes and keeps the
  // orientation.
  dialog.SetValues(2, 1, 1);
  EXPECT_EQ(dialog.Choice(), 1);
  EXPECT_FALSE(dialog.AcrossBox().isEnabled());
  EXPECT_EQ(dialog.Orientation(), 1);
  dialog.SetValues(6, 6, 0);
  EXPECT_EQ(dialog.Choice(), 6);
}

// Across() and Down() parse the boxes and clamp to 1..50: zero, negatives, letters and empty text
// give 1, anything above 50 gives 50, and surrounding spaces are accepted, so " 7 " gives 7.
TEST_F(TModelDialogs, PageSetupCustomCountsAreClampedToTheSettingsRange)
{
  TModelSizeForm dialog;
  dialog.Choose(7);
  const std::pair<const char*, int> cases[] = {{"0", 1}, {"-4", 1},  {"100000", 50}, {"abc", 1},
                                               {"", 1},  {"50", 50}, {" 7 ", 7}};
  for (const auto& [typed, expected] : cases) {
    dialog.AcrossBox().setText(QString::fromLatin1(typed));
    dialog.DownBox().setText(QString::fromLatin1(typed));
    // Streaming the typed text into the assertion names the failing case in the output.
    EXPECT_EQ(dialog.Across(), expected) << typed;
    EXPECT_EQ(dialog.Down(), expected) << typed;
  }
  // Through the command: a huge count cannot make a huge model.
  AnswerNextDialog(
      [](QDialog& d) {
        auto& size = static_cast<TModelSizeForm&>(d);
        size.Choose(7);
        // 99999 across and 0 down reach the document as 50 and 1.
        size.AcrossBox().setText(QStringLiteral("99999"));
        size.DownBox().setText(QStringLiteral("0"));
      },
      true);
  ASSERT_TRUE(RunPageSetup(&form, form));
  EXPECT_EQ(doc().PagesAcross, 50);
  EXPECT_EQ(doc().PagesDown, 1);
}

TEST_F(TModelDialogs, PageSetupCancelledChangesNothing)
{
  doc().SetModelSize(2, 2);
  // The choice is changed and then cancelled, so RunPageSetup returns false and the 2-by-2 size
  // and empty undo list stay.
  AnswerNextDialog([](QDialog& d) { static_cast<TModelSizeForm&>(d).Choose(0); }, false);
  EXPECT_FALSE(RunPageSetup(&form, form));
  EXPECT_EQ(doc().PagesAcross, 2);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TModelDialogs, FillPropertiesOpensOnThePatternPageOfPatternSeventeen)
{
  TCogi* cogi = SelectedCogi();
  cogi->FillStyle = TFillPainter::Pattern;
  cogi->PatternIndex = 17;
  cogi->GradientIndex = 3;
  AnswerNextDialog(
      [](QDialog& d) {
        auto& fill = static_cast<TFillPropertiesForm&>(d);
        // A pattern-filled cogi opens on the Pattern tab with its own pattern, 17, current.
        EXPECT_EQ(fill.Pages().tabText(fill.Pages().currentIndex()), QStringLiteral("Pattern"));
        EXPECT_EQ(fill.PatternGrid().Current(), 17);
        SaveShot(d, "fill-properties-pattern");
        // Cell (3, 2) is pattern 3 + 7 * 2.
        QTest::mouseClick(&fill.PatternGrid(), Qt::LeftButton, {},
                          fill.PatternGrid().CellRect(3 + 7 * 2).center());
      },
      true);
  ASSERT_TRUE(RunFillProperties(&form, doc()));
  EXPECT_EQ(cogi->FillStyle, TFillPainter::Pattern);
  EXPECT_EQ(cogi->PatternIndex, 17);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Fill Properties"));
}

TEST_F(TModelDialogs, FillPropertiesOkOnTheGradientPageGivesAGradient)
{
  TCogi* cogi = SelectedCogi();
  cogi->FillStyle = TFillPainter::Pattern;
  cogi->PatternIndex = 5;
  AnswerNextDialog(
      [](QDialog& d) {
        auto& fill = static_cast<TFillPropertiesForm&>(d);
        // Pattern 9 is clicked and then left for the Gradient tab, so the style comes from the tab
        // that is current at OK: Gradient 11.
        QTest::mouseClick(&fill.PatternGrid(), Qt::LeftButton, {},
                          fill.PatternGrid().CellRect(9).center());
        // Tab 0 is Gradient and tab 1 is Pattern.
        fill.Pages().setCurrentIndex(0);
        QTest::mouseClick(&fill.GradientGrid(), Qt::LeftButton, {},
                          fill.GradientGrid().CellRect(11).center());
      },
      true);
  ASSERT_TRUE(RunFillProperties(&form, doc()));
  EXPECT_EQ(cogi->FillStyle, TFillPainter::Gradient);
  EXPECT_EQ(cogi->GradientIndex, 11);
}

TEST_F(TModelDialogs, FillPropertiesWithNothingSelectedSetsTheDefaults)
{
  // With nothing selected the dialog edits the document's defaults for new objects.
  doc().FillStyle = TFillPainter::Solid;
  AnswerNextDialog(
      [](QDialog& d) {
        auto& fill = static_cast<TFillPropertiesForm&>(d);
        EXPECT_EQ(fill.Pages().currentIndex(), 0);  // solid opens on Gradient
        SaveShot(d, "fill-properties-gradient");
        // Switching to Pattern and clicking cell 48 makes the defaults Pattern 48.
        fill.Pages().setCurrentIndex(1);
        QTest::mouseClick(&fill.PatternGrid(), Qt::LeftButton, {},
                          fill.PatternGrid().CellRect(48).center());
      },
      true);
  ASSERT_TRUE(RunFillProperties(&form, doc()));
  EXPECT_EQ(doc().FillStyle, TFillPainter::Pattern);
  EXPECT_EQ(doc().PatternIndex, 48);
  // A cancelled second run returns false and leaves the defaults as set.
  AnswerNextDialog({}, false);
  EXPECT_FALSE(RunFillProperties(&form, doc()));
  // The attributes new objects get are no part of the model: nothing to undo or to save.
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_FALSE(doc().Modified);
}

TEST_F(TModelDialogs, ModelDetailsRecordsKeywordsOnlyWhenTheyChanged)
{
  doc().CreatedBy = QStringLiteral("ann");
  doc().CreatedTime = TDateTimeValue::FromDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
  doc().SavedBy.clear();
  doc().Keywords = QStringLiteral("one");
  AnswerNextDialog(
      [](QDialog& d) {
        auto& details = static_cast<TSummaryDlg&>(d);
        // The created line starts with "By " and the creator, followed by " on " and the time. An
        // empty SavedBy reads "Not yet saved" and hides the saved row.
        EXPECT_TRUE(details.CreatedText().startsWith(QStringLiteral("By ann on ")));
        EXPECT_EQ(details.SavedText(), QStringLiteral("Not yet saved"));
        EXPECT_FALSE(details.SavedShown());
        SaveShot(d, "model-details");
      },
      true);
  // The dialog was accepted, yet the result is false and nothing is recorded, because the keywords
  // did not change. The result means "changed", not "accepted".
  EXPECT_FALSE(RunModelDetails(&form, doc()));
  EXPECT_EQ(UndoCount(), 0);
  AnswerNextDialog([](QDialog& d) { static_cast<TSummaryDlg&>(d).KeywordsBox().setText("two"); },
                   false);
  // Typed keywords are dropped on Cancel.
  EXPECT_FALSE(RunModelDetails(&form, doc()));
  EXPECT_EQ(doc().Keywords, QStringLiteral("one"));
  AnswerNextDialog([](QDialog& d) { static_cast<TSummaryDlg&>(d).KeywordsBox().setText("two"); },
                   true);
  EXPECT_TRUE(RunModelDetails(&form, doc()));
  EXPECT_EQ(doc().Keywords, QStringLiteral("two"));
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(doc().UndoList.back().Caption, QStringLiteral("Keywords Changed"));
}

TEST_F(TModelDialogs, MagnifierScaleStaysWithinItsRangeAndFollowsThePointer)
{
  TMagnifier magnifier;
  EXPECT_EQ(magnifier.Scale(), 100);
  // The scale stays within 100..300: Decrease at 100 stays 100, and Increase from 298 stops at
  // 300.
  magnifier.Decrease();
  EXPECT_EQ(magnifier.Scale(), 100);
  magnifier.SetScale(298);
  magnifier.Increase();
  EXPECT_EQ(magnifier.Scale(), 300);
  EXPECT_EQ(magnifier.ScaleCaption(), QStringLiteral("300 %"));
  // Values below the range are raised to 100.
  magnifier.SetScale(-5);
  EXPECT_EQ(magnifier.Scale(), 100);

  auto* cogi = static_cast<TCogi*>(doc().CreateObject(okCogi));
  cogi->X = 10;
  cogi->Y = 10;
  // 0x0000FF renders as pure red at the check below, so the low byte of FaceColor holds the red
  // component.
  cogi->FaceColor = 0x0000FF;
  cogi->FillStyle = TFillPainter::Solid;
  cogi->Recalculate(&doc().Objects, true);
  magnifier.SetModel(&form);
  // The paint box's signal moves the magnifier's centre. At (1, 1) the cogi at (10, 10) lies
  // outside the rendered view, so nothing is drawn.
  Q_EMIT form.PaintBox().MagnifierPointChanged(1, 1);
  EXPECT_EQ(magnifier.Centre().X, 1);
  magnifier.Render(QSize(200, 160));
  EXPECT_EQ(magnifier.DrawnCount(), 0);  // the hexagon is far away
  Q_EMIT form.PaintBox().MagnifierPointChanged(10, 10);
  const QImage picture = magnifier.Render(QSize(200, 160));
  EXPECT_EQ(magnifier.DrawnCount(), 1);
  // Centred on (10, 10), the cogi covers the image centre: (100, 80) of a 200 by 160 picture.
  EXPECT_EQ(picture.pixelColor(100, 80), QColor(255, 0, 0));
  magnifier.resize(240, 200);
  magnifier.show();
  SaveShot(magnifier, "magnifier");
  // Without a model, Render draws no objects.
  magnifier.SetModel(nullptr);
  magnifier.Render(QSize(20, 20));
  EXPECT_EQ(magnifier.DrawnCount(), 0);
}

}  // namespace
