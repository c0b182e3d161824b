// `mindorra print` through the real program: the print jobs written as PDF, with the options a
// script needs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/verbtestsupport.h"
#include "io/printrecorder.h"

using printtest::PdfPageCount;
using verbtest::Mindorra;
using verbtest::Read;
using verbtest::TRun;

namespace {

// Runs the program with the print verb put before the given arguments.
TRun RunPrint(const QStringList& args, const verbtest::TOptions& options = {})
{
  return Mindorra(QStringList{QStringLiteral("print")} + args, options);
}

// The page count of a PDF file, or -1 if it cannot be opened, so a missing output differs from an
// empty one.
int PagesIn(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? PdfPageCount(file.readAll()) : -1;
}

}  // namespace

// The only object is on page 4 of 4, so the page counts show which pages were printed and whether
// blank ones were kept.
TEST(Print, PrintsTheJobsToPdf)
{
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("pages.mdl"));
  {
    TModelDocument d;
    iotest::AddCogi(d, 11, 15);  // on page 4 of 4 only
    TModelFile::SaveModelFile(d, model);
  }
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  // Removes the old output first, so each count comes from this run's PDF.
  const auto pages = [&](const QStringList& options) {
    QFile::remove(out);
    const TRun run = RunPrint(QStringList{model, out} + options);
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    return PagesIn(out);
  };
  EXPECT_EQ(pages({}), 1);  // the whole model on one sheet
  // 3-1 is read as pages 1 to 3, and --blank-pages keeps all three although none holds anything.
  EXPECT_EQ(
      pages({QStringLiteral("--pages"), QStringLiteral("3-1"), QStringLiteral("--blank-pages")}),
      3);
  EXPECT_EQ(pages({QStringLiteral("--pages"), QStringLiteral("1-4")}), 1);  // blanks skipped
  // Four pages, with --blank-pages keeping the three empty ones, times three copies make 12.
  EXPECT_EQ(
      pages({QStringLiteral("--whole"), QStringLiteral("--no-fit"), QStringLiteral("--blank-pages"),
             QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--header"),
             QStringLiteral("--frames"), QStringLiteral("--comments"), QStringLiteral("draft")}),
      12);
  EXPECT_EQ(pages({QStringLiteral("--view")}), 1);

  QFile::remove(out);
  // An end page of 100000000 is cut to the model's 4 pages with a notice, not an error.
  const TRun clamped = RunPrint({model, out, QStringLiteral("--pages"),
                                 QStringLiteral("1-100000000"), QStringLiteral("--blank-pages")});
  EXPECT_EQ(clamped.Status, 0);
  EXPECT_TRUE(clamped.Err.contains(QStringLiteral("The model has 4 pages")))
      << clamped.Err.toStdString();
  EXPECT_EQ(PagesIn(out), 4);
}

TEST(Print, FailuresAndMistakesAreReported)
{
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("empty.mdl"));
  {
    TModelDocument d;
    TModelFile::SaveModelFile(d, model);
  }
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  // An empty model gives status 1 with "Nothing to print." and leaves no PDF.
  const TRun empty = RunPrint({model, out});
  EXPECT_EQ(empty.Status, 1);
  EXPECT_TRUE(empty.Err.contains(QStringLiteral("Nothing to print."))) << empty.Err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
  // Zero copies, a page range of letters, a PNG output and an unknown option give 2; a missing
  // model gives 1.
  EXPECT_EQ(RunPrint({model, out, QStringLiteral("--copies"), QStringLiteral("0")}).Status, 2);
  EXPECT_EQ(RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("a-b")}).Status, 2);
  EXPECT_EQ(RunPrint({model, dir.filePath(QStringLiteral("out.png"))}).Status, 2);
  EXPECT_EQ(RunPrint({model, out, QStringLiteral("--bogus")}).Status, 2);
  EXPECT_EQ(RunPrint({dir.filePath(QStringLiteral("missing.mdl")), out}).Status, 1);
}

namespace {

// The text of one page of a PDF, as a PDF reader extracts it; empty without the reader.
QString PdfPageText(const QString& path, int page)
{
  QProcess process;
  const QString p = QString::number(page);
  // -f and -l set the first and last page to the same number, and "-" sends the text to standard
  // output.
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), p, QStringLiteral("-l"), p, path, QStringLiteral("-")});
  // Waits up to 60 seconds; a timeout or a non-zero exit gives empty text.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Skipped where pdftotext is not installed, since it is what reads the PDF's text.
TEST(Print, HeadersAndFootersAreThereForAPdfReader)
{
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("Plans.mdl"));
  {
    TModelDocument d;
    iotest::AddCogi(d, 11, 15);  // page 4 of 4 only
    TModelFile::SaveModelFile(d, model);
  }
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  // Pages 1 to 3 with blanks kept, in reverse order: the first sheet is page 3, and the header
  // counts the printed pages, 3.
  ASSERT_EQ(RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("1-3"),
                      QStringLiteral("--blank-pages"), QStringLiteral("--reverse"),
                      QStringLiteral("--header"), QStringLiteral("--comments"),
                      QStringLiteral("Draft for Monday")})
                .Status,
            0);
  const QString first = PdfPageText(out, 1);
  EXPECT_TRUE(first.contains(QStringLiteral("Page 3 of 3"))) << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("Plans")));
  EXPECT_TRUE(first.contains(QStringLiteral("Draft for Monday")));
  EXPECT_TRUE(PdfPageText(out, 3).contains(QStringLiteral("Page 1 of 3")));

  // With blanks skipped only page 4 prints, and the header says Page 1 of 1, because it numbers
  // the sheets printed, not the model's pages.
  ASSERT_EQ(RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("1-4"),
                      QStringLiteral("--header")})
                .Status,
            0);
  EXPECT_EQ(PagesIn(out), 1);
  EXPECT_TRUE(PdfPageText(out, 1).contains(QStringLiteral("Page 1 of 1")));
}

namespace {

// Two hexagons without text, numbered 1 (page 1) and 2 (page 4 of 2 x 2); a PDF of them uses
// a font only for a header or a footer.
QString Plain(const QTemporaryDir& dir, bool header, bool footer)
{
  const QString model = dir.filePath(QStringLiteral("plain.mdl"));
  TModelDocument d;
  d.PrintHeader = header;
  d.PrintFooter = footer;
  d.FooterComments = QStringLiteral("draft");
  iotest::AddCogi(d, 1, 1);
  iotest::AddCogi(d, 11, 15);
  TModelFile::SaveModelFile(d, model);
  return model;
}

// The size of the PDF's first page in points.
QSizeF MediaBox(const QByteArray& pdf)
{
  // Captures the width and height from the first "/MediaBox [0 0 w h]" in the file, giving an
  // empty size when none is found.
  static const QRegularExpression box(
      QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace

TEST(Print, HeaderFooterPaperAndOrientationForThisPrintoutOnly)
{
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  const QString withBands = Plain(dir, true, true);
  ASSERT_EQ(RunPrint({withBands, out}).Status, 0);
  // The objects carry no text, so a font descriptor in the PDF shows that a header or footer was
  // drawn.
  EXPECT_TRUE(Read(out).contains("/FontDescriptor")) << "the model's header and footer are printed";
  // Switched off for this printout; the model keeps them.
  ASSERT_EQ(RunPrint({withBands, out, QStringLiteral("--no-header"), QStringLiteral("--no-footer")})
                .Status,
            0);
  EXPECT_FALSE(Read(out).contains("/FontDescriptor"));
  // Reopening the model shows that --no-header and --no-footer were not saved into it.
  TModelDocument reread;
  TModelFile::OpenModelFile(reread, withBands, true);
  EXPECT_TRUE(reread.PrintHeader && reread.PrintFooter);
  // --comments asks for the footer, unless it is refused.
  ASSERT_EQ(RunPrint({withBands, out, QStringLiteral("--no-header"), QStringLiteral("--no-footer"),
                      QStringLiteral("--comments=later")})
                .Status,
            0);
  // --comments asks for the footer, but --no-footer still keeps it off.
  EXPECT_FALSE(Read(out).contains("/FontDescriptor"));

  // Paper and orientation: A4 turned, then Letter upright.
  ASSERT_EQ(RunPrint({withBands, out, QStringLiteral("--paper=a4"), QStringLiteral("--landscape")})
                .Status,
            0);
  // A4 turned is 842 by 595 points, 297 by 210 mm at 72 points per inch; 1.5 points of tolerance
  // allow for rounding.
  QSizeF points = MediaBox(Read(out));
  EXPECT_NEAR(points.width(), 842, 1.5);
  EXPECT_NEAR(points.height(), 595, 1.5);
  ASSERT_EQ(RunPrint({withBands, out, QStringLiteral("--paper"), QStringLiteral("Letter"),
                      QStringLiteral("--portrait")})
                .Status,
            0);
  points = MediaBox(Read(out));
  // Letter upright is 8.5 by 11 inches, 612 by 792 points; the paper name was accepted both as
  // "a4" and as "Letter".
  EXPECT_NEAR(points.width(), 612, 1.5);
  EXPECT_NEAR(points.height(), 792, 1.5);
  const TRun badPaper =
      RunPrint({withBands, out, QStringLiteral("--paper"), QStringLiteral("A99")});
  // An unknown paper name is an argument mistake, and the message quotes it.
  EXPECT_EQ(badPaper.Status, 2);
  EXPECT_TRUE(badPaper.Err.contains(QStringLiteral("'A99'")));
}

// Plain's two objects sit on pages 1 and 4 of 4, and pages, objects and copies are checked against
// that.
TEST(Print, PageListsObjectsByNumberAndBoundedCopies)
{
  QTemporaryDir dir;
  const QString model = Plain(dir, false, false);
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  const auto pages = [&](const QStringList& options) {
    QFile::remove(out);
    const TRun run = RunPrint(QStringList{model, out} + options);
    EXPECT_EQ(run.Status, 0) << options.join(' ').toStdString() << run.Err.toStdString();
    return PagesIn(out);
  };
  EXPECT_EQ(
      pages({QStringLiteral("--pages"), QStringLiteral("1,4"), QStringLiteral("--blank-pages")}),
      2);
  EXPECT_EQ(pages({QStringLiteral("--objects"), QStringLiteral("2")}), 1);
  // With blanks skipped, the whole model prints its two used pages, and two copies make 4.
  EXPECT_EQ(
      pages({QStringLiteral("--whole"), QStringLiteral("--no-fit"), QStringLiteral("--copies=2")}),
      4);

  const TRun partly = RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("3-9"),
                                QStringLiteral("--blank-pages")});
  EXPECT_EQ(partly.Status, 0);
  EXPECT_TRUE(partly.Err.contains(QStringLiteral("The model has 4 pages")));
  // 3-9 is cut to pages 3 and 4, both printed because of --blank-pages.
  EXPECT_EQ(PagesIn(out), 2);

  QFile::remove(out);
  const TRun outside = RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("30-40")});
  // A range wholly outside the model is a failure with status 1, the exact message and no PDF.
  EXPECT_EQ(outside.Status, 1);
  EXPECT_EQ(
      outside.Err,
      QStringLiteral("mindorra: %1: Pages 30 to 40 lie outside the model's 4 pages.\n").arg(model));
  EXPECT_FALSE(QFile::exists(out));
  // --objects picks objects by number, and a number no object has is a failure.
  const TRun noObject = RunPrint({model, out, QStringLiteral("--objects"), QStringLiteral("99")});
  EXPECT_EQ(noObject.Status, 1);
  EXPECT_TRUE(noObject.Err.contains(QStringLiteral("no object has the number 99")));

  // A selection is not stored in a file: the message says what to use instead.
  const TRun selected = RunPrint({model, out, QStringLiteral("--selected")});
  EXPECT_EQ(selected.Status, 2);
  EXPECT_TRUE(selected.Err.contains(QStringLiteral("--objects"))) << selected.Err.toStdString();
  // Pages count from 1, so page 0 is an argument mistake.
  EXPECT_EQ(RunPrint({model, out, QStringLiteral("--pages"), QStringLiteral("0")}).Status, 2);
  const TRun copies = RunPrint({model, out, QStringLiteral("--copies"), QStringLiteral("101")});
  EXPECT_EQ(copies.Status, 2);
  // Copies are limited to 1 through 100.
  EXPECT_TRUE(copies.Err.contains(QStringLiteral("from 1 to 100")));
  EXPECT_FALSE(QFile::exists(out));
}

TEST(Print, StandardStreamsAndWhatIsNoModel)
{
  QTemporaryDir dir;
  const QString model = Plain(dir, false, false);
  verbtest::TOptions piped;
  piped.Input = Read(model);
  // "-" for both the model and the output reads the model from the piped input and writes the PDF
  // to standard output.
  const TRun run = RunPrint({QStringLiteral("-"), QStringLiteral("-")}, piped);
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.startsWith("%PDF"));
  EXPECT_EQ(PdfPageCount(run.Out), 1);

  const QString fifo = dir.filePath(QStringLiteral("pipe.mdl"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A named pipe and a folder are both refused as the model, with status 1 and the exact message.
  for (const QString& path : {fifo, dir.path()}) {
    const TRun refused = RunPrint({path, dir.filePath(QStringLiteral("out.pdf"))});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, QStringLiteral("mindorra: %1: not a regular file\n").arg(path));
  }
}
