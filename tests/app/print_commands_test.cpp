/*
 * Tests the print commands with no real printer: each test installs an A4 TSystemPrinter, removes
 * it afterwards, and writes output to PDF files in a temporary folder whose page counts are read
 * back. Models take their paper from that printer, so the form is made only after it is installed.
 * Each test drives the print dialog through a callback that returns the dialog's result. Scripted
 * dialogs give the PDF file names and record the messages shown.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/modelform.h"
#include "app/printing/myprintdialog.h"
#include "app/printing/printcommands.h"
#include "app/printing/systemprinter.h"
#include "app/shelltestsupport.h"
#include "io/iotestsupport.h"
#include "io/printrecorder.h"
#include "io/undorecorder.h"

using printtest::PdfPageCount;
using shelltest::TScriptedDialogs;

namespace {

// A machine without a printer: PDF files on A4, the printer every model measures by.
class PrintCommandTest : public ::testing::Test {
 protected:
  // Installed when the fixture is built and removed in the destructor body, which runs before the
  // members go, so no form outlives the installed printer and no later test sees it.
  PrintCommandTest() : printer(QPageSize(QPageSize::A4)) { TSystemPrinter::Install(&printer); }
  ~PrintCommandTest() override { TSystemPrinter::Install(nullptr); }

  TModelForm& Form()
  {
    // Made on first use, after the constructor has installed the printer, so the new document is
    // measured by this A4 printer.
    if (!form) form = std::make_unique<TModelForm>();
    return *form;
  }
  // Runs Print... with the dialog driven by the test.
  void Print(const std::function<int(TMyPrintDialog&)>& drive)
  {
    PrintCommand(nullptr, dialogs, Form(), printer, drive);
  }
  QString PdfPath() const { return dir.filePath(QStringLiteral("out.pdf")); }
  int PdfPages() const
  {
    QFile file(PdfPath());
    // -1 means there is no file, which is not the same as a PDF of zero pages.
    return file.open(QIODevice::ReadOnly) ? PdfPageCount(file.readAll()) : -1;
  }
  QString Messages() const
  {
    // Joined with '|' so that a test can search every message at once.
    return dialogs.Texts(QStringLiteral("message")).join(QLatin1Char('|'));
  }

  QTemporaryDir dir;
  TSystemPrinter printer;
  TScriptedDialogs dialogs;
  std::unique_ptr<TModelForm> form;
};

int Ok(TMyPrintDialog& dialog)
{
  // Clicks OK and returns the dialog's result, the value Print's callback must give back.
  dialog.OkButton->click();
  return dialog.result();
}

}  // namespace

TEST(LocalePaper, LetterWhereItIsUsualAndA4Elsewhere)
{
  // The United States and French Canada get Letter; Germany and the United Kingdom get A4.
  EXPECT_EQ(LocalePaperSize(QLocale(QLocale::English, QLocale::UnitedStates)).id(),
            QPageSize::Letter);
  EXPECT_EQ(LocalePaperSize(QLocale(QLocale::French, QLocale::Canada)).id(), QPageSize::Letter);
  EXPECT_EQ(LocalePaperSize(QLocale(QLocale::German, QLocale::Germany)).id(), QPageSize::A4);
  EXPECT_EQ(LocalePaperSize(QLocale(QLocale::English, QLocale::UnitedKingdom)).id(), QPageSize::A4);
}

TEST(SystemPrinter, AMachineWithoutPrintersPrintsToPdfOnTheLocalePaper)
{
  // Runs only on a machine with no printer.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  TSystemPrinter printer;
  EXPECT_TRUE(printer.PrintsToPdf());
  EXPECT_TRUE(
      printer.Printer().pageLayout().pageSize().isEquivalentTo(LocalePaperSize(QLocale::system())));
  EXPECT_GT(printer.PageSizePixels().width(), 0);
}

TEST_F(PrintCommandTest, WithoutAPrinterModelsUseThePaperAndPrintToAPdfFile)
{
  TModelDocument& d = Form().Document();
  // A4's 8.27 x 11.69 inches less the quarter-inch edge.
  EXPECT_NEAR(d.PaperWidth, 210 / 25.4 - 0.5, 0.01);
  EXPECT_NEAR(d.PaperHeight, 297 / 25.4 - 0.5, 0.01);
  iotest::AddCogi(d, 2, 2);
  dialogs.saveNames.push_back(PdfPath());
  Print([](TMyPrintDialog& dialog) {
    dialog.WholeModelButton->setChecked(true);
    return Ok(dialog);
  });
  EXPECT_EQ(PdfPages(), 1);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Title, QStringLiteral("Print to PDF"));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
  // Nothing in the model changed, so there is nothing to save.
  EXPECT_FALSE(d.Modified);
}

TEST_F(PrintCommandTest, CloseKeepsOrientationAndMarginsAsAnUndoableChangeWithoutPrinting)
{
  TModelDocument& d = Form().Document();
  const double portraitWidth = d.ModelWidth;
  Print([](TMyPrintDialog& dialog) {
    // Cancel reads "&Cancel" until a setting changes, then "&Close", which keeps the changes as
    // one undo step.
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("&Cancel"));
    dialog.LandscapeButton->click();
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("&Close"));
    dialog.LeftSpin->setValue(1.0);
    dialog.reject();  // Escape or the close box count as Close too
    return dialog.result();
  });
  EXPECT_EQ(d.Orientation, 1);
  EXPECT_DOUBLE_EQ(d.LeftMargin, 1.0);
  EXPECT_GT(d.PaperWidth, d.PaperHeight);
  // Landscape paper is wider, so the pages measured again make the model wider.
  EXPECT_GT(d.ModelWidth, portraitWidth);  // the pages were measured again
  EXPECT_TRUE(d.Modified);
  EXPECT_EQ(TUndoRecorder::UndoCaption(d).second, QStringLiteral("Undo Print Settings"));
  EXPECT_TRUE(dialogs.fileRequests.empty());  // nothing printed
}

TEST_F(PrintCommandTest, CancelChangesNothing)
{
  TModelDocument& d = Form().Document();
  Print([](TMyPrintDialog& dialog) {
    dialog.LeftSpin->setValue(2.0);
    dialog.HeaderBox->setChecked(true);
    dialog.CancelButton->click();
    return dialog.result();
  });
  // 0.25 is the margin the model had before, so Cancel dropped the 2.0.
  EXPECT_DOUBLE_EQ(d.LeftMargin, 0.25);
  EXPECT_FALSE(d.PrintHeader);
  EXPECT_FALSE(d.Modified);
  EXPECT_FALSE(TUndoRecorder::UndoCaption(d).first);
}

TEST_F(PrintCommandTest, MarginsLeavingNoRoomAreMadeSmallerAndSaidSo)
{
  TModelDocument& d = Form().Document();
  Print([](TMyPrintDialog& dialog) {
    // 6 + 6 inches is more than the 7.77-inch A4 width, so the margins must shrink, a message must
    // name margins and the page width must stay above 0.
    dialog.LeftSpin->setValue(6.0);
    dialog.RightSpin->setValue(6.0);
    // The copies change makes the button Close, so the shrunken margins are kept and the model is
    // modified.
    dialog.CopiesSpin->setValue(2);  // a printer change: Cancel became Close
    dialog.CancelButton->click();
    return dialog.result();
  });
  EXPECT_GT(d.PageWidth, 0.0);
  EXPECT_TRUE(Messages().contains(QStringLiteral("margins"))) << Messages().toStdString();
  EXPECT_TRUE(d.Modified);
}

TEST_F(PrintCommandTest, AnEmptyModelSaysNothingToPrint)
{
  Print([](TMyPrintDialog& dialog) {
    dialog.WholeModelButton->setChecked(true);
    return Ok(dialog);
  });
  EXPECT_TRUE(Messages().contains(QStringLiteral("Nothing to print."))) << Messages().toStdString();
  EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(PrintCommandTest, AFailedJobShowsItsError)
{
  iotest::AddCogi(Form().Document(), 2, 2);
  dialogs.saveNames.push_back(dir.filePath(QStringLiteral("no/such/folder/out.pdf")));
  Print([](TMyPrintDialog& dialog) {
    dialog.WholeModelButton->setChecked(true);
    return Ok(dialog);
  });
  EXPECT_TRUE(Messages().contains(QStringLiteral("Unable to start printing.")))
      << Messages().toStdString();
}

TEST_F(PrintCommandTest, PageBoxesTakeDigitsOnlyAndAHugeRangeIsClampedAndSaidSo)
{
  dialogs.saveNames.push_back(PdfPath());
  Print([](TMyPrintDialog& dialog) {
    EXPECT_FALSE(dialog.SelectedButton->isEnabled());  // nothing selected
    EXPECT_TRUE(dialog.CurrentViewButton->isChecked());
    // The x is refused and the 0 kept; typing in a page box selects Pages.
    QTest::keyClicks(dialog.FromEdit, QStringLiteral("x0"));
    EXPECT_EQ(dialog.FromEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.PagesButton->isChecked());  // typing chose Pages
    QTest::keyClicks(dialog.ToEdit, QStringLiteral("100000000"));
    // Blank pages are printed too, so the empty model still prints its four pages. The huge To is
    // held to 4 and the message says so.
    dialog.BlankPagesBox->setChecked(true);
    return Ok(dialog);
  });
  EXPECT_EQ(PdfPages(), 4);
  EXPECT_TRUE(Messages().contains(QStringLiteral("The model has 4 pages")))
      << Messages().toStdString();
}

TEST_F(PrintCommandTest, PrintViewUsesTheCopiesLastChosenWithoutTheDialog)
{
  iotest::AddCogi(Form().Document(), 2, 2);
  dialogs.saveNames.push_back(PdfPath());
  dialogs.saveNames.push_back(PdfPath());
  Print([](TMyPrintDialog& dialog) {
    dialog.CopiesSpin->setValue(2);
    return Ok(dialog);
  });
  EXPECT_EQ(PdfPages(), 2);
  // The copies chosen in the dialog are remembered on the printer.
  EXPECT_EQ(printer.Remembered.Copies, 2);
  QFile::remove(PdfPath());
  // Print View reuses the two copies without a dialog and takes the second queued file name.
  PrintViewCommand(nullptr, dialogs, Form(), printer);
  EXPECT_EQ(PdfPages(), 2);
  EXPECT_TRUE(dialogs.saveNames.empty());  // each printout asked for its file

  // A file chosen in the printer setup is printed to without asking.
  const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
  // With an output file set on the printer, Print View asks for no file, so the save count stays
  // 2.
  printer.Printer().setOutputFileName(chosen);
  PrintViewCommand(nullptr, dialogs, Form(), printer);
  EXPECT_TRUE(QFile::exists(chosen));
  EXPECT_EQ(dialogs.Count(QStringLiteral("save")), 2);
}

// ---- The command line

TEST_F(PrintCommandTest, EmptyPageBoxesMeanFromTheFirstAndToTheLastPage)
{
  // An empty From starts at page 1 and prints all 4 pages; From 3 prints pages 3 and 4.
  for (const auto& [from, pages] : {std::pair{QString(), 4}, std::pair{QStringLiteral("3"), 2}}) {
    dialogs.Forget();
    dialogs.saveNames.push_back(PdfPath());
    // The structured binding is copied into a capture of its own, since C++17 lambdas cannot
    // capture bindings.
    Print([from = from](TMyPrintDialog& dialog) {
      dialog.PagesButton->setChecked(true);
      dialog.FromEdit->setText(from);
      dialog.BlankPagesBox->setChecked(true);
      return Ok(dialog);
    });
    EXPECT_EQ(PdfPages(), pages) << from.toStdString();
    EXPECT_EQ(Messages(), QString()) << "nothing was outside the model";
  }
}
