// `mindorra export` through the real program: every kind it writes, to a file, to standard
// output or into a folder, and what it refuses to write over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/verbtestsupport.h"
#include "model/cogi.h"
#include "platform/text/rtfwriter.h"

using verbtest::Mindorra;
using verbtest::Read;
using verbtest::RichModel;
using verbtest::TRun;
using verbtest::Write;

// Runs the export verb once for each output kind on the model RichModel builds. Each kind is
// judged by its size or its opening bytes, and then the converted model is read back with dump.
TEST(Export, ExportWritesEveryKind)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  // With no --width or --height, the picture is fitted into a default box of 1600 by 1200, so one
  // side reaches its limit and the other stays within its own.
  const TRun png =
      Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("a.png"))});
  ASSERT_EQ(png.Status, 0) << png.Err.toStdString();
  EXPECT_EQ(png.Err, QString());
  const QImage picture(dir.filePath(QStringLiteral("a.png")));
  // The default box, kept to the model's proportions.
  EXPECT_TRUE(picture.width() == 1600 || picture.height() == 1200);
  EXPECT_LE(picture.width(), 1600);
  EXPECT_LE(picture.height(), 1200);

  // When both --width and --height are given, the picture takes exactly that size rather than the
  // model's proportions: here 300 by 200, written as JPEG because of the .jpg extension.
  const TRun sized =
      Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("b.jpg")),
                QStringLiteral("--width"), QStringLiteral("300"), QStringLiteral("--height"),
                QStringLiteral("200")});
  ASSERT_EQ(sized.Status, 0);
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("b.jpg"))).size(), QSize(300, 200));

  // The kind follows each file's extension. Every file must hold more than 100 bytes, and SVG and
  // PDF are also checked by their markup and header; f.mdl is kept for the dump below.
  for (const char* name : {"c.svg", "d.pdf", "e.bmp", "f.mdl"}) {
    const QString out = dir.filePath(QString::fromLatin1(name));
    const TRun run = Mindorra({QStringLiteral("export"), model, out});
    EXPECT_EQ(run.Status, 0) << name << run.Err.toStdString();
    EXPECT_EQ(run.Err, QString()) << name;
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    EXPECT_GT(bytes.size(), 100) << name;
    if (QByteArray(name).endsWith("svg")) {
      EXPECT_TRUE(bytes.contains("<svg"));
    }
    if (QByteArray(name).endsWith("pdf")) {
      EXPECT_TRUE(bytes.startsWith("%PDF"));
    }
  }
  // The converted model reads back with the same objects.
  const TRun again = Mindorra({QStringLiteral("dump"), dir.filePath(QStringLiteral("f.mdl"))});
  // dump prints the model as JSON, and the converted copy must still list four entries under
  // "objects", the count this test expects RichModel's model to have.
  EXPECT_EQ(QJsonDocument::fromJson(again.Out).object()[QStringLiteral("objects")].toArray().size(),
            4);
}

// Status 1 marks a failure while running, such as a model that cannot be read; status 2 marks a
// mistake in the arguments.
TEST(Export, FailuresAndMistakesInTheArguments)
{
  QTemporaryDir dir;
  // Sixty-four zero bytes make a file with a model's extension that the loader must reject.
  const QString junk = dir.filePath(QStringLiteral("junk.mdl"));
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(64, '\0'));
  file.close();
  const TRun bad = Mindorra({QStringLiteral("dump"), junk});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_TRUE(bad.Err.contains(QStringLiteral("Unable to load model. Unknown format")));
  // A model that fails to load prints nothing on standard output, only its message on standard
  // error.
  EXPECT_TRUE(bad.Out.isEmpty());

  const TRun missing = Mindorra({QStringLiteral("dump"), dir.filePath(QStringLiteral("none.mdl"))});
  EXPECT_EQ(missing.Status, 1);

  const QString out = dir.filePath(QStringLiteral("never.png"));
  const TRun failed = Mindorra({QStringLiteral("export"), junk, out});
  EXPECT_EQ(failed.Status, 1);
  // A failed export leaves no output file behind, not even an empty one.
  EXPECT_FALSE(QFile::exists(out));

  // These give 2 even with the junk model, which would otherwise give 1, so these arguments are
  // judged before the model is read: a missing model, a missing output, a width that is not a
  // number and an extension no exporter writes.
  EXPECT_EQ(Mindorra({QStringLiteral("dump")}).Status, 2);
  EXPECT_EQ(Mindorra({QStringLiteral("export"), junk}).Status, 2);
  EXPECT_EQ(Mindorra({QStringLiteral("export"), junk, out, QStringLiteral("--width"),
                      QStringLiteral("zero")})
                .Status,
            2);
  EXPECT_EQ(
      Mindorra({QStringLiteral("export"), junk, dir.filePath(QStringLiteral("x.doc"))}).Status, 2);

  // Exporting into a folder that does not exist names that folder.
  const QString absent = dir.filePath(QStringLiteral("absent/deeper"));
  // The message quotes the whole missing path, absent/deeper, rather than only the file name
  // inside it.
  const TRun noFolder =
      Mindorra({QStringLiteral("export"), RichModel(dir), absent + QStringLiteral("/out.png")});
  EXPECT_EQ(noFolder.Status, 1);
  EXPECT_TRUE(noFolder.Err.contains(QStringLiteral("\"%1\" does not exist").arg(absent)))
      << noFolder.Err.toStdString();
}

// HTML pages and the RTF and text reports, with the options that shape them: ordering, picture
// width, a summary and a page range.
TEST(Export, PagesAndReports)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const TRun page =
      Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("page.html")),
                QStringLiteral("--order"), QStringLiteral("number"), QStringLiteral("--width"),
                QStringLiteral("320")});
  EXPECT_EQ(page.Status, 0) << page.Err.toStdString();
  // With --order number, each entry of the HTML list starts with its number and a tab. The page's
  // picture is written beside it as page.jpg, whose first bytes are the JPEG start marker FF D8.
  EXPECT_TRUE(Read(dir.filePath(QStringLiteral("page.html"))).contains("<DT>1)\tText"));
  EXPECT_TRUE(Read(dir.filePath(QStringLiteral("page.jpg"))).startsWith("\xFF\xD8"));

  const TRun rtf = Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("r.rtf")),
                             QStringLiteral("--summary")});
  EXPECT_EQ(rtf.Status, 0) << rtf.Err.toStdString();
  const QByteArray rtfBytes = Read(dir.filePath(QStringLiteral("r.rtf")));
  // The RTF starts with a fixed header naming code page 1252 and one Arial font, then the centred
  // bold title "rich (Whole Model)" that --summary produces.
  EXPECT_TRUE(
      rtfBytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 "
                          "Arial;}}\\qc\\fs24\\b rich (Whole Model)\\b0\\fs16\\par"));
  // Characters beyond ASCII are written as RTF hex escapes in code page 1252, so the é of café
  // becomes \'e9.
  EXPECT_TRUE(rtfBytes.contains("Keywords: \\tab ideas, caf\\'e9\\par"));

  // A range written backwards, 3-1, is accepted as pages 1 to 3. The title then says Selected
  // Pages, and lines end with CR LF.
  const TRun txt = Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("r.txt")),
                             QStringLiteral("--pages"), QStringLiteral("3-1")});
  EXPECT_EQ(txt.Status, 0) << txt.Err.toStdString();
  const QByteArray text = Read(dir.filePath(QStringLiteral("r.txt")));
  EXPECT_TRUE(text.startsWith("rich (Selected Pages)\r\n"));
  EXPECT_TRUE(text.contains("Page 1\r\n"));
  EXPECT_TRUE(text.contains("Page 3\r\n")) << text.toStdString();
  // Page 4 is outside the range asked for, so it must not appear.
  EXPECT_FALSE(text.contains("Page 4"));

  // --summary is refused for an HTML page, and --pages refuses a word instead of numbers; both are
  // argument mistakes.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("x.html")),
                      QStringLiteral("--summary")})
                .Status,
            2);
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("x.txt")),
                      QStringLiteral("--pages"), QStringLiteral("two")})
                .Status,
            2);
}

// Neither dump nor export may leave anything in the folder that TOptions.StateHome points at.
TEST(Export, DumpAndExportLeaveTheStateFolderAlone)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const QString state = dir.filePath(QStringLiteral("state"));
  ASSERT_TRUE(QDir().mkpath(state));
  verbtest::TOptions options;
  options.StateHome = state;
  EXPECT_EQ(Mindorra({QStringLiteral("dump"), model}, options).Status, 0);
  // A picture, an SVG and a converted model are each exported with the same options. If the folder
  // is not empty afterwards, the assertion below lists what was left in it.
  for (const char* name : {"a.png", "b.svg", "c.mdl"})
    EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QString::fromLatin1(name))},
                       options)
                  .Status,
              0)
        << name;
  // They record no edit, so they have nothing to keep for a recovery.
  EXPECT_TRUE(QDir(state).isEmpty()) << QDir(state)
                                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                            .join(QLatin1Char(' '))
                                            .toStdString();
}

// An output of "-" means standard output, where no extension can name the kind, so --format must
// name it. It may be given as --format=png or as two arguments.
TEST(Export, StandardOutputAndFormat)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  // `mindorra export m.mdl - --format png | head -c 8` gives the PNG signature.
  const TRun png = Mindorra(
      {QStringLiteral("export"), model, QStringLiteral("-"), QStringLiteral("--format=png")});
  ASSERT_EQ(png.Status, 0) << png.Err.toStdString();
  // The output must start with the eight-byte PNG signature and decode as a whole image.
  EXPECT_TRUE(png.Out.startsWith("\x89PNG\r\n\x1A\n"));
  EXPECT_FALSE(QImage::fromData(png.Out, "PNG").isNull());
  // A model from standard input to a report on standard output.
  const TRun txt = Mindorra({QStringLiteral("export"), QStringLiteral("-"), QStringLiteral("-"),
                             QStringLiteral("--format"), QStringLiteral("txt")},
                            {Read(model)});
  // With "-" for both the model and the output, the text report arrives on standard output with
  // the CR LF line ends of a text file.
  ASSERT_EQ(txt.Status, 0) << txt.Err.toStdString();
  EXPECT_TRUE(txt.Out.contains("First idea\r\n"));
  // --format wins over the extension.
  const QString odd = dir.filePath(QStringLiteral("picture.png"));
  ASSERT_EQ(Mindorra({QStringLiteral("export"), model, odd, QStringLiteral("--format"),
                      QStringLiteral("pdf")})
                .Status,
            0);
  // The file named picture.png holds a PDF, because --format decides the kind.
  EXPECT_TRUE(Read(odd).startsWith("%PDF"));

  // Without --format, an output of "-" is an argument mistake, and the message names the option to
  // use.
  const TRun noKind = Mindorra({QStringLiteral("export"), model, QStringLiteral("-")});
  EXPECT_EQ(noKind.Status, 2);
  EXPECT_TRUE(noKind.Err.contains(QStringLiteral("--format"))) << noKind.Err.toStdString();
  // HTML and GIF are also refused on standard output with status 2; GIF is not among the kinds
  // listed as writable in MessagesPointAtTheMistake.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, QStringLiteral("-"),
                      QStringLiteral("--format"), QStringLiteral("html")})
                .Status,
            2);
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, QStringLiteral("-"),
                      QStringLiteral("--format"), QStringLiteral("gif")})
                .Status,
            2);
}

// Several models go into one folder with --out-dir, each file named after its model with the
// extension of --format, so a.mdl gives a.pdf.
TEST(Export, SeveralModelsIntoAFolderAndTheFailedOneSaid)
{
  QTemporaryDir dir;
  const QString a = RichModel(dir, QStringLiteral("a.mdl"));
  const QString b = RichModel(dir, QStringLiteral("b.mdl"));
  const QString bad = dir.filePath(QStringLiteral("bad.mdl"));
  // The unreadable bad.mdl sits between the two good models, so the run must carry on past it.
  Write(bad, QByteArray(64, '\0'));
  const QString out = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkdir(out));
  const TRun run = Mindorra({QStringLiteral("export"), a, bad, b, QStringLiteral("--format"),
                             QStringLiteral("pdf"), QStringLiteral("--out-dir"), out});
  // The one that failed is named; the others are written all the same.
  EXPECT_EQ(run.Status, 1);
  // Standard error holds exactly one line: the program name, the path of the failed model and the
  // loader's message.
  EXPECT_EQ(run.Err,
            QStringLiteral("mindorra: %1: Unable to load model. Unknown format\n").arg(bad));
  EXPECT_TRUE(Read(out + QStringLiteral("/a.pdf")).startsWith("%PDF"));
  EXPECT_TRUE(Read(out + QStringLiteral("/b.pdf")).startsWith("%PDF"));
  // No PDF is written for the model that could not be read.
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/bad.pdf")));
  // Two models of one name would write one file: the second is refused.
  QDir().mkdir(dir.filePath(QStringLiteral("other")));
  // other/a.mdl has the same base name as a.mdl, so both would become a.txt in the folder. The
  // second is refused with status 1 and named in the message.
  const QString twin = RichModel(dir, QStringLiteral("other/a.mdl"));
  const TRun twins = Mindorra({QStringLiteral("export"), a, twin, QStringLiteral("--format=txt"),
                               QStringLiteral("--out-dir=") + out});
  EXPECT_EQ(twins.Status, 1);
  EXPECT_TRUE(twins.Err.startsWith(QStringLiteral("mindorra: %1: not written").arg(twin)))
      << twins.Err.toStdString();

  // Several models without --format leave no output name to take a kind from, which is an argument
  // mistake. A folder that is not there is a failure with status 1.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), a, b, QStringLiteral("--out-dir"), out}).Status, 2);
  const TRun noFolder =
      Mindorra({QStringLiteral("export"), a, QStringLiteral("--format"), QStringLiteral("png"),
                QStringLiteral("--out-dir"), dir.filePath(QStringLiteral("none"))});
  EXPECT_EQ(noFolder.Status, 1);
  EXPECT_TRUE(noFolder.Err.contains(QStringLiteral("no such folder")));
}

// Argument messages start with the program and verb names, quote the bad value and point at the
// verb's help.
TEST(Export, MessagesPointAtTheMistake)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const TRun pages =
      Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("r.txt")),
                QStringLiteral("--pages"), QStringLiteral("two")});
  EXPECT_EQ(pages.Status, 2);
  EXPECT_TRUE(
      pages.Err.startsWith(QStringLiteral("mindorra: export: --pages 'two' is not a page range")))
      << pages.Err.toStdString();
  EXPECT_TRUE(pages.Err.contains(QStringLiteral("mindorra export --help")));
  // Every kind it writes is named when the output's kind is unknown.
  const TRun unknown =
      Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("out"))});
  // An output named "out" has no extension. The message then lists all ten extensions the exporter
  // accepts, including both .html and .htm.
  EXPECT_EQ(unknown.Status, 2);
  for (const char* extension :
       {".png", ".jpg", ".bmp", ".svg", ".pdf", ".mdl", ".html", ".htm", ".rtf", ".txt"})
    EXPECT_TRUE(unknown.Err.contains(QLatin1String(extension))) << extension;
  // Options that do not fit what is written, and values that are none.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("x.mdl")),
                      QStringLiteral("--width"), QStringLiteral("10")})
                .Status,
            2);
  // --width with no value after it is an argument mistake, just as --width is for a model file.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("x.png")),
                      QStringLiteral("--width")})
                .Status,
            2);
  // --force is a flag and takes no value, so --force=yes is refused.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, dir.filePath(QStringLiteral("x.png")),
                      QStringLiteral("--force=yes")})
                .Status,
            2);
  // None of the refused runs wrote x.png.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

TEST(Export, ReportPagesOutsideTheModelAreSaid)
{
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("wide.mdl"));
  {
    TModelDocument document;
    // A model 7 pages across and 4 down has 28 pages; the one object is placed on page 1.
    document.SetModelSize(7, 4);
    iotest::AddCogi(document, 1, 1, 7, QStringLiteral("On the first page"));
    TModelFile::SaveModelFile(document, model);
  }
  const QString out = dir.filePath(QStringLiteral("r.txt"));
  const TRun outside =
      Mindorra({QStringLiteral("export"), model, out, QStringLiteral("--pages=30-40")});
  // Pages 30 to 40 all lie past page 28, so the report fails with status 1. The exact message
  // names the range and the count, and no file is written.
  EXPECT_EQ(outside.Status, 1);
  EXPECT_EQ(outside.Err, QStringLiteral("mindorra: %1: Pages 30 to 40 lie outside the model's 28 "
                                        "pages.\n")
                             .arg(model));
  EXPECT_FALSE(QFile::exists(out));
  // Partly outside: the pages the model has, and a notice that --quiet leaves out.
  const TRun partly = Mindorra(
      {QStringLiteral("export"), model, out, QStringLiteral("--pages"), QStringLiteral("1,27-30")});
  // 1,27-30 keeps pages 1, 27 and 28; 29 and 30 are dropped with a notice on standard error while
  // the status stays 0.
  EXPECT_EQ(partly.Status, 0);
  EXPECT_TRUE(partly.Err.contains(QStringLiteral("The model has 28 pages")));
  const QByteArray text = Read(out);
  EXPECT_TRUE(text.contains("Page 1\r\n") && text.contains("Page 27\r\n") &&
              text.contains("Page 28\r\n"));
  // Page 2 was not asked for, so its heading must be missing.
  EXPECT_FALSE(text.contains("Page 2\r\n"));
  EXPECT_TRUE(text.contains("On the first page"));
  // --quiet, even given before the model, leaves standard error empty for the same partly outside
  // range.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), QStringLiteral("--quiet"), model, out,
                      QStringLiteral("--pages"), QStringLiteral("1,27-30")})
                .Err,
            QString());
}

// 30000 by 30000 asks for 900 million pixels, far over the limit of 24 million. The picture is
// shrunk to keep its square shape, and a notice says so.
TEST(Export, LargePicturesAreBoundedAndSaidSo)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  for (const char* name : {"big.bmp", "big.html"}) {
    const QString out = dir.filePath(QString::fromLatin1(name));
    const TRun run =
        Mindorra({QStringLiteral("export"), model, out, QStringLiteral("--width"),
                  QStringLiteral("30000"), QStringLiteral("--height"), QStringLiteral("30000")});
    EXPECT_EQ(run.Status, 0) << name << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("more than the 24 megapixels allowed")))
        << name << run.Err.toStdString();
    // For the HTML page, the bounded picture is the JPEG written beside it as big.jpg.
    const QString picture =
        out.endsWith(QLatin1String(".html")) ? dir.filePath(QStringLiteral("big.jpg")) : out;
    // QImageReader reads the size from the file's header without decoding the whole picture.
    const QSize size = QImageReader(picture).size();
    EXPECT_EQ(size.width(), size.height()) << name;
    EXPECT_LE(qint64(size.width()) * size.height(), 24'000'000) << name;
    // The side must land just under the square root of 24 million, about 4899: for example, 4898
    // by 4898 is 23,990,404 pixels, inside the range from 23 to 24 million.
    EXPECT_GT(qint64(size.width()) * size.height(), 23'000'000) << name;
  }
}

// A named pipe and a link to /dev/null are refused as outputs, while a link to an ordinary file is
// written through to that file.
TEST(Export, OnlyOrdinaryFilesAreWrittenAndLinksAreWrittenThrough)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString toDevice = dir.filePath(QStringLiteral("null.png"));
  ASSERT_EQ(symlink("/dev/null", QFile::encodeName(toDevice).constData()), 0);
  // Both are refused with status 1, and the message names the file.
  for (const QString& out : {fifo, toDevice}) {
    const TRun run = Mindorra({QStringLiteral("export"), model, out});
    EXPECT_EQ(run.Status, 1) << out.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("it is not a regular file")))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QFileInfo(out).fileName()));
  }
  struct stat status {};
  // lstat looks at the entry itself, not at what a link points to, so this checks that the pipe
  // and the link were left in place and not replaced.
  ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  ASSERT_EQ(lstat(QFile::encodeName(toDevice).constData(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));

  // Through a link to an ordinary file, as an editor saves: the file changes, the link stays.
  const QString target = dir.filePath(QStringLiteral("target.png"));
  Write(target, "old");
  const QString link = dir.filePath(QStringLiteral("link.png"));
  // The link's target is relative, so it resolves to target.png in the same folder.
  ASSERT_EQ(symlink("target.png", QFile::encodeName(link).constData()), 0);
  ASSERT_EQ(Mindorra({QStringLiteral("export"), model, link}).Status, 0);
  ASSERT_EQ(lstat(QFile::encodeName(link).constData(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // The link is still a link afterwards, and its target now holds a PNG instead of "old".
  EXPECT_TRUE(Read(target).startsWith("\x89PNG"));
}

// An HTML page brings a picture named after it, notes.jpg for notes.html. A file already there
// that the page did not write is kept unless --force is given.
TEST(Export, APagesPictureReplacesOnlyWhatBelongsToIt)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const QString page = dir.filePath(QStringLiteral("notes.html"));
  const QString picture = dir.filePath(QStringLiteral("notes.jpg"));
  Write(picture, "a photograph of mine");
  const TRun refused = Mindorra({QStringLiteral("export"), model, page});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_TRUE(refused.Err.contains(QStringLiteral("\"notes.jpg\"")) &&
              refused.Err.contains(QStringLiteral("--force")))
      << refused.Err.toStdString();
  // On refusal, neither the picture nor the page is written.
  EXPECT_EQ(Read(picture), QByteArray("a photograph of mine"));
  EXPECT_FALSE(QFile::exists(page));
  ASSERT_EQ(Mindorra({QStringLiteral("export"), model, page, QStringLiteral("--force")}).Status, 0);
  // With --force, the picture is replaced by the page's JPEG.
  EXPECT_TRUE(Read(picture).startsWith("\xFF\xD8"));
  // Beside its own page, the picture is the page's own: replaced without asking.
  EXPECT_EQ(Mindorra({QStringLiteral("export"), model, page}).Status, 0);

  // A picture that cannot be written fails the page the user named.
  const QString blocked = dir.filePath(QStringLiteral("blocked.html"));
  // A folder named blocked.jpg makes the page's picture impossible to write, even with --force.
  ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("blocked.jpg"))));
  const TRun failed =
      Mindorra({QStringLiteral("export"), model, blocked, QStringLiteral("--force")});
  EXPECT_EQ(failed.Status, 1);
  EXPECT_TRUE(failed.Err.startsWith(QStringLiteral("mindorra: Cannot save \"blocked.html\"")))
      << failed.Err.toStdString();
  // The page is not left behind when its picture fails.
  EXPECT_FALSE(QFile::exists(blocked));
}

TEST(Export, AHexagonHoldingALongTextExports)
{
  // 400,000 characters took half a minute when text was laid out in time growing with the
  // square of its length; the work is now bounded by what the hexagon shows.
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("long.mdl"));
  {
    TModelDocument document;
    TCogi* cogi = iotest::AddCogi(document, 2, 2);
    cogi->Text = TRtfWriter::CentredText(QString(400000, QLatin1Char('x')));
    TModelFile::SaveModelFile(document, model);
  }
  // One object holds 400,000 characters of centred text, and both the PNG and the SVG export must
  // succeed.
  for (const char* name : {"long.png", "long.svg"}) {
    const TRun run =
        Mindorra({QStringLiteral("export"), model, dir.filePath(QString::fromLatin1(name))});
    EXPECT_EQ(run.Status, 0) << name << run.Err.toStdString();
  }
}
