// `mindorra find` through the real program: grep's lines for a web of models, its options,
// its exit statuses and the models it could not read.
#include <gtest/gtest.h>

#include <QDir>

#include "app/verbtestsupport.h"
#include "model/cogi.h"
#include "platform/text/rtfwriter.h"

using verbtest::Mindorra;
using verbtest::TRun;

namespace {

// Text, link target and notes for one object of a test model; an empty link or empty notes are
// left unset.
struct TCogiWanted {
  QString Text;
  QString Link;
  QString Notes;
};

// Saves one model with the wanted objects in order, each two units further along x. The parent
// folder is created first because web/sub does not exist yet.
void SaveModel(const QString& path, const std::vector<TCogiWanted>& cogis)
{
  TModelDocument document;
  double x = 1;
  for (const TCogiWanted& wanted : cogis) {
    TCogi* cogi = iotest::AddCogi(document, x, 1, 7, wanted.Text);
    if (!wanted.Link.isEmpty()) cogi->SetLink(wanted.Link, nullptr);
    // Notes are stored as centred rich text built from the plain string.
    if (!wanted.Notes.isEmpty()) cogi->Notes = TRtfWriter::CentredText(wanted.Notes);
    x += 2;
  }
  QDir().mkpath(QFileInfo(path).path());
  TModelFile::SaveModelFile(document, path);
}

QStringList Lines(const TRun& run)
{
  // One entry per output line; SkipEmptyParts drops the empty piece after the final newline.
  return QString::fromLocal8Bit(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class FindVerb : public ::testing::Test {
 protected:
  // Builds a small web of models in the temporary folder. An ASSERT failing here ends the test
  // before its body runs.
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    // web/root -> sub/next (relative), a missing model and a damaged one; next -> root.
    SaveModel(dir.filePath(QStringLiteral("web/root.mdl")),
              {{QStringLiteral("Café\nau lait"), QStringLiteral("sub/next.mdl"), {}},
               {QStringLiteral("Budget"), QStringLiteral("missing.mdl"),
                QStringLiteral("ask about the café")},
               {QStringLiteral("Damaged"), QStringLiteral("bad.mdl"), {}}});
    SaveModel(dir.filePath(QStringLiteral("web/sub/next.mdl")),
              {{QStringLiteral("back"), QStringLiteral("../root.mdl"), {}},
               {QStringLiteral("КАФЕ и cafés"), {}, {}}});
    // bad.mdl is 300 bytes of 0x07, which the tests expect to fail to load.
    verbtest::Write(dir.filePath(QStringLiteral("web/bad.mdl")), QByteArray(300, '\x07'));
  }
  // Runs find with the verb put before the arguments, and with the temporary folder as
  // TOptions.Folder, the folder the relative model paths refer to.
  TRun Find(QStringList args)
  {
    args.prepend(QStringLiteral("find"));
    verbtest::TOptions options;
    options.Folder = dir.path();
    return Mindorra(args, options);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(FindVerb, PrintsOneLinePerObjectAsGrepDoesAndNamesWhatItCouldNotRead)
{
  const TRun run = Find({QStringLiteral("web/root.mdl"), QStringLiteral("CAFÉ")});
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(Lines(run),
            (QStringList{"web/root.mdl:1: Café au lait", "web/root.mdl:2: Budget (notes)",
                         "web/sub/next.mdl:2: КАФЕ и cafés"}));
  verbtest::ExpectOwnMessages(run);
  // The missing and the damaged linked models each give one line on standard error, yet the status
  // stays 0 because something matched.
  const QStringList errors = run.ErrLines();
  ASSERT_EQ(errors.size(), 2) << run.Err.toStdString();
  EXPECT_EQ(errors[0], QStringLiteral("mindorra: web/missing.mdl: File not found."));
  EXPECT_TRUE(errors[1].startsWith(QLatin1String("mindorra: web/bad.mdl: ")))
      << run.Err.toStdString();
}

// Status 1 means nothing matched.
TEST_F(FindVerb, OptionsNarrowTheSearchAndNothingFoundIsStatusOne)
{
  // Case, whole words and notes, on accented and Cyrillic words.
  EXPECT_EQ(Lines(Find({QStringLiteral("--case"), QStringLiteral("web/root.mdl"),
                        QStringLiteral("café")})),
            (QStringList{"web/root.mdl:2: Budget (notes)", "web/sub/next.mdl:2: КАФЕ и cafés"}));
  // --words leaves out cafés, which only starts with café, and --no-notes leaves out the Budget
  // notes, so only root's first object is left.
  EXPECT_EQ(Lines(Find({QStringLiteral("--words"), QStringLiteral("--no-notes"),
                        QStringLiteral("web/root.mdl"), QStringLiteral("café")})),
            (QStringList{"web/root.mdl:1: Café au lait"}));
  // Lowercase кафе finds КАФЕ, so case folding covers Cyrillic, and an option may come after the
  // model and the text.
  EXPECT_EQ(Lines(Find({QStringLiteral("web/root.mdl"), QStringLiteral("кафе"),
                        QStringLiteral("--words")})),
            (QStringList{"web/sub/next.mdl:2: КАФЕ и cafés"}));
  // --no-links searches root.mdl alone, where кафе does not occur.
  const TRun alone =
      Find({QStringLiteral("--no-links"), QStringLiteral("web/root.mdl"), QStringLiteral("кафе")});
  EXPECT_EQ(alone.Status, 1);
  EXPECT_TRUE(alone.Out.isEmpty());
  // Without links no linked model is read, so none is said to be missing.
  EXPECT_TRUE(alone.Err.isEmpty()) << alone.Err.toStdString();
  // A phrase over a line break is found.
  EXPECT_EQ(Find({QStringLiteral("web/root.mdl"), QStringLiteral("café au")}).Status, 0);
}

// Status 2 is for an unreadable starting model or for bad arguments, unlike linked models, which
// are only named.
TEST_F(FindVerb, AnUnreadableFirstModelOrWrongArgumentsAreStatusTwo)
{
  const TRun missing = Find({QStringLiteral("web/none.mdl"), QStringLiteral("x")});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.ErrLines(), QStringList{"mindorra: web/none.mdl: File not found."});
  const TRun damaged = Find({QStringLiteral("web/bad.mdl"), QStringLiteral("x")});
  EXPECT_EQ(damaged.Status, 2);
  EXPECT_TRUE(damaged.Err.startsWith(QLatin1String("mindorra: web/bad.mdl: ")));
  // A missing text, a text of spaces only and an unknown option are each argument mistakes.
  EXPECT_EQ(Find({QStringLiteral("web/root.mdl")}).Status, 2);
  EXPECT_EQ(Find({QStringLiteral("web/root.mdl"), QStringLiteral("  ")}).Status, 2);
  EXPECT_EQ(
      Find({QStringLiteral("--fuzzy"), QStringLiteral("web/root.mdl"), QStringLiteral("x")}).Status,
      2);
  // --help exits with 0, and the program's own help lists the find verb.
  const TRun help = Find({QStringLiteral("--help")});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Out.contains("Usage: mindorra find [OPTIONS] MODEL TEXT"));
  EXPECT_TRUE(help.Out.contains("0 when something matched; 1 when nothing did"));
  EXPECT_TRUE(Mindorra({QStringLiteral("--help")}).Out.contains("  find "));
}
