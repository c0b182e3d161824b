// Aids for ideas: the pool of thoughts (each shown once until it empties, the author of the
// line picked, files kept where they belong), the Oblique Thought window and its Create Cogi,
// the thought at start, and the Brainstorm window turning typed lines into hexagons.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "app/ideas/brainstormwindow.h"
#include "app/ideas/ideasbinder.h"
#include "app/ideas/quoteform.h"
#include "app/ideas/quotes.h"
#include "app/shelltestsupport.h"
#include "model/cogi.h"
#include "platform/datafolders.h"
#include "platform/text/rtfreader.h"

using namespace shelltest;

namespace {

// Returns the path so a caller can pass the written file straight on; it uses EXPECT rather than
// ASSERT because gtest's ASSERT macros only work in functions that return void.
QString Write(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

// A file that cannot be opened reads as empty, so a missing pool and an emptied pool look alike to
// the checks below.
QByteArray Read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own collection and pool files in a fresh temporary folder.
class Quotes : public ::testing::Test {
 protected:
  QString Collection(const QByteArray& lines)
  {
    return Write(dir.filePath(QStringLiteral("Quotes.txt")), lines);
  }
  QString Pool() const { return dir.filePath(QStringLiteral("ShortQuotes.txt")); }

  QTemporaryDir dir;
  // A fixed seed makes the picks, and so the order thoughts come out, the same on every run.
  QRandomGenerator random{37};
  // The picker gets the number of lines and returns an index in [0, count).
  TQuotes::TPicker pick = [this](int count) { return random.bounded(count); };
};

TEST_F(Quotes, AThoughtOfFortyCharactersEntersThePoolAndOneOfFortyOneNever)
{
  const QByteArray forty(40, 'a');
  const QByteArray fortyOne(41, 'b');
  // Characters, not bytes: forty accented letters are two bytes each in UTF-8.
  const QByteArray accented = QString(40, QChar(0xE9)).toUtf8();
  // Mixes plain, \r\n and blank lines. Only the two forty-character thoughts are expected, each
  // kept with its "=author", so the 41-character one is dropped and the blank line adds nothing.
  TQuotes quotes(Collection(forty + "=A\n" + fortyOne + "=B\r\n" + accented + "=C\n\n"), Pool());
  quotes.Refill();
  EXPECT_EQ(quotes.Lines(),
            QStringList({QString::fromLatin1(forty + "=A"), QString::fromUtf8(accented + "=C")}));
}

TEST_F(Quotes, EachThoughtShowsOnceAcrossRunsUntilThePoolEmptiesThenTheCollectionRefillsIt)
{
  const QString collection = Collection("One=a\nTwo=b\nThree=c\nFour=d\nFive=e\n");
  const QByteArray shipped = Read(collection);
  QSet<QString> shown;
  {
    // The first run sits in its own block so its TQuotes is gone before the second run reads the
    // pool file back.
    TQuotes quotes(collection, Pool());
    quotes.Load();
    shown << quotes.Take(pick).Text << quotes.Take(pick).Text;
  }
  // The next run goes on with the thoughts not yet shown.
  TQuotes quotes(collection, Pool());
  quotes.Load();
  // Five thoughts less the two shown leaves three in the pool.
  EXPECT_EQ(quotes.Lines().size(), 3);
  for (int i = 0; i < 3; ++i) {
    const TQuotes::TThought thought = quotes.Take(pick);
    EXPECT_TRUE(thought.Found);
    shown << thought.Text;
  }
  EXPECT_EQ(shown,
            QSet<QString>({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                           QStringLiteral("Four"), QStringLiteral("Five")}));
  EXPECT_TRUE(QFileInfo::exists(Pool()));
  // After all five are taken the pool file is kept but holds nothing.
  EXPECT_TRUE(Read(Pool()).isEmpty());
  // Empty: the next thought starts a new cycle.
  EXPECT_TRUE(quotes.Take(pick).Found);
  // Taking from an empty pool refills it from the collection's five lines and takes one, leaving
  // four, which are written back one per line.
  EXPECT_EQ(quotes.Lines().size(), 4);
  EXPECT_EQ(Read(Pool()).count('\n'), 4);
  EXPECT_EQ(Read(collection), shipped) << "the collection is never written";
}

TEST_F(Quotes, TheAuthorIsTakenFromTheLinePicked)
{
  const QString collection = Collection("Same words=First\nSame words=Second\nsame WORDS=Third\n");
  for (int index = 0; index < 3; ++index) {
    // Removed each round so Load starts from the collection and not from what the previous round
    // left.
    QFile::remove(Pool());
    TQuotes quotes(collection, Pool());
    quotes.Load();
    // The picker ignores the count and always gives this round's index, so the test controls which
    // of the three lines is taken.
    const TQuotes::TThought thought = quotes.Take([index](int) { return index; });
    const char* authors[] = {"First", "Second", "Third"};
    EXPECT_EQ(thought.Author, QLatin1String(authors[index]));
  }
}

TEST_F(Quotes, ALineWithoutEqualsIsAnEmptyThoughtAndNoCollectionIsNoQuotesFound)
{
  TQuotes quotes(Collection("no equals sign here\n"), Pool());
  quotes.Load();
  const TQuotes::TThought empty = quotes.Take(pick);
  EXPECT_TRUE(empty.Found);
  EXPECT_TRUE(empty.Text.isEmpty());
  EXPECT_TRUE(empty.Author.isEmpty());

  // A pool name of its own keeps the earlier pool file from being read.
  TQuotes none(dir.filePath(QStringLiteral("missing.txt")), Pool() + QStringLiteral(".other"));
  none.Load();
  const TQuotes::TThought nothing = none.Take(pick);
  EXPECT_FALSE(nothing.Found);
  EXPECT_EQ(nothing.Text, QStringLiteral("No quotes found!"));
  EXPECT_TRUE(nothing.Author.isEmpty());
}

TEST_F(Quotes, APoolThatCannotBeSavedStillGivesItsThoughtAndSaysWhy)
{
  // The pool's folder does not exist, so saving it fails.
  TQuotes quotes(Collection("Keep going=A\n"),
                 dir.filePath(QStringLiteral("no such folder/ShortQuotes.txt")));
  quotes.Load();
  EXPECT_EQ(quotes.Take(pick).Text, QStringLiteral("Keep going"));
  EXPECT_TRUE(quotes.SaveProblem().contains(QStringLiteral("no such folder")))
      << quotes.SaveProblem().toStdString();
}

// ---- The window ---------------------------------------------------------------------------

TEST_F(Quotes, CreateCogiIsDisabledWithNoThought)
{
  struct TCase {
    const char* What;
    QByteArray Collection;
    bool ModelOpen;
  };
  // The three ways the button must stay disabled: an empty collection, a line that gives an empty
  // thought, and no model open.
  const TCase cases[] = {{"no thoughts at all", "", true},
                         {"a line without a thought", "just words\n", true},
                         {"no model open", "Fine thought=A\n", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Removed so each case's pool is built from that case's collection.
    QFile::remove(Pool());
    TQuotes quotes(Collection(c.Collection), Pool());
    quotes.Load();
    TQuoteForm form(quotes, c.ModelOpen);
    int created = 0;
    form.SetCreateCogi([&created](const QString&, const QString&) { ++created; });
    form.Next();
    EXPECT_FALSE(form.CreateButton().isEnabled());
    // A disabled button's click() does nothing, so a count of zero shows the callback was never
    // reached.
    form.CreateButton().click();
    EXPECT_EQ(created, 0);
  }
  // An empty collection still lets Next show the "No quotes found!" text.
  TQuotes quotes(Collection(""), Pool());
  TQuoteForm form(quotes, true);
  form.Next();
  EXPECT_EQ(form.TextBox().toPlainText().trimmed(), QStringLiteral("No quotes found!"));
}

TEST_F(Quotes, TheWindowShowsTheThoughtLeftAndItsAuthorRightAndCopiesThemAsRichText)
{
  TQuotes quotes(Collection("Think small=Ann Example\n"), Pool());
  quotes.Load();
  TQuoteForm form(quotes, true);
  QString text, author;
  form.SetCreateCogi([&](const QString& t, const QString& a) {
    text = t;
    author = a;
  });
  form.Next();
  const QTextDocument& document = *form.TextBox().document();
  // Two blocks are expected: the thought with a trailing space, then the author.
  ASSERT_EQ(document.blockCount(), 2);
  EXPECT_EQ(document.firstBlock().text(), QStringLiteral("Think small "));
  // The mask drops the vertical flags, so only the horizontal alignment is compared.
  EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(document.lastBlock().text(), QStringLiteral("Ann Example"));
  EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  ASSERT_TRUE(form.CreateButton().isEnabled());
  form.CreateButton().click();
  // The callback gets the thought without the trailing space the window shows.
  EXPECT_EQ(text, QStringLiteral("Think small"));
  EXPECT_EQ(author, QStringLiteral("Ann Example"));

  // Cleared first so what is read back can only have come from CopyThought.
  QApplication::clipboard()->clear();
  form.CopyThought();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasHtml());
  EXPECT_TRUE(copied->html().contains(QStringLiteral("Ann Example")));
  EXPECT_TRUE(copied->text().contains(QStringLiteral("Think small")));
  // Copying leaves no selection behind in the text box.
  EXPECT_FALSE(form.TextBox().textCursor().hasSelection());
}

// ---- Through the main window --------------------------------------------------------------

class Ideas : public TShellTest {
 protected:
  void TearDown() override
  {
    // InsertionPoint is static, so it is reset here to keep one test's hexagons from moving where
    // the next test places its own.
    TModelDocument::InsertionPoint = {-1.0, -1.0};
    TShellTest::TearDown();
  }
  TMainForm& StartActive()
  {
    TMainForm& form = Start();
    // Makes the form the application's active window before any command is triggered.
    QApplication::setActiveWindow(&form);
    return form;
  }
  QAction* Action(TCommandId id) { return main->Context().Commands().Action(id); }
  TModelDocument& Document() { return main->ActiveModel()->Document(); }
  // Only the cogis among the document's objects, in the order the document holds them.
  std::vector<TCogi*> Hexagons()
  {
    std::vector<TCogi*> cogis;
    for (CGPObject* object : Document().Objects)
      if (auto* cogi = dynamic_cast<TCogi*>(object)) cogis.push_back(cogi);
    return cogis;
  }
  // The user's pool, as a previous run left it.
  void Pool(const QByteArray& lines)
  {
    // The pool goes into the folder PrepareUserFolder returns, where the program looks for it.
    const QString folder = TDataFolders::Current().PrepareUserFolder();
    Write(folder + QStringLiteral("/ShortQuotes.txt"), lines);
  }
  // Acts on the next modal window of a kind when it shows; fails when another shows first.
  template <typename T>
  void WhenShown(std::function<void(T&)> act)
  {
    // A zero-delay timer fires once the event loop turns. That happens inside the modal window's
    // own loop after the triggering call, so the window is on screen by then.
    QTimer::singleShot(0, [act] {
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!window) {
        ADD_FAILURE() << "the window did not show: "
                      << (QApplication::activeModalWidget()
                              ? QApplication::activeModalWidget()->metaObject()->className()
                              : "none");
        // Closing the wrong window ends its loop so the test goes on instead of hanging.
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      act(*window);
    });
  }
};

TEST_F(Ideas, CreateCogiAddsTheThoughtAndThePoolIsWrittenToTheUsersFolderNotBesideTheProgram)
{
  StartActive();
  Pool("Walk around it=Mindorra\n");
  const QString shipped = TIdeasBinder::CollectionPath();
  ASSERT_FALSE(shipped.isEmpty());
  // Kept so the end of the test can show the shipped collection was not written.
  const QByteArray shippedBytes = Read(shipped);
  WhenShown<TQuoteForm>([](TQuoteForm& form) {
    EXPECT_EQ(form.Current().Text, QStringLiteral("Walk around it"));
    form.CreateButton().click();
    form.StartupBox().setChecked(true);
    form.CloseButton().click();
  });
  // trigger() returns only after the modal window closes, so the hexagon is already there on the
  // next line.
  Action(TCommandId::ObliqueThought)->trigger();
  const std::vector<TCogi*> cogis = Hexagons();
  ASSERT_EQ(cogis.size(), 1u);
  // The text and notes are stored as rich text. The thought lands in the text and its author in
  // the notes.
  EXPECT_EQ(TRtfReader::PlainText(cogis[0]->Text).trimmed(), QStringLiteral("Walk around it"));
  EXPECT_EQ(TRtfReader::PlainText(cogis[0]->Notes).trimmed(), QStringLiteral("Mindorra"));
  // Making the hexagon adds exactly one undo step.
  EXPECT_EQ(Document().UndoList.size(), 1u);
  EXPECT_TRUE(main->Context().Store().Boolean("Quotes/Show on Startup"));
  // The pool is the user's and is now empty; the shipped collection stays as it was.
  EXPECT_TRUE(Read(TIdeasBinder::PoolPath()).isEmpty());
  EXPECT_TRUE(TIdeasBinder::PoolPath().startsWith(Path(QStringLiteral("data/Mindorra/"))));
  EXPECT_EQ(Read(shipped), shippedBytes);
}

TEST_F(Ideas, TheThoughtAtStartShowsOnlyWhileItsBoxStaysTicked)
{
  // %20 is how QSettings' ini format writes a space in a key name.
  WriteSettings(QStringLiteral("[Quotes]\nShow%20on%20Startup=true\n"));
  int shown = 0;
  WhenShown<TQuoteForm>([&shown](TQuoteForm& form) {
    ++shown;
    EXPECT_TRUE(form.StartupBox().isChecked());
    EXPECT_TRUE(form.Current().Found);
    form.StartupBox().setChecked(false);
    form.CloseButton().click();
  });
  // Start shows the thought window once, as the setting asks. Unticking the box there stores
  // false.
  Start();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(main->Context().Store().Boolean("Quotes/Show on Startup"));
  // Next start: nothing modal shows.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a window showed at start";
      modal->close();
    }
  });
  Restart();
  // The wait runs the guard's timer now when nothing modal showed, so it cannot fire during a
  // later test.
  QTest::qWait(1);  // the guard runs here when nothing showed
}

TEST_F(Ideas, CreateObliqueThoughtCogiNeedsAModelAndGoesOnAlongTheRow)
{
  StartActive();
  Pool("First thought=A\nSecond thought=B\n");
  // Two thoughts without opening the window. The second is placed on the same row, directly right
  // of the first, at X plus Width.
  Action(TCommandId::ThoughtCogi)->trigger();
  Action(TCommandId::ThoughtCogi)->trigger();
  const std::vector<TCogi*> cogis = Hexagons();
  ASSERT_EQ(cogis.size(), 2u);
  EXPECT_DOUBLE_EQ(cogis[1]->Y, cogis[0]->Y);
  EXPECT_DOUBLE_EQ(cogis[1]->X, cogis[0]->X + cogis[0]->Width);
  QSet<QString> texts;
  for (TCogi* cogi : cogis)
    texts << TRtfReader::PlainText(cogi->Text).trimmed();
  // Compared as a set because the random picker decides which thought comes first.
  EXPECT_EQ(texts,
            QSet<QString>({QStringLiteral("First thought"), QStringLiteral("Second thought")}));

  // Answers the save prompt with No.
  dialogs.answers.push_back(TAnswer::No);  // not saved
  Action(TCommandId::FileClose)->trigger();
  ASSERT_EQ(main->ActiveModel(), nullptr);
  // Without a model, the commands that add to a model are disabled. The two that open a window
  // stay enabled.
  EXPECT_FALSE(Action(TCommandId::ThoughtCogi)->isEnabled());
  EXPECT_FALSE(Action(TCommandId::BrainstormButton)->isEnabled());
  EXPECT_TRUE(Action(TCommandId::CogiBrainstorm)->isEnabled());
  EXPECT_TRUE(Action(TCommandId::ObliqueThought)->isEnabled());
}

TEST_F(Ideas, BrainstormTurnsEachLineTypedIntoAHexagonInARow)
{
  StartActive();
  WhenShown<TBrainstormWindow>([](TBrainstormWindow& window) {
    // Create starts disabled on an empty line and is enabled again only by typing.
    EXPECT_FALSE(window.CreateButton().isEnabled());
    EXPECT_EQ(window.focusWidget(), &window.Edit());
    for (const char* line : {"alpha", "beta", "gamma"}) {
      QTest::keyClicks(&window.Edit(), QLatin1String(line));
      EXPECT_TRUE(window.CreateButton().isEnabled());
      // Return makes a hexagon from the line and clears the edit.
      QTest::keyClick(&window.Edit(), Qt::Key_Return);
      EXPECT_TRUE(window.Edit().text().isEmpty());
      EXPECT_FALSE(window.CreateButton().isEnabled());
    }
    // Return on an empty line makes nothing.
    QTest::keyClick(&window.Edit(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    // Escape closes the window and ends the modal loop.
    QTest::keyClick(&window.Edit(), Qt::Key_Escape);
  });
  Action(TCommandId::CogiBrainstorm)->trigger();
  const std::vector<TCogi*> cogis = Hexagons();
  ASSERT_EQ(cogis.size(), 3u);
  const char* texts[] = {"alpha", "beta", "gamma"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TRtfReader::PlainText(cogis[i]->Text).trimmed(), QLatin1String(texts[i]));
    EXPECT_DOUBLE_EQ(cogis[i]->Y, cogis[0]->Y);
    if (i > 0) EXPECT_DOUBLE_EQ(cogis[i]->X, cogis[i - 1]->X + cogis[i - 1]->Width);
  }
  // One undo step per line, each with this caption.
  EXPECT_EQ(Document().UndoList.size(), 3u);
  EXPECT_EQ(Document().UndoList.back().Caption, QStringLiteral("Create Brainstorm Cogi"));
}

TEST_F(Ideas, ANewSessionPassesOverTheHexagonsOfTheLastInsteadOfHidingThem)
{
  StartActive();
  // One brainstorm session: type each line with Return, then close the window.
  const auto session = [this](QStringList lines) {
    WhenShown<TBrainstormWindow>([lines](TBrainstormWindow& window) {
      for (const QString& line : lines) {
        QTest::keyClicks(&window.Edit(), line);
        QTest::keyClick(&window.Edit(), Qt::Key_Return);
      }
      window.CloseButton().click();
    });
    Action(TCommandId::BrainstormButton)->trigger();
  };
  session({QStringLiteral("one"), QStringLiteral("two")});
  session({QStringLiteral("three")});
  Pool("Four=A\n");
  // Two brainstorm sessions and a thought all go on along one row, giving four hexagons side by
  // side.
  Action(TCommandId::ThoughtCogi)->trigger();
  std::vector<TCogi*> cogis = Hexagons();
  ASSERT_EQ(cogis.size(), 4u);
  for (std::size_t i = 1; i < cogis.size(); ++i) {
    EXPECT_DOUBLE_EQ(cogis[i]->Y, cogis[0]->Y);
    EXPECT_DOUBLE_EQ(cogis[i]->X, cogis[i - 1]->X + cogis[i - 1]->Width);
  }
  // A hexagon moved away by the user frees its place for the next.
  const TModelPoint first{cogis[0]->X, cogis[0]->Y};
  // Moving the first hexagon by 5 frees the place it held.
  cogis[0]->X += 5;
  session({QStringLiteral("five")});
  // The next hexagon takes the freed first place instead of going to the end of the row.
  EXPECT_DOUBLE_EQ(Hexagons().back()->X, first.X);
  EXPECT_DOUBLE_EQ(Hexagons().back()->Y, first.Y);
}

TEST_F(Ideas, BrainstormWithoutAModelOpensOneForTheFirstLine)
{
  StartActive();
  // Closes the only model, so the brainstorm has no model to add to.
  Action(TCommandId::FileClose)->trigger();
  ASSERT_TRUE(main->Models().isEmpty());
  WhenShown<TBrainstormWindow>([](TBrainstormWindow& window) {
    QTest::keyClicks(&window.Edit(), QStringLiteral("first idea"));
    // Clicking Create makes a line into a hexagon just as Return does.
    window.CreateButton().click();
    window.CloseButton().click();
  });
  Action(TCommandId::CogiBrainstorm)->trigger();
  // A model was opened to take the first line.
  ASSERT_EQ(main->Models().size(), 1);
  ASSERT_EQ(Hexagons().size(), 1u);
  EXPECT_EQ(TRtfReader::PlainText(Hexagons()[0]->Text).trimmed(), QStringLiteral("first idea"));
}

}  // namespace
