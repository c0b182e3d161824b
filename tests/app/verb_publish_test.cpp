// `mindorra publish` through the real program: the site of linked models, what it leaves out
// and how it says so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>

#include "app/verbtestsupport.h"
#include "model/cogi.h"

using verbtest::Mindorra;
using verbtest::Read;
using verbtest::TRun;
using verbtest::Write;

namespace {

// rich.mdl, whose hexagons lead to the models named, and next.mdl leading back.
QString MakeWeb(const QTemporaryDir& dir, const QStringList& links = {QStringLiteral("next.mdl")})
{
  TModelDocument document;
  iotest::BuildRichModel(document);
  for (int i = 0; i < links.size(); ++i) {
    // Objects[3] of the rich model is cast to TCogi and takes the first link, so the default
    // single link adds no hexagon; each later link gets a new cogi from iotest::AddCogi.
    TCogi* cogi = i == 0 ? static_cast<TCogi*>(document.Objects[3])
                         : iotest::AddCogi(document, 2 + i, 8, 7, links[i]);
    cogi->SetLink(links[i], nullptr);
  }
  const QString path = dir.filePath(QStringLiteral("rich.mdl"));
  TModelFile::SaveModelFile(document, path);
  // next.mdl links back to rich.mdl, so the two models form a cycle; the first test still expects
  // exactly two pages.
  TModelDocument next;
  iotest::AddCogi(next, 1, 1, 7, QStringLiteral("next one"))
      ->SetLink(QStringLiteral("rich.mdl"), nullptr);
  TModelFile::SaveModelFile(next, dir.filePath(QStringLiteral("next.mdl")));
  return path;
}

}  // namespace

TEST(Publish, WritesTheSiteAndListsWhatItLeftOut)
{
  QTemporaryDir dir;
  const QString model = MakeWeb(dir);
  const TRun run =
      Mindorra({QStringLiteral("publish"), model, dir.filePath(QStringLiteral("site"))});
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  // Two pages: rich.htm and next.htm, each visited once despite the cycle.
  EXPECT_TRUE(run.Out.contains("2 page(s) written"));
  // Links between models come out pointing at the published .htm pages, in both directions.
  EXPECT_TRUE(Read(dir.filePath(QStringLiteral("site/rich.htm"))).contains("HREF=\"next.htm\""));
  EXPECT_TRUE(Read(dir.filePath(QStringLiteral("site/next.htm"))).contains("HREF=\"rich.htm\""));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("site/index.html"))));
  // A model that does not exist fails the run with status 1.
  EXPECT_EQ(Mindorra({QStringLiteral("publish"), dir.filePath(QStringLiteral("none.mdl")),
                      dir.filePath(QStringLiteral("site2"))})
                .Status,
            1);
}

TEST(Publish, ModelsThatCannotBeReadFailTheRunAfterTheRestIsWritten)
{
  QTemporaryDir dir;
  const QString model =
      MakeWeb(dir, {QStringLiteral("next.mdl"), QStringLiteral("bad.mdl"),
                    QStringLiteral("gone.mdl"), QStringLiteral("pipe.mdl"),
                    QStringLiteral("../outside.mdl"), QStringLiteral("www.example.org")});
  Write(dir.filePath(QStringLiteral("bad.mdl")), QByteArray(64, '\0'));
  // A FIFO would block a reader; the expected "Not a regular file" message shows it is refused
  // instead.
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.mdl"))).constData(), 0600),
            0);
  const QString site = dir.filePath(QStringLiteral("site"));
  const TRun run = Mindorra({QStringLiteral("publish"), model, site});
  EXPECT_EQ(run.Status, 1);
  verbtest::ExpectOwnMessages(run);
  const QString err = run.Err;
  EXPECT_TRUE(err.contains(QStringLiteral("Unreadable model: bad.mdl"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Missing model: \"gone.mdl\""))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Not a regular file: \"pipe.mdl\"")))
      << err.toStdString();
  // Only the name is checked here, since the program leaves this link out by choice rather than
  // failing on it.
  EXPECT_TRUE(err.contains(QStringLiteral("../outside.mdl"))) << err.toStdString();
  // What could be written was written; stdout names the pages, stderr what was left out.
  EXPECT_TRUE(run.Out.contains("writing rich.htm"));
  // Failure messages go to stderr only, never mixed into the page list on stdout.
  EXPECT_FALSE(run.Out.contains("Missing"));
  const QByteArray page = Read(dir.filePath(QStringLiteral("site/rich.htm")));
  EXPECT_TRUE(page.contains("HREF=\"next.htm\""));
  // A web address without a scheme would be taken for a file beside the page.
  EXPECT_TRUE(page.contains("HREF=\"http://www.example.org\"")) << page.toStdString();

  // --quiet leaves out the link it chose not to follow, not the failures.
  const TRun quiet = Mindorra({QStringLiteral("publish"), QStringLiteral("--quiet"), model, site});
  EXPECT_EQ(quiet.Status, 1);
  // With --quiet even the "writing" lines are gone from stdout.
  EXPECT_TRUE(quiet.Out.isEmpty());
  EXPECT_FALSE(quiet.Err.contains(QStringLiteral("outside.mdl")));
  EXPECT_TRUE(quiet.Err.contains(QStringLiteral("bad.mdl")));
}

TEST(Publish, AFailedRunLeavesNoFolderItMadeAndWhatIsNoModelIsSaid)
{
  QTemporaryDir dir;
  const QString junk = dir.filePath(QStringLiteral("junk.mdl"));
  Write(junk, QByteArray(64, '\0'));
  const QString made = dir.filePath(QStringLiteral("new/deeper/site"));
  // None of new, new/deeper or new/deeper/site exists before the run.
  const TRun run = Mindorra({QStringLiteral("publish"), junk, made});
  EXPECT_EQ(run.Status, 1);
  // The whole stderr is pinned: program name, the path as given, then the loader's message.
  EXPECT_EQ(run.Err,
            QStringLiteral("mindorra: %1: Unable to load model. Unknown format\n").arg(junk));
  // After the failure not even the top folder, new, is left behind.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new"))));

  const QString fifo = dir.filePath(QStringLiteral("pipe.mdl"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A FIFO and a folder are both refused with the same message, and status 1.
  for (const QString& root : {fifo, dir.path()}) {
    const TRun refused = Mindorra({QStringLiteral("publish"), root, made});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, QStringLiteral("mindorra: %1: not a regular file\n").arg(root));
  }
  // "-" as the model gives status 2, not the 1 of a model that fails.
  EXPECT_EQ(Mindorra({QStringLiteral("publish"), QStringLiteral("-"), made}).Status, 2);
}

TEST(Publish, AStandardOutputThatCannotBeWrittenIsAFailure)
{
  QTemporaryDir dir;
  verbtest::TOptions full;
  // Every write to /dev/full fails for lack of space, so the page list on stdout cannot be
  // written.
  full.OutputFile = QStringLiteral("/dev/full");
  const TRun run =
      Mindorra({QStringLiteral("publish"), MakeWeb(dir), dir.filePath(QStringLiteral("s"))}, full);
  EXPECT_EQ(run.Status, 1);
  // Only the prefix is pinned; the rest is the system's error text.
  EXPECT_TRUE(run.Err.contains(QStringLiteral("mindorra: standard output: ")))
      << run.Err.toStdString();
}
