/*
 * Tests TPrintJob, which turns a model document and a set of print options into an ordered list of
 * sheets and then draws them on a surface. Plan() only computes the sheets, Notices() and Error();
 * Run(surface) also fills Sheets(), as PagesOf after Run shows, and then draws onto the surface.
 * TRecordingSurface records each sheet's text and drawn area, and TPagedSurface drives a real
 * QPdfWriter. The helpers place cogis on chosen pages of the default 2 x 2 model, and TProgressLog
 * records the progress calls the document's observer receives.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>

#include "document/documentobserver.h"
#include "io/iotestsupport.h"
#include "io/printrecorder.h"
#include "io/publishing/printjob.h"
#include "platform/measurecanvas.h"
#include "platform/streams/streamerror.h"

using iotest::AddCogi;
using printtest::PdfPageCount;
using printtest::TRecordingSurface;

namespace {

// A 2 x 2 model on the default 8 x 10.5 inch printable page: pages of 7.5 x 10.25 inches.
// Where the pages' centres are.
TModelPoint PageCentre(int page)
{
  // Pages are numbered from 1 across each row, then down. For page 3: (3 - 1) % 2 = 0 gives x =
  // 3.75, and (3 - 1) / 2 = 1 gives y = 10.25 + 5.0 = 15.25, which is inside the second row.
  return {(page - 1) % 2 * 7.5 + 3.75, (page - 1) / 2 * 10.25 + 5.0};
}

void AddOnPage(TModelDocument& d, int page, const QString& text = QString())
{
  // One cogi on a page is enough to make PageIsBlank false for that page, so the page is kept when
  // blank pages are skipped.
  AddCogi(d, PageCentre(page).X, PageCentre(page).Y, 7, text);
}

// From may be greater than to, as the first test relies on. The blank flag decides whether pages
// with no objects still get a sheet.
TPrintOptions PagesOptions(int from, int to, bool blank)
{
  TPrintOptions o;
  o.Range = TPrintRange::Pages;
  o.Pages = TPageList::Range(from, to);
  o.IncludeBlankPages = blank;
  return o;
}

// Returns the model page of each planned sheet in print order, so tests can check ordering,
// skipping and clamping.
std::vector<int> PagesOf(const TPrintJob& job)
{
  std::vector<int> pages;
  for (const TPrintSheet& s : job.Sheets())
    pages.push_back(s.Page);
  return pages;
}

// Ignores the drawing callbacks and keeps only the progress captions and a count of EndProgress
// calls, so a test can check that progress is closed even when Run throws.
class TProgressLog : public IDocumentObserver {
 public:
  void Repaint() override {}
  void UpdateControls() override {}
  void SyncTextToolbar() override {}
  void Beep() override {}
  void ShowProgress(int, const QString& caption) override { Captions << caption; }
  void EndProgress() override { ++Ended; }
  QStringList Captions;
  int Ended = 0;
};

}  // namespace

// The range 3..1 is swapped to 1..3. With reverse order off, the sheets come out 1, 2, 3, and each
// header carries its position among the three.
TEST(PrintJobPages, ARangeGivenBackwardsPrintsItForwardsWithHeaderNumbers)
{
  TModelDocument d;
  d.ReversePrintOrder = false;
  d.PrintHeader = true;
  TPrintJob job(d, PagesOptions(3, 1, true));
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  EXPECT_EQ(PagesOf(job), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(surface.Sheets.size(), 3u);
  // When the expected header is missing, the failure message prints all of that sheet's text
  // joined by bars.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(
        surface.Sheets[static_cast<std::size_t>(i)].Find(QStringLiteral("Page %1 of 3").arg(i + 1)))
        << surface.Sheets[static_cast<std::size_t>(i)]
               .AllText()
               .join(QLatin1Char('|'))
               .toStdString();
  // Finished counts how often the surface is told the job ended: once per Run.
  EXPECT_EQ(surface.Finished, 1);
}

// Only page 4 has an object. Skipping blanks leaves one sheet, and its header reads "Page 1 of 1",
// because numbering counts the printed sheets and not the model pages.
TEST(PrintJobPages, BlankPagesAreSkippedAndTheRestNumberedAmongThemselves)
{
  TModelDocument d;
  d.PrintHeader = true;
  AddOnPage(d, 4);
  TPrintJob skipping(d, PagesOptions(1, 4, false));
  TRecordingSurface surface;
  ASSERT_TRUE(skipping.Run(surface));
  EXPECT_EQ(PagesOf(skipping), (std::vector<int>{4}));
  ASSERT_EQ(surface.Sheets.size(), 1u);
  EXPECT_TRUE(surface.Sheets[0].Find(QStringLiteral("Page 1 of 1")));

  // Plan alone is enough to see the sheet count; nothing is drawn here.
  TPrintJob keeping(d, PagesOptions(1, 4, true));
  ASSERT_TRUE(keeping.Plan());
  EXPECT_EQ(keeping.Sheets().size(), 4u);

  EXPECT_TRUE(TPrintJob::PageIsBlank(d, 1));
  EXPECT_FALSE(TPrintJob::PageIsBlank(d, 4));
}

// Reversing changes only the order of the sheets. The sheet for page 3 comes first but still says
// "Page 3 of 3".
TEST(PrintJobPages, ReverseOrderKeepsEachPagesOwnNumber)
{
  TModelDocument d;
  d.ReversePrintOrder = true;
  d.PrintHeader = true;
  TPrintJob job(d, PagesOptions(1, 3, true));
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  EXPECT_EQ(PagesOf(job), (std::vector<int>{3, 2, 1}));
  ASSERT_EQ(surface.Sheets.size(), 3u);
  EXPECT_TRUE(surface.Sheets[0].Find(QStringLiteral("Page 3 of 3")));
  EXPECT_TRUE(surface.Sheets[2].Find(QStringLiteral("Page 1 of 3")));
}

TEST(PrintJobPages, RangesBeyondTheModelAreClampedAndSaidSo)
{
  // The default document is 2 x 2, which gives 4 pages. A range up to 100000000 is cut to those 4
  // pages, with one notice that names the count.
  TModelDocument d;  // 4 pages
  TPrintJob huge(d, PagesOptions(1, 100000000, true));
  ASSERT_TRUE(huge.Plan());
  EXPECT_EQ(huge.Sheets().size(), 4u);
  ASSERT_EQ(huge.Notices().size(), 1);
  EXPECT_TRUE(huge.Notices()[0].contains(QStringLiteral("4 pages")));

  // A range that starts at 0 is raised to start at 1, giving pages 1..2, and that adjustment also
  // produces a notice.
  TPrintJob zero(d, PagesOptions(0, 2, true));
  ASSERT_TRUE(zero.Plan());
  EXPECT_EQ(zero.Sheets().size(), 2u);
  EXPECT_EQ(zero.Notices().size(), 1);

  // A damaged file's absurd page grid is no larger than the largest model the program makes,
  // and pages past it are said.
  d.SetModelSize(100000, 100000);
  // The 100000 x 100000 page grid is capped so that planning yields 2500 sheets rather than the
  // full grid, and the notice states that capped count.
  TPrintJob absurd(d, PagesOptions(1, 100000000, true));
  ASSERT_TRUE(absurd.Plan());
  EXPECT_EQ(absurd.Sheets().size(), 2500u);
  ASSERT_EQ(absurd.Notices().size(), 1);
  EXPECT_TRUE(absurd.Notices()[0].contains(QStringLiteral("2500 pages")));
  // The 2 x 2 size is restored so that the remaining plans see 4 pages again.
  d.SetModelSize(2, 2);

  // A range with no page of the model prints nothing and says where the model ends.
  TPrintJob outside(d, PagesOptions(30, 40, true));
  // When no requested page exists, Plan fails instead of clamping, and Error names both the range
  // and the model's page count.
  EXPECT_FALSE(outside.Plan());
  EXPECT_EQ(outside.Error(), QStringLiteral("Pages 30 to 40 lie outside the model's 4 pages."));

  TPrintJob inside(d, PagesOptions(2, 3, true));
  ASSERT_TRUE(inside.Plan());
  EXPECT_TRUE(inside.Notices().isEmpty());
}

// Without DeviceCopies, the job repeats itself once per copy: 3 runs of 2 pages give 6 sheets.
// With DeviceCopies, the surface receives each page once.
TEST(PrintJobCopies, ADeviceThatCannotCopyGetsTheJobOncePerCopy)
{
  TModelDocument d;
  d.ReversePrintOrder = false;
  TPrintOptions o = PagesOptions(1, 2, true);
  o.Copies = 3;
  TPrintJob job(d, o);
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  EXPECT_EQ(job.Runs(), 3);
  EXPECT_EQ(surface.Sheets.size(), 6u);

  o.DeviceCopies = true;
  TPrintJob once(d, o);
  TRecordingSurface copier;
  ASSERT_TRUE(once.Run(copier));
  EXPECT_EQ(copier.Sheets.size(), 2u);

  o.DeviceCopies = false;
  o.Copies = 1000000;  // more than any printer is asked for
  TPrintJob bounded(d, o);
  ASSERT_TRUE(bounded.Plan());
  // A request of 1000000 copies is cut down to kMaxCopies runs.
  EXPECT_EQ(bounded.Runs(), TPrintOptions::kMaxCopies);
}

// The cogi's screen box at origin 0 and zoom 100, divided by kModelPixelsPerInch, gives its width
// in inches. The printed width must equal that width times the surface dpi, within 3 pixels, so a
// small model is not scaled up.
TEST(PrintJobWhole, ASmallModelIsPrintedAtItsOwnSizeNotEnlarged)
{
  TModelDocument d;
  TCogi* cogi = AddCogi(d, 3, 3);
  TMeasureCanvas measure;
  const TPixelRect box = cogi->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
  const double inches = box.Width() / kModelPixelsPerInch;
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  TPrintJob job(d, o);
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  ASSERT_EQ(surface.Sheets.size(), 1u);
  EXPECT_NEAR(surface.Sheets[0].Drawn.width(), inches * TRecordingSurface::kDpi, 3.0);
  // Centred on the page area (between the margins).
  EXPECT_NEAR(surface.Sheets[0].Drawn.center().x(), (0.25 + 7.5 / 2) * TRecordingSurface::kDpi,
              3.0);
}

// Cogis at (1, 1) and (14, 19) span more than the 10.25-inch page height. The drawing is shrunk
// until its height lies between 10 inches and 10.25 inches plus one pixel.
TEST(PrintJobWhole, ABigModelIsShrunkToThePage)
{
  TModelDocument d;
  AddCogi(d, 1, 1);
  AddCogi(d, 14, 19);
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  TPrintJob job(d, o);
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  const QRectF drawn = surface.Sheets[0].Drawn;
  EXPECT_LE(drawn.height(), 10.25 * TRecordingSurface::kDpi + 1);
  EXPECT_GT(drawn.height(), 10.0 * TRecordingSurface::kDpi);  // fills the page's height
}

// Each of three cases fails with the same "Nothing to print." error: an empty model, an all-blank
// page range when blanks are skipped, and a selection range when nothing is selected. The empty
// model also leaves the surface without any sheet.
TEST(PrintJobWhole, AnEmptyModelSaysNothingToPrint)
{
  TModelDocument d;
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  TPrintJob job(d, o);
  TRecordingSurface surface;
  EXPECT_FALSE(job.Run(surface));
  EXPECT_EQ(job.Error(), QStringLiteral("Nothing to print."));
  EXPECT_TRUE(surface.Sheets.empty());

  TPrintJob allBlank(d, PagesOptions(1, 4, false));
  EXPECT_FALSE(allBlank.Plan());
  EXPECT_EQ(allBlank.Error(), QStringLiteral("Nothing to print."));

  o.Range = TPrintRange::Selected;
  AddCogi(d, 2, 2);  // not selected
  TPrintJob selected(d, o);
  EXPECT_FALSE(selected.Plan());
  EXPECT_EQ(selected.Error(), QStringLiteral("Nothing to print."));
}

// For the whole model with FitToOnePage off, the job prints page by page. Only the non-blank pages
// 2 and 3 are printed, and the caption switches to the pages wording.
TEST(PrintJobWhole, NotFittedPrintsEveryPageThatIsNotBlank)
{
  TModelDocument d;
  d.ReversePrintOrder = false;
  AddOnPage(d, 2);
  AddOnPage(d, 3);
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  o.FitToOnePage = false;
  TPrintJob job(d, o);
  ASSERT_TRUE(job.Plan());
  EXPECT_EQ(PagesOf(job), (std::vector<int>{2, 3}));
  EXPECT_EQ(job.Caption(), QStringLiteral("Printing Pages..."));
}

// Default options print the current view. At origin 0 and zoom 100, a 480-pixel client area covers
// 5 inches, so the cogi at (2, 2) is inside the view and the one at (14, 19) is not. The selection
// range then prints only the selected far cogi.
TEST(PrintJobContent, OnlyTheSelectionOrTheViewIsDrawn)
{
  TModelDocument d;
  AddCogi(d, 2, 2, 7, QStringLiteral("Inside"));
  TCogi* far = AddCogi(d, 14, 19, 7, QStringLiteral("Outside"));
  d.ViewOrigin = {0, 0};
  d.Zoom = 100;
  d.ClientSize = QSize(480, 480);  // five inches square at 96 pixels per inch
  TPrintOptions o;
  TPrintJob view(d, o);
  TRecordingSurface viewSheets;
  ASSERT_TRUE(view.Run(viewSheets));
  const QString viewText = viewSheets.Sheets[0].AllText().join(QString());
  EXPECT_TRUE(viewText.contains(QStringLiteral("Inside"))) << viewText.toStdString();
  EXPECT_FALSE(viewText.contains(QStringLiteral("Outside")));

  d.SelectObject(far, false);
  o.Range = TPrintRange::Selected;
  TPrintJob selected(d, o);
  TRecordingSurface selectedSheets;
  ASSERT_TRUE(selected.Run(selectedSheets));
  const QString selectedText = selectedSheets.Sheets[0].AllText().join(QString());
  EXPECT_TRUE(selectedText.contains(QStringLiteral("Outside")));
  EXPECT_FALSE(selectedText.contains(QStringLiteral("Inside")));
}

TEST(PrintJobContent, WithoutAWindowTheMainViewIsTheViewPrinted)
{
  TModelDocument d;
  AddCogi(d, 2, 2, 7, QStringLiteral("Near"));
  AddCogi(d, 14, 19, 7, QStringLiteral("Far"));
  // ViewMainView fails until both corners of a main view are set. Corners given in either order
  // describe the same rectangle: here x runs from 12 to 16 and y from 17 to 21.
  EXPECT_FALSE(TPrintJob::ViewMainView(d));  // none set
  d.MainViewTopLeft = {16, 21};
  d.MainViewBottomRight = {12, 17};  // corners either way round
  ASSERT_TRUE(TPrintJob::ViewMainView(d));
  // A default TPrintOptions prints the view, which is now the main view. That view's 4-inch width
  // is scaled to the 7.5-inch page width.
  TPrintJob job(d, TPrintOptions{});
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  const QString text = surface.Sheets[0].AllText().join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("Far"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Near")));
  // A four-inch view on a 7.5-inch-wide page is enlarged to fill it.
  EXPECT_NEAR(surface.Sheets[0].Drawn.width(), 7.5 * TRecordingSurface::kDpi, 2.0);
}

TEST(PrintJobContent, HeaderAndFooterSitInTheirBands)
{
  TModelDocument d;
  d.FileName = QStringLiteral("/somewhere/Ideas.mdl");
  d.PrintHeader = true;
  d.PrintFooter = true;
  d.FooterComments = QStringLiteral("Draft for Monday");
  // UpdatePage recomputes PageHeight. The band checks below place eighth-inch margins at top and
  // bottom plus a quarter-inch band for each of header and footer: 10.5 - 0.25 - 0.5 = 9.75.
  TPrintJob::UpdatePage(d);
  EXPECT_DOUBLE_EQ(d.PageHeight, 10.5 - 0.25 - 0.5);
  AddCogi(d, 2, 2);
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  TPrintJob job(d, o);
  TRecordingSurface surface;
  ASSERT_TRUE(job.Run(surface));
  const auto& sheet = surface.Sheets[0];
  const double dpi = TRecordingSurface::kDpi;
  // The title is looked up as "Ideas", the file name without its folder and its .mdl extension.
  const printtest::TRecordedText* title = sheet.Find(QStringLiteral("Ideas"));
  const printtest::TRecordedText* footer = sheet.Find(QStringLiteral("Draft for Monday"));
  const printtest::TRecordedText* number = sheet.Find(QStringLiteral("Page 1 of 1"));
  ASSERT_TRUE(title && footer && number) << sheet.AllText().join(QLatin1Char('|')).toStdString();
  // The header band: from the top margin, a quarter inch high (text baselines lie inside).
  EXPECT_GT(title->At.y(), 0.125 * dpi);
  EXPECT_LT(title->At.y(), 0.375 * dpi + 1);
  // The page number right-aligned, the title centred.
  EXPECT_GT(number->At.x(), title->At.x());
  // A title past 2 inches shows it is centred on the sheet. The page number lying further right
  // shows it is right-aligned.
  EXPECT_GT(title->At.x(), 2 * dpi);
  // The footer band ends at the bottom margin.
  EXPECT_GT(footer->At.y(), (10.5 - 0.125 - 0.25) * dpi);
  EXPECT_LT(footer->At.y(), (10.5 - 0.125) * dpi + 1);
}

TEST(PrintJobMargins, MarginsThatLeaveNoPageAreMadeSmaller)
{
  TModelDocument d;  // paper 8 x 10.5
  // The default margins already leave a page, so ClampMargins reports no change.
  EXPECT_FALSE(TPrintJob::ClampMargins(d));
  d.LeftMargin = 6;
  d.RightMargin = 6;
  d.TopMargin = -1;
  d.BottomMargin = std::nan("");
  d.PrintHeader = true;
  // The left and right margins of 6 inches each exceed the 8-inch paper, the top margin is
  // negative and the bottom margin is NaN, so ClampMargins reports a change. Afterwards the left
  // and right margins are equal, the page width is kMinPageInches, the top and bottom are 0, and
  // the page height stays positive even with a header.
  EXPECT_TRUE(TPrintJob::ClampMargins(d));
  TPrintJob::UpdatePage(d);
  EXPECT_NEAR(d.PageWidth, TPrintJob::kMinPageInches, 1e-9);
  EXPECT_DOUBLE_EQ(d.LeftMargin, d.RightMargin);
  EXPECT_EQ(d.TopMargin, 0.0);
  EXPECT_EQ(d.BottomMargin, 0.0);
  EXPECT_GT(d.PageHeight, 0.0);
  EXPECT_GT(d.ModelWidth, 0.0);
}

TEST(PrintJobPdf, EveryPlannedSheetIsAPdfPage)
{
  TModelDocument d;
  d.ReversePrintOrder = true;
  AddOnPage(d, 1, QStringLiteral("One"));
  AddOnPage(d, 3, QStringLiteral("Three"));
  // Pages 1 and 3 are not blank, so 2 sheets times 3 copies without device copying gives 6 PDF
  // pages.
  TPrintOptions o = PagesOptions(1, 4, false);
  o.Copies = 3;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // PreparePdfWriter sizes the writer's sheet so that its printable part, in inches, equals the
    // model's paper.
    TPrintJob::PreparePdfWriter(writer, d);
    TPagedSurface surface(writer);
    TPrintJob job(d, o);
    ASSERT_TRUE(job.Run(surface));
    // The sheet is Letter with the quarter-inch edge: its printable part is the model's paper.
    EXPECT_NEAR(surface.SheetPixels().width() / surface.DpiX(), d.PaperWidth, 0.01);
    EXPECT_NEAR(surface.SheetPixels().height() / surface.DpiY(), d.PaperHeight, 0.01);
  }
  EXPECT_EQ(PdfPageCount(bytes), 6);
}

TEST(PrintJobPdf, AFailingDeviceThrowsAndEndsTheProgressDisplay)
{
  QTemporaryDir dir;
  TModelDocument d;
  TProgressLog log;
  d.SetObserver(&log);
  AddCogi(d, 2, 2);
  // The output path lies in a folder that does not exist, so the device fails while printing.
  QPdfWriter writer(dir.filePath(QStringLiteral("missing/folder/out.pdf")));
  TPagedSurface surface(writer);
  TPrintOptions o;
  o.Range = TPrintRange::WholeModel;
  TPrintJob job(d, o);
  // Run lets EStreamError escape, yet the observer's progress is still ended exactly once, after
  // it was shown with the whole-model caption.
  EXPECT_THROW(job.Run(surface), EStreamError);
  EXPECT_EQ(log.Ended, 1);
  EXPECT_EQ(log.Captions.value(0), QStringLiteral("Printing Whole Model..."));
}

TEST(PageList, ReadsListsAsTypedAndSaysWhatLiesOutsideTheModel)
{
  // Spaces are allowed around items, and 5-3 is swapped to 3..5. Within(10) returns the pages
  // sorted and without repeats. Text keeps the typed order but writes each range as "pages a to
  // b".
  const std::optional<TPageList> list = TPageList::Parse(QStringLiteral(" 5-3, 1 ,4"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Within(10), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(list->Text(), QStringLiteral("pages 3 to 5, 1, 4"));
  EXPECT_TRUE(list->Contains(4));
  EXPECT_FALSE(list->Contains(2));
  // The parser rejects empty input, 0, words, open-ended ranges, doubled commas, decimals, a range
  // down to 0, a number too large to parse, and digits outside ASCII.
  for (const char* bad : {"", "0", "two", "1-", "-3", "1,,2", "1.5", "3-0", "1234567890", "\u0663"})
    EXPECT_FALSE(TPageList::Parse(QString::fromUtf8(bad))) << bad;

  EXPECT_EQ(list->Check(10).Error, QString());
  EXPECT_EQ(list->Check(10).Notice, QString());
  // Checking against 4 pages leaves page 5 out, which gives a Notice rather than an Error. An
  // Error appears only when no listed page exists, with a singular wording for a single page.
  EXPECT_EQ(list->Check(4).Notice,
            QStringLiteral("The model has 4 pages; pages outside them are left out."));
  EXPECT_EQ(TPageList::Range(30, 40).Check(28).Error,
            QStringLiteral("Pages 30 to 40 lie outside the model's 28 pages."));
  EXPECT_EQ(TPageList::Range(9, 9).Check(4).Error,
            QStringLiteral("Page 9 lies outside the model's 4 pages."));
  // A range far larger than any model costs only the model's pages.
  EXPECT_EQ(TPageList::Range(1, 999999999).Within(3), (std::vector<int>{1, 2, 3}));
}
