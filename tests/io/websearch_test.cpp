// Finding text across a web of linked models read from their files: each model once, links
// followed as navigation follows them, unreadable models said and skipped, bounds kept.
#include "io/search/websearch.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/iotestsupport.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "model/embedded/clipart.h"
#include "model/objectkind.h"
#include "platform/printerinfo.h"
#include "platform/streams/streamerror.h"
#include "platform/text/rtfwriter.h"

namespace {

// What SaveModel writes for one Cogi; an empty Link or Notes leaves that part unset.
struct TCogiWanted {
  QString Text;
  QString Link;
  QString Notes;
};

// Writes a model file of Cogis placed 2 inches apart from x=1, first making any missing folders on
// the path. SetLink gets no document here, so every link is by file name.
void SaveModel(const QString& path, const std::vector<TCogiWanted>& cogis)
{
  TModelDocument document;
  double x = 1;
  for (const TCogiWanted& wanted : cogis) {
    TCogi* cogi = iotest::AddCogi(document, x, 1, 7, wanted.Text);
    if (!wanted.Link.isEmpty()) cogi->SetLink(wanted.Link, nullptr);
    if (!wanted.Notes.isEmpty()) cogi->Notes = TRtfWriter::CentredText(wanted.Notes);
    x += 2;
  }
  QDir().mkpath(QFileInfo(path).path());
  TModelFile::SaveModelFile(document, path);
}

// One match as recorded, so a test can compare the model's shown name, the object number, whether
// the match was in notes and the object's text.
struct TFound {
  QString Model;
  int Number;
  bool InNotes;
  QString Text;
};

// Collects every callback of a search in call order. When cancelAfterFirst is set, Found sets the
// flag the search checks, so the run stops from inside its own callback; cancel must then point at
// the request's flag.
class TRecordingSink : public IFindSink {
 public:
  void ModelStarted(const QString& shown, int) override { started << shown; }
  void Found(const TFindMatch& match) override
  {
    found.push_back({match.ModelShown, match.Number, match.InNotes, match.ObjectText});
    matches.push_back(match);
    if (cancelAfterFirst) cancel->store(true);
  }
  void Unreadable(const QString& shown, const QString& message, bool first) override
  {
    unreadable << shown + QStringLiteral(": ") + message;
    // first marks a failure of a root model, as opposed to one reached by a link.
    if (first) ++firstUnreadable;
  }
  QStringList started;
  QStringList unreadable;
  std::vector<TFound> found;
  std::vector<TFindMatch> matches;
  int firstUnreadable = 0;
  bool cancelAfterFirst = false;
  std::atomic<bool>* cancel = nullptr;
};

// The root path also serves as its shown name, and no in-memory texts are given, so the search
// reads the file itself.
TWebSearchRequest Request(const QString& root, const QString& text, bool followLinks = true)
{
  TWebSearchRequest request;
  request.Options.Text = text;
  request.Roots.push_back({root, root, std::nullopt});
  request.FollowLinks = followLinks;
  return request;
}

class WebSearch : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Relative paths in the tests and in links resolve against the temporary folder, which is made
    // the current directory here.
    ASSERT_TRUE(top.isValid());
    ASSERT_TRUE(QDir::setCurrent(top.path()));
    // web/root -> b, sub\c, missing, ../outside.mdl, a page and a damaged model;
    // b -> root (a cycle) and sub/c again; sub/c -> ../b and d; d -> c.
    SaveModel(QStringLiteral("web/root.mdl"),
              {{QStringLiteral("Root idea"), QStringLiteral("b.mdl"), {}},
               {QStringLiteral("To C"), QStringLiteral("sub\\c.mdl"), {}},
               {QStringLiteral("Gone"), QStringLiteral("missing.mdl"), {}},
               {QStringLiteral("Outside"), QStringLiteral("../outside.mdl"), {}},
               {QStringLiteral("A page"), QStringLiteral("https://example.org/x.mdl"), {}},
               {QStringLiteral("Damaged"), QStringLiteral("bad.mdl"), {}}});
    SaveModel(QStringLiteral("web/b.mdl"),
              {{QStringLiteral("Back to root"), QStringLiteral("root.mdl"), {}},
               {QStringLiteral("Марс\nи ВЕНЕРА"), QStringLiteral("sub/c.mdl"),
                QStringLiteral("planets: an idea")}});
    SaveModel(QStringLiteral("web/sub/c.mdl"),
              {{QStringLiteral("c to b"), QStringLiteral("../b.mdl"), {}},
               {QStringLiteral("to d"), QStringLiteral("d.mdl"), {}}});
    SaveModel(QStringLiteral("web/sub/d.mdl"),
              {{QStringLiteral("Café ideas"), QStringLiteral("c.mdl"), {}}});
    SaveModel(QStringLiteral("outside.mdl"), {{QStringLiteral("Idea outside the tree"), {}, {}}});
    // Counts that run past the end of the file.
    QByteArray bad;
    {
      TModelDocument document;
      iotest::AddCogi(document, 1, 1, 7, QStringLiteral("idea never read"));
      bad = TModelStream::WriteModel(document, false);
    }
    // Removing the last 40 bytes leaves counts that claim more data than the file holds, so
    // reading fails partway through rather than at the header.
    bad.chop(40);
    QFile file(QStringLiteral("web/bad.mdl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bad);
  }
  QTemporaryDir top;
};

}  // namespace

TEST_F(WebSearch, EachModelOnceThroughCyclesOutsideTheTreeAndRelativeLinks)
{
  TRecordingSink sink;
  // Models are reached in this order: root, then its links b, sub\c (the same file as sub/c),
  // missing, ../outside.mdl and bad. The web page is not a model and is never started. b and c
  // link back to visited models, and only c adds d.
  const TWebSearchSummary summary =
      TWebSearch::Run(Request(QStringLiteral("web/root.mdl"), QStringLiteral("idea")), sink);
  // Breadth first, as the links were met; named as reached from the first model.
  EXPECT_EQ(sink.started,
            (QStringList{"web/root.mdl", "web/b.mdl", "web/sub/c.mdl", "web/missing.mdl",
                         "outside.mdl", "web/bad.mdl", "web/sub/d.mdl"}));
  // The four matches are "Root idea", b's notes "planets: an idea", the outside model, and "Café
  // ideas", which contains idea without it being a whole word.
  ASSERT_EQ(sink.found.size(), 4u);
  EXPECT_EQ(sink.found[0].Model, QStringLiteral("web/root.mdl"));
  EXPECT_EQ(sink.found[0].Number, 1);
  EXPECT_FALSE(sink.found[0].InNotes);
  // A match in the notes names the object by its text, breaks as spaces.
  EXPECT_EQ(sink.found[1].Model, QStringLiteral("web/b.mdl"));
  EXPECT_EQ(sink.found[1].Number, 2);
  EXPECT_TRUE(sink.found[1].InNotes);
  EXPECT_EQ(sink.found[1].Text, QStringLiteral("Марс и ВЕНЕРА"));
  EXPECT_EQ(sink.found[2].Model, QStringLiteral("outside.mdl"));
  EXPECT_EQ(sink.found[3].Model, QStringLiteral("web/sub/d.mdl"));
  EXPECT_EQ(sink.found[3].Text, QStringLiteral("Café ideas"));
  // The missing and the damaged model are said, named, and counted; nothing else is.
  ASSERT_EQ(sink.unreadable.size(), 2);
  EXPECT_EQ(sink.unreadable[0], QStringLiteral("web/missing.mdl: File not found."));
  EXPECT_TRUE(sink.unreadable[1].startsWith(QLatin1String("web/bad.mdl: Stream read error")))
      << sink.unreadable[1].toStdString();
  // The root itself was read, so no failure was of a first model.
  EXPECT_EQ(sink.firstUnreadable, 0);
  // Searched counts the five models that were read; the missing and damaged ones count as
  // unreadable instead, and 5 + 2 makes the seven started.
  EXPECT_EQ(summary.Searched, 5);
  EXPECT_EQ(summary.Unreadable, 2);
  EXPECT_EQ(summary.Matches, 4);
  EXPECT_FALSE(summary.ModelsCut || summary.Cancelled || summary.MatchesCut);
}

TEST_F(WebSearch, NotesLinksAndTheFirstModelFollowTheOptions)
{
  TRecordingSink sink;
  TWebSearchRequest request = Request(QStringLiteral("web/root.mdl"), QStringLiteral("planets"));
  // planets appears only in b's notes, so leaving notes out finds nothing.
  request.Options.InNotes = false;
  EXPECT_EQ(TWebSearch::Run(request, sink).Matches, 0);

  // Without links only the first model is read.
  TRecordingSink alone;
  const TWebSearchSummary summary = TWebSearch::Run(
      Request(QStringLiteral("web/root.mdl"), QStringLiteral("idea"), false), alone);
  EXPECT_EQ(alone.started, QStringList{QStringLiteral("web/root.mdl")});
  // Only "Root idea" matches in root itself.
  EXPECT_EQ(summary.Matches, 1);

  // A first model that cannot be read is said as such; whole words and case on Cyrillic.
  TRecordingSink missing;
  TWebSearch::Run(Request(QStringLiteral("web/none.mdl"), QStringLiteral("x")), missing);
  EXPECT_EQ(missing.firstUnreadable, 1);
  TRecordingSink words;
  TWebSearchRequest venus = Request(QStringLiteral("web/b.mdl"), QStringLiteral("венера"), false);
  venus.Options.WholeWords = true;
  // Whole-word matching ignores case unless asked, so венера matches ВЕНЕРА in b.
  EXPECT_EQ(TWebSearch::Run(venus, words).Matches, 1);
  venus.Options.MatchCase = true;
  EXPECT_EQ(TWebSearch::Run(venus, words).Matches, 0);
  venus.Options.Text = QStringLiteral("ВЕН");
  venus.Options.MatchCase = false;
  // ВЕН is only part of ВЕНЕРА, so whole words reject it.
  EXPECT_EQ(TWebSearch::Run(venus, words).Matches, 0);
}

TEST_F(WebSearch, AHostileModelInTheWebIsSkippedAndNamed)
{
  // A model that is a FIFO, a folder, random bytes and a file of the earlier text version
  // without objects: none stops the search or hangs it.
  ASSERT_EQ(::mkfifo("web/fifo.mdl", 0600), 0);
  QDir().mkpath(QStringLiteral("web/folder.mdl"));
  QFile noise(QStringLiteral("web/noise.mdl"));
  ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
  noise.write(QByteArray(5000, '\xff'));
  noise.close();
  SaveModel(QStringLiteral("web/hostile.mdl"),
            {{QStringLiteral("fifo"), QStringLiteral("fifo.mdl"), {}},
             {QStringLiteral("folder"), QStringLiteral("folder.mdl"), {}},
             {QStringLiteral("noise"), QStringLiteral("noise.mdl"), {}},
             {QStringLiteral("last idea"), QStringLiteral("../outside.mdl"), {}}});
  TRecordingSink sink;
  const TWebSearchSummary summary =
      TWebSearch::Run(Request(QStringLiteral("web/hostile.mdl"), QStringLiteral("idea")), sink);
  // fifo, folder and noise each fail, in link order, and outside is still read.
  EXPECT_EQ(summary.Unreadable, 3);
  ASSERT_EQ(sink.unreadable.size(), 3);
  EXPECT_TRUE(sink.unreadable[0].startsWith(QLatin1String("web/fifo.mdl: ")));
  EXPECT_TRUE(sink.unreadable[1].startsWith(QLatin1String("web/folder.mdl: ")));
  EXPECT_TRUE(sink.unreadable[2].startsWith(QLatin1String("web/noise.mdl: ")));
  // The rest of the web is still searched.
  EXPECT_EQ(summary.Matches, 2);
  EXPECT_EQ(sink.found.back().Model, QStringLiteral("outside.mdl"));
}

TEST_F(WebSearch, StopsAtTheModelBoundWhenCancelledAndAtTheMatchBound)
{
  // A chain of ten models, each linking the next.
  for (int i = 0; i < 10; ++i)
    SaveModel(QStringLiteral("chain/%1.mdl").arg(i),
              {{QStringLiteral("idea %1").arg(i), QStringLiteral("%1.mdl").arg(i + 1), {}}});
  // MaxModels 4 stops the run after models 0, 1, 2 and 3.
  TWebSearchRequest request = Request(QStringLiteral("chain/0.mdl"), QStringLiteral("idea"));
  request.MaxModels = 4;
  TRecordingSink bounded;
  TWebSearchSummary summary = TWebSearch::Run(request, bounded);
  EXPECT_EQ(summary.Searched, 4);
  EXPECT_TRUE(summary.ModelsCut);

  std::atomic<bool> cancel = false;
  request.MaxModels = 500;
  request.Cancel = &cancel;
  TRecordingSink cancelling;
  cancelling.cancelAfterFirst = true;
  cancelling.cancel = &cancel;
  // The sink sets the flag at its first match, in 0.mdl, so no other model is read.
  summary = TWebSearch::Run(request, cancelling);
  EXPECT_TRUE(summary.Cancelled);
  EXPECT_EQ(summary.Searched, 1);
  EXPECT_EQ(cancelling.found.size(), 1u);

  request.Cancel = nullptr;
  request.MaxMatches = 3;
  TRecordingSink matches;
  // Each model of the chain has one match, so 3 matches end the run within the third model.
  summary = TWebSearch::Run(request, matches);
  EXPECT_TRUE(summary.MatchesCut);
  EXPECT_EQ(matches.found.size(), 3u);
  // The last model, ten links away, linking a model that does not exist.
  request.MaxMatches = 0;
  TRecordingSink all;
  // With MaxMatches at 0 the run reaches all ten models, and the link from 9.mdl to 10.mdl is the
  // one failure.
  summary = TWebSearch::Run(request, all);
  EXPECT_EQ(summary.Searched, 10);
  EXPECT_EQ(all.unreadable, QStringList{QStringLiteral("chain/10.mdl: File not found.")});
}

TEST_F(WebSearch, AModelOpenInAWindowIsSearchedAsItStands)
{
  // b is open with an unsaved change; a new model, never saved, is linked from root's window.
  TModelDocument root;
  // root exists only in memory and links b by file name; its second Cogi links unsaved by
  // document, which has no file name at all.
  iotest::AddCogi(root, 1, 1, 7, QStringLiteral("first"))
      ->SetLink(QStringLiteral("b.mdl"), nullptr);
  TModelDocument unsaved;
  iotest::AddCogi(unsaved, 1, 1, 7, QStringLiteral("fresh idea"));
  iotest::AddCogi(root, 3, 1, 7, QStringLiteral("new"))->SetLink(QString(), &unsaved);
  TModelDocument b;
  // b is loaded from disk and then changed without saving, so a match in the changed text shows
  // that the open copy is searched instead of the file.
  TModelFile::OpenModelFile(b, QStringLiteral("web/b.mdl"), false);
  b.Objects[0]->Text = TRtfWriter::CentredText(QStringLiteral("an idea not saved yet"));

  const QString folder = QDir(QStringLiteral("web")).absolutePath();
  TWebSearchRequest request;
  request.Options.Text = QStringLiteral("idea");
  request.Roots.push_back(
      {{}, {}, TModelTexts::FromDocument(root, QStringLiteral("Model 1"), folder)});
  request.Open.push_back(TModelTexts::FromDocument(b, QStringLiteral("b.mdl"), folder));
  request.Open.push_back(TModelTexts::FromDocument(unsaved, QStringLiteral("Model 2"), folder));
  TRecordingSink sink;
  TWebSearch::Run(request, sink);
  ASSERT_GE(sink.found.size(), 3u);
  // b is started under its absolute path, as the link from root resolves it, while unsaved keeps
  // the name given with its texts.
  EXPECT_EQ(sink.started.mid(0, 3),
            (QStringList{"Model 1", QFileInfo("web/b.mdl").absoluteFilePath(), "Model 2"}));
  EXPECT_EQ(sink.found[0].Text, QStringLiteral("an idea not saved yet"));
  // ModelId ties each match to its open document through IdOf on that document's address.
  EXPECT_EQ(sink.matches[0].ModelId, TModelTexts::IdOf(&b));
  EXPECT_EQ(sink.found[2].Text, QStringLiteral("fresh idea"));
  EXPECT_EQ(sink.matches[2].ModelId, TModelTexts::IdOf(&unsaved));
}

TEST(WebSearchLines, MatchesAreShownInTheirParagraphCutAroundTheFirst)
{
  TModelTexts model;
  const QString longLine =
      QString(300, QLatin1Char('x')) + QStringLiteral(" needle ") + QString(300, QLatin1Char('y'));
  // Object 1 has two text paragraphs with needle in both cases, plus long notes; object 2 has a
  // text whose paragraphs split "over lines". The fields after the texts are left empty or zero.
  model.Objects.push_back({1,
                           1,
                           TRtfWriter::CentredText(QStringLiteral("a needle\nand NEEDLE")),
                           TRtfWriter::CentredText(longLine),
                           {},
                           0});
  model.Objects.push_back(
      {2,
       2,
       TRtfWriter::CentredText(QStringLiteral("split over\nlines, and needle needle")),
       {},
       {},
       0});
  // Three matches are expected, one per object part that holds the text rather than one per
  // occurrence: object 1's text, object 1's notes and object 2's text. Every paragraph holding a
  // hit is given as a line.
  const std::vector<TFindMatch> found =
      TWebSearch::SearchModel(model, {QStringLiteral("needle"), false, false, true});
  ASSERT_EQ(found.size(), 3u);
  ASSERT_EQ(found[0].Lines.size(), 2u);
  EXPECT_EQ(found[0].Lines[0].Text, QStringLiteral("a needle"));
  EXPECT_EQ(found[0].Lines[1].Text, QStringLiteral("and NEEDLE"));
  // "and NEEDLE" holds the word from index 4 for 6 characters, and case is ignored.
  EXPECT_EQ(found[0].Lines[1].Spans, (std::vector<TTextSpan>{{4, 6}}));
  // A long paragraph is cut around its match, which keeps its place in the cut line.
  ASSERT_EQ(found[1].Lines.size(), 1u);
  const TFoundLine& cut = found[1].Lines[0];
  // The two extra characters leave room for an ellipsis at each end.
  EXPECT_LE(cut.Text.size(), TWebSearchRequest::kMaxLineLength + 2);
  EXPECT_TRUE(cut.Text.startsWith(QStringLiteral("\u2026")));
  EXPECT_TRUE(cut.Text.endsWith(QStringLiteral("\u2026")));
  ASSERT_EQ(cut.Spans.size(), 1u);
  EXPECT_EQ(cut.Text.mid(cut.Spans[0].Start, cut.Spans[0].Length), QStringLiteral("needle"));
  // A notes match names its object by the object's text, with the break turned into a space.
  EXPECT_EQ(found[1].ObjectText, QStringLiteral("a needle and NEEDLE"));
  // A phrase over a break is found, and its line runs over both paragraphs.
  const std::vector<TFindMatch> phrase =
      TWebSearch::SearchModel(model, {QStringLiteral("over lines"), false, false, true});
  ASSERT_EQ(phrase.size(), 1u);
  EXPECT_EQ(phrase[0].Lines[0].Text, QStringLiteral("split over lines, and needle needle"));
  // Both needles in object 2's line are marked.
  EXPECT_EQ(found[2].Lines[0].Spans.size(), 2u);
}

TEST(StoredObjects, ReadsTextsAndLinksWithoutPicturesAndRefusesWhatOpeningRefuses)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.mdl"));
  {
    TModelDocument document;
    // The saved model holds the rich model plus a clipart whose picture comes before its text, so
    // the reader has to pass over the picture's bytes to reach the text.
    iotest::BuildRichModel(document);
    auto* clip = static_cast<TClipart*>(document.CreateObject(okClipart));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    clip->Picture = TPicture::FromImage(image);
    clip->Text = TRtfWriter::CentredText(QStringLiteral("after the picture"));
    clip->Recalculate(&document.Objects, true);
    TModelFile::SaveModelFile(document, path);
  }
  TModelDocument full;
  // The full open serves as the reference for the number, text and notes of each object.
  TModelFile::OpenModelFile(full, path, true);
  TDefaultPrinter printer;
  TModelDocument stored(&printer);
  TModelFile::ReadStoredObjects(stored, path);
  ASSERT_EQ(stored.Objects.size(), full.Objects.size());
  for (std::size_t i = 0; i < full.Objects.size(); ++i) {
    EXPECT_EQ(stored.Objects[i]->Number, full.Objects[i]->Number);
    EXPECT_EQ(stored.Objects[i]->Text, full.Objects[i]->Text);
    EXPECT_EQ(stored.Objects[i]->Notes, full.Objects[i]->Notes);
  }
  // The picture was passed over, and the record after it read in its place.
  EXPECT_FALSE(static_cast<TClipart*>(stored.Objects.back())->Picture);
  EXPECT_TRUE(static_cast<TClipart*>(full.Objects.back())->Picture);

  // Cutting 10 bytes leaves the last record short, and a folder is not a model file; both must
  // throw EStreamError.
  QFile::resize(path, QFileInfo(path).size() - 10);
  TModelDocument cut(&printer);
  EXPECT_THROW(TModelFile::ReadStoredObjects(cut, path), EStreamError);
  TModelDocument folder(&printer);
  EXPECT_THROW(TModelFile::ReadStoredObjects(folder, dir.path()), EStreamError);
}
