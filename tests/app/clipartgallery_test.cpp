// The clipart gallery as its user meets it: the shipped clips on a fresh home, importing,
// sorting and removing clips, category names refused, a damaged catalogue kept as it is,
// long work under a modal progress, the Open Clip Art offer, and the chosen picture inserted
// into the model or made its background.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "app/clipart/clipartdlg.h"
#include "app/clipart/clipartgallery.h"
#include "app/clipart/clipcollection.h"
#include "app/clipart/clippropertiesdlg.h"
#include "app/shelltestsupport.h"
#include "io/clipart/clipthumbnail.h"
#include "model/embedded/clipart.h"
#include "platform/datafolders.h"

using namespace shelltest;

namespace {

const QString kAll(TClipartCatalogue::kAllCategories);

// Reads a whole file, or gives empty bytes when it cannot be opened, so a missing file is compared
// as empty rather than ending the test.
QByteArray Read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under a folder with its size and time, to see that nothing there changed.
QStringList Listing(const QString& folder)
{
  QStringList files;
  // Nested folders are listed too, so a file written anywhere below the folder shows up as a
  // changed listing.
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // One line per file with its path, its size and its modification time in milliseconds, so a
    // rewritten file normally shows as a changed size or time.
    files << QStringLiteral("%1 %2 %3")
                 .arg(info.filePath())
                 .arg(info.size())
                 .arg(info.lastModified().toMSecsSinceEpoch());
  }
  // Sorted because the iterator's order is not fixed, so two listings of the same unchanged files
  // compare equal.
  files.sort();
  return files;
}

// Gives the texts of a menu's actions, leaving out separators, that are enabled when enabled is
// true or disabled when it is false, in menu order. Tests use it to check which commands a state
// offers.
QStringList Texts(const QMenu& menu, bool enabled)
{
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator() && action->isEnabled() == enabled) texts << action->text();
  return texts;
}

// Each test builds its own gallery and window through Open. Answers for the Clip Properties dialog
// come from the answers queue, and every question asked is kept in questions for later checks.
class Gallery : public TShellTest {
 protected:
  void SetUp() override
  {
    TShellTest::SetUp();
    // Failing here stops any test that has no shipped folder, since every check on the shipped
    // clips would then mean nothing.
    folders = std::make_unique<TDataFolders>(TDataFolders::Current());
    ASSERT_FALSE(folders->ShippedFolder().isEmpty());
  }
  void TearDown() override
  {
    // The window goes before the gallery it was built on, so it never outlives the gallery it
    // refers to.
    dlg.reset();
    gallery.reset();
    TShellTest::TearDown();
  }

  QString Catalogue() const { return TClipartGallery::DefaultCataloguePath(*folders); }
  // The gallery as one use opens it, and its window shown.
  TClipartDlg& Open(bool addShipped = true)
  {
    // The old window is destroyed before the gallery it refers to is replaced on the next line.
    dlg.reset();
    // With addShipped false the catalogue starts empty, so the test controls every clip in it. The
    // catalogue sits at the user's default path.
    gallery = std::make_unique<TClipartGallery>(TClipartGallery::TOptions{
        .CataloguePath = Catalogue(), .Folders = *folders, .AddShippedClips = addShipped});
    gallery->Open();
    dlg = std::make_unique<TClipartDlg>(*gallery, dialogs);
    // The hook stands in for the real dialog. It records the question, then hands back the next
    // queued answer and removes it from the queue. It runs onQuestion after that, so a test can
    // act while the question is still open. If no answer is queued, the test fails and the hook
    // returns an empty answer, which ticks nothing.
    dlg->SetHooks({.ClipProperties = [this](QWidget*, const TClipQuestion& question) {
      questions.push_back(question);
      if (answers.empty()) {
        ADD_FAILURE() << "unexpected Clip Properties for " << question.Key.toStdString();
        return TClipAnswer{};
      }
      const TClipAnswer answer = answers.front();
      answers.pop_front();
      if (onQuestion) onQuestion();
      return answer;
    }});
    dlg->show();
    return *dlg;
  }
  // Closing the window: the catalogue is written when it changed.
  void Close()
  {
    // The window is rejected first, and the catalogue is saved only when modified. A catalogue
    // that never changed is therefore never written, and several tests check that the file is
    // absent afterwards.
    dlg->reject();
    if (gallery->Modified()) gallery->Save();
  }
  // A picture file of a size and colour.
  QString Picture(const QString& name, QSize size, QColor colour = Qt::blue)
  {
    // RGB32 has no alpha, so every pixel is exactly the fill colour and the thumbnail checks can
    // compare against QColor(...).rgb().
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = Path(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  void Choose(const QStringList& files)
  {
    // Queues the file list that the next open-file request made through the test dialogs returns.
    dialogs.openChoices.push_back(TFileChoice{files, false});
  }

  std::unique_ptr<TDataFolders> folders;
  std::unique_ptr<TClipartGallery> gallery;
  std::unique_ptr<TClipartDlg> dlg;
  // Answers for successive Clip Properties questions, used front first.
  std::deque<TClipAnswer> answers;
  // Every question the hook received, in order; tests read back() for the latest one.
  std::vector<TClipQuestion> questions;
  // Runs after each answered question, while the code that asked is still waiting for the answer.
  std::function<void()> onQuestion;
};

TEST_F(Gallery,
       AFreshHomeShowsTheShippedClipsAndTheCatalogueIsWrittenToTheUsersFolderNotBesideTheProgram)
{
  // The shipped folder's listing before anything happens, to prove at the end that opening and
  // saving wrote nothing beside the program.
  const QStringList shipped = Listing(folders->ShippedFolder());
  TClipartDlg& window = Open();
  EXPECT_TRUE(gallery->AddedShippedClips());
  EXPECT_EQ(window.ChosenCategory(), kAll);
  EXPECT_EQ(window.CategoryList().item(0)->text(), kAll);
  // Besides the all-clips entry, there must be at least four categories.
  EXPECT_GE(window.CategoryList().count(), 1 + 4);
  const QStringList keys = window.ShownKeys();
  // This is an assertion because the loop below and keys[0] further down need clips to exist.
  ASSERT_GE(keys.size(), 24);
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    // Named relative to the data folder, so that any install finds them.
    EXPECT_TRUE(key.startsWith(QStringLiteral("clipart/")));
    EXPECT_TRUE(folders->IsShipped(gallery->PathOf(key)));
    EXPECT_TRUE(QFileInfo::exists(gallery->PathOf(key)));
  }
  // Each cell is named by its file for screen readers, and its thumbnail shows something.
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&window.ClipGrid());
  ASSERT_NE(grid, nullptr);
  // There is one accessible child per shown key, in the same order, so child i pairs with keys[i].
  ASSERT_EQ(grid->childCount(), keys.size());
  for (int i = 0; i < grid->childCount(); ++i)
    EXPECT_EQ(grid->child(i)->text(QAccessible::Name), QFileInfo(keys[i]).fileName());
  const QImage first = gallery->ThumbnailImage(*gallery->Catalogue().FindClip(keys[0]));
  EXPECT_EQ(first.size(), QSize(80, 80));
  // Counts the pixels that are not white. More than an eighth of the 80 x 80 = 6400 pixels, that
  // is more than 800, shows the thumbnail draws the clip and not a blank cell.
  int drawn = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x)
      if (first.pixel(x, y) != QColor(Qt::white).rgb()) ++drawn;
  EXPECT_GT(drawn, 80 * 80 / 8);

  // Adding the shipped clips modified the catalogue, so this close writes it.
  Close();
  EXPECT_TRUE(QFileInfo::exists(Catalogue()));
  EXPECT_TRUE(Catalogue().startsWith(Path(QStringLiteral("data/Mindorra/"))));
  // The listing is identical to the one taken before: nothing in the shipped folder was written or
  // touched.
  EXPECT_EQ(Listing(folders->ShippedFolder()), shipped);
  // The user's catalogue now holds them; opening it again adds nothing.
  Open();
  // The shipped clips are added only once. The second open reads the user's catalogue, adds
  // nothing and so leaves it unmodified, and it shows the same keys in the same order.
  EXPECT_FALSE(gallery->AddedShippedClips());
  EXPECT_FALSE(gallery->Modified());
  EXPECT_EQ(dlg->ShownKeys(), keys);
}

TEST_F(Gallery, BrowseHintIsPickAnyPictureFileAndOkHintIsInsertTheSelectedClip)
{
  TClipartDlg& window = Open();
  EXPECT_EQ(window.BrowseButton().toolTip(), QStringLiteral("Pick any picture file"));
  EXPECT_EQ(window.OkButton().toolTip(), QStringLiteral("Insert the selected clip"));
  EXPECT_EQ(window.CategoriesButton().toolTip(), QStringLiteral("Remove or Rename Categories"));
  EXPECT_EQ(window.CloseButton().toolTip(), QStringLiteral("Close this window"));
  // Every control a screen reader reaches has a name of its own.
  QSet<QString> names;
  // Only buttons and list widgets are checked. Each needs a non-empty accessible name that no
  // other checked control shares.
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QListWidget*>(control)) continue;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    EXPECT_FALSE(names.contains(control->accessibleName()))
        << control->accessibleName().toStdString();
    names.insert(control->accessibleName());
  }
  // OK and Properties wait for a clip.
  EXPECT_FALSE(window.OkButton().isEnabled());
  EXPECT_FALSE(window.PropertiesButton().isEnabled());
  // Selecting the first shown clip enables both buttons. Ok then sets Result to the clip's full
  // path, not to its key.
  ASSERT_TRUE(window.SelectClip(window.ShownKeys().first()));
  EXPECT_TRUE(window.OkButton().isEnabled());
  EXPECT_TRUE(window.PropertiesButton().isEnabled());
  window.Ok();
  ASSERT_TRUE(window.Result());
  EXPECT_EQ(*window.Result(), gallery->PathOf(window.ShownKeys().first()));
}

TEST_F(Gallery, ImportingAddsNothingWithoutACategoryAndTwiceKeepsOneClipWithTheSecondCategories)
{
  TClipartDlg& window = Open(false);
  const QString picture = Picture(QStringLiteral("photo.png"), {40, 20});
  Choose({picture});
  // An empty answer ticks no category, so the import adds no clip.
  answers.push_back({});  // nothing ticked
  window.ImportClips();
  EXPECT_TRUE(gallery->Catalogue().IsEmpty());
  // A single file is asked about on its own, so the question is not marked as one of several.
  EXPECT_FALSE(questions.back().Several);

  // The same picture is imported twice. The catalogue keeps one record for it, found by its path,
  // and the second answer replaces its categories rather than adding to them.
  Choose({picture});
  answers.push_back({{QStringLiteral("Holiday")}, false});
  window.ImportClips();
  Choose({picture});
  answers.push_back({{QStringLiteral("Family"), QStringLiteral("Summer")}, false});
  window.ImportClips();
  // The second question showed the categories the clip had.
  EXPECT_EQ(questions.back().Ticked, QStringList{QStringLiteral("Holiday")});
  EXPECT_EQ(gallery->Catalogue().ClipCount(), 1);
  const TClipRecord* clip = gallery->Catalogue().FindClip(picture);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Categories, QStringList({QStringLiteral("Family"), QStringLiteral("Summer")}));
  // Its thumbnail: the 40 x 20 picture unscaled in the middle.
  const QImage thumbnail = TClipThumbnail::FromBmp(clip->Thumbnail);
  EXPECT_EQ(thumbnail.pixel(20, 30), QColor(Qt::blue).rgb());
  EXPECT_EQ(thumbnail.pixel(19, 30), QColor(Qt::white).rgb());
  EXPECT_EQ(thumbnail.pixel(59, 49), QColor(Qt::blue).rgb());
  EXPECT_EQ(thumbnail.pixel(60, 49), QColor(Qt::white).rgb());
  EXPECT_TRUE(gallery->Modified());
  // Holiday stays in the list even though no clip is in it any more.
  EXPECT_EQ(window.CategoryList().count(), 4);  // [All], Family, Holiday, Summer
}

TEST_F(Gallery, ImportingSeveralAsksOnceWhenTheAnswerIsForAllAndCancelStopsUnderItsModalProgress)
{
  TClipartDlg& window = Open(false);
  QStringList files;
  for (int i = 0; i < 4; ++i)
    files << Picture(QStringLiteral("p%1.png").arg(i), {10, 10});
  Choose(files);
  // ApplyToAll is set on the first answer, so it covers all four files: only one question is
  // asked, and it is marked as one of several.
  answers.push_back({{QStringLiteral("All of them")}, true});
  window.ImportClips();
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].Several);
  EXPECT_EQ(gallery->Catalogue().ClipsIn(QStringLiteral("All of them")).size(), 4u);

  // Three more, one question each; while the second is asked the user presses Cancel.
  QStringList more;
  for (int i = 0; i < 3; ++i)
    more << Picture(QStringLiteral("q%1.png").arg(i), {10, 10});
  Choose(more);
  // Three answers are queued, but only two are used, because Cancel comes during the second
  // question.
  for (int i = 0; i < 3; ++i)
    answers.push_back({{QStringLiteral("More")}, false});
  int asked = 0;
  // Runs inside each question, while the import's progress dialog is the active modal widget. The
  // checks confirm that the progress is application-modal and that its Cancel button has a name.
  onQuestion = [&asked] {
    ++asked;
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr) << "the import runs under a modal progress";
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->accessibleName(), QStringLiteral("Cancel"));
    if (asked == 2) cancel->click();
  };
  window.ImportClips();
  // Cancel stops the import before the third question, so asked stays at 2.
  EXPECT_EQ(asked, 2);
  // What was imported before Cancel stays.
  EXPECT_EQ(gallery->Catalogue().ClipsIn(QStringLiteral("More")).size(), 2u);
  // Once the import ends, no modal widget is left open, not even the progress dialog.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Gallery, UpdateThumbnailsAsksRemakesEveryThumbnailUnderAModalProgressAndSavesAtOnce)
{
  TClipartDlg& window = Open(false);
  QStringList files;
  for (int i = 0; i < 3; ++i) {
    files << Picture(QStringLiteral("u%1.png").arg(i), {80, 80}, Qt::red);
    // The records are made directly in the catalogue. stale keeps them, to show that a refused or
    // cancelled update leaves them exactly as they were.
    gallery->Catalogue().ImportClip(files.last(), QByteArray(), {QStringLiteral("Red")});
  }
  const auto stale = gallery->Catalogue().Records();

  // Answering No to the confirmation leaves every record as it was.
  dialogs.answers.push_back(TAnswer::No);
  window.UpdateThumbnails();
  EXPECT_EQ(gallery->Catalogue().Records(), stale);
  EXPECT_EQ(dialogs.asked.back().Text,
            QStringLiteral("Are you sure you want to update all the thumbnails?  This may take a "
                           "few minutes."));

  // Cancelled at once: nothing remade, nothing written.
  dialogs.answers.push_back(TAnswer::Yes);
  bool sawProgress = false;
  // A zero-delay timer fires once the update's event loop runs, which is while its modal progress
  // is showing. It presses Cancel at once.
  QTimer::singleShot(0, [&sawProgress] {
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (!progress) return;
    sawProgress = progress->windowModality() == Qt::ApplicationModal;
    progress->findChild<QPushButton*>()->click();
  });
  window.UpdateThumbnails();
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(gallery->Catalogue().Records(), stale);
  // After a cancelled update nothing is saved: the catalogue file was never written in this test.
  EXPECT_FALSE(QFileInfo::exists(Catalogue()));

  // The third run completes. Each remade thumbnail is red at its centre, and the result is saved
  // without the window being closed.
  dialogs.answers.push_back(TAnswer::Yes);
  window.UpdateThumbnails();
  for (const QString& file : files) {
    const QImage thumbnail =
        TClipThumbnail::FromBmp(gallery->Catalogue().FindClip(file)->Thumbnail);
    EXPECT_EQ(thumbnail.pixel(40, 40), QColor(Qt::red).rgb());
  }
  // Saved before the window closes.
  EXPECT_FALSE(gallery->Modified());
  EXPECT_EQ(TClipartCatalogue::Load(Catalogue()).Catalogue.Records(),
            gallery->Catalogue().Records());
}

TEST_F(Gallery, DeletingTheOnlyCategoryRemovesItsClipsNotTheirFilesAndTheLastRecordDeletesTheFile)
{
  TClipartDlg& window = Open(false);
  const QString picture = Picture(QStringLiteral("keep.png"), {16, 16});
  gallery->Catalogue().ImportClip(picture, QByteArray(), {QStringLiteral("Only")});
  // Saved first, so the file exists; removing the last record must then delete it when the window
  // closes.
  gallery->Save();
  ASSERT_TRUE(QFileInfo::exists(Catalogue()));
  window.Refresh();
  ASSERT_TRUE(window.ChooseCategory(QStringLiteral("Only")));

  // Answering No keeps the category, the clip and the unmodified state.
  dialogs.answers.push_back(TAnswer::No);
  window.DeleteCategory();
  EXPECT_EQ(gallery->Catalogue().ClipCount(), 1);
  EXPECT_FALSE(gallery->Modified());
  EXPECT_TRUE(dialogs.asked.back().Text.startsWith(
      QStringLiteral("Are you sure you want to delete the category 'Only'?  Clips that are only "
                     "in this category will be removed from the clipart gallery.")));

  // Answering Yes removes the clip, which was in this category only. The window falls back to the
  // all-clips view, which is now empty.
  dialogs.answers.push_back(TAnswer::Yes);
  window.DeleteCategory();
  EXPECT_TRUE(gallery->Catalogue().IsEmpty());
  EXPECT_EQ(window.ChosenCategory(), kAll);
  EXPECT_TRUE(window.ShownKeys().isEmpty());
  Close();
  // With no records left, closing removes the catalogue file. The picture file the clip named
  // stays on disk.
  EXPECT_FALSE(QFileInfo::exists(Catalogue()));
  EXPECT_TRUE(QFileInfo::exists(picture));
}

TEST_F(Gallery, ClipsLeaveACategoryByTheClipMenuAndTheGalleryWhenPropertiesTickNone)
{
  TClipartDlg& window = Open(false);
  const QString picture = Picture(QStringLiteral("two.png"), {16, 16});
  gallery->Catalogue().ImportClip(picture, QByteArray(),
                                  {QStringLiteral("First"), QStringLiteral("Second")});
  window.Refresh();
  ASSERT_TRUE(window.SelectClip(picture));
  // In [All Categories] there is no one category to leave.
  std::unique_ptr<QMenu> menu(window.ClipMenu());
  EXPECT_EQ(Texts(*menu, false), QStringList{QStringLiteral("Delete Clip")});
  // In the all-clips view, the category menu disables Delete Category and Rename Category as well.
  std::unique_ptr<QMenu> categoryMenu(window.CategoryMenu());
  EXPECT_EQ(Texts(*categoryMenu, false),
            QStringList({QStringLiteral("Delete Category"), QStringLiteral("Rename Category...")}));

  ASSERT_TRUE(window.ChooseCategory(QStringLiteral("First")));
  ASSERT_TRUE(window.SelectClip(picture));
  menu.reset(window.ClipMenu());
  // In a real category nothing in the clip menu is disabled. Delete Clip there takes the clip out
  // of First only, so it leaves this view but keeps Second.
  EXPECT_TRUE(Texts(*menu, false).isEmpty());
  window.DeleteClip();
  EXPECT_EQ(gallery->Catalogue().FindClip(picture)->Categories,
            QStringList{QStringLiteral("Second")});
  EXPECT_TRUE(window.ShownKeys().isEmpty());

  ASSERT_TRUE(window.ChooseCategory(QStringLiteral("Second")));
  ASSERT_TRUE(window.SelectClip(picture));
  // An empty answer ticks nothing. The question showed Second ticked, and the clip, now in no
  // category, leaves the catalogue.
  answers.push_back({});
  window.Properties();
  EXPECT_EQ(questions.back().Ticked, QStringList{QStringLiteral("Second")});
  EXPECT_EQ(gallery->Catalogue().FindClip(picture), nullptr);
  EXPECT_TRUE(gallery->Modified());
}

TEST_F(Gallery, RenameCategoryRefusesAnExistingOrEmptyNameAsNewCategoryDoes)
{
  TClipartDlg& window = Open(false);
  gallery->Catalogue().AddCategory(QStringLiteral("Ideas"));
  gallery->Catalogue().AddCategory(QStringLiteral("People"));
  window.Refresh();
  ASSERT_TRUE(window.ChooseCategory(QStringLiteral("Ideas")));
  // Three names are each refused with exactly one beep and one message, and change nothing: an
  // existing name, an empty name, and a name made only of spaces and line breaks.
  for (const char* typed : {"People", "", " \r\n "}) {
    SCOPED_TRACE(typed);
    // Clears the recorded beeps, messages and requests, so each case counts from zero.
    dialogs.Forget();
    dialogs.inputs.push_back(QString::fromLatin1(typed));
    window.RenameCategory();
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(gallery->Catalogue().Categories(),
              QStringList({QStringLiteral("Ideas"), QStringLiteral("People")}));
    EXPECT_FALSE(gallery->Modified());
  }
  EXPECT_EQ(dialogs.asked.front().Title, QStringLiteral("Rename Category"));
  // New Category refuses an existing name too, with its own message.
  dialogs.inputs.push_back(QStringLiteral("People"));
  window.NewCategory();
  EXPECT_EQ(dialogs.Texts(QStringLiteral("message")).last(),
            QStringLiteral("Category already exists."));

  // Line breaks are removed rather than refused. The rest of the name becomes the new name, and
  // the window moves to the renamed category.
  dialogs.inputs.push_back(QStringLiteral("Bright\r\nIdeas"));
  window.RenameCategory();
  EXPECT_EQ(gallery->Catalogue().Categories(),
            QStringList({QStringLiteral("BrightIdeas"), QStringLiteral("People")}));
  EXPECT_EQ(window.ChosenCategory(), QStringLiteral("BrightIdeas"));
  EXPECT_TRUE(gallery->Modified());
}

TEST_F(Gallery, ATruncatedOrHostileCatalogueLosesNothingAndWritesNothing)
{
  // A valid catalogue of three clips, built in memory; its written bytes are then damaged in two
  // ways.
  TClipartCatalogue whole;
  for (int i = 0; i < 3; ++i)
    whole.ImportClip(QStringLiteral("/pictures/%1.png").arg(i), QByteArray(),
                     {QStringLiteral("Kept")});
  const QByteArray bytes = whole.Write();
  QDir().mkpath(folders->UserFolder());
  // The first copy loses its last five bytes. The second has its first four bytes replaced and the
  // rest unchanged.
  const QByteArray damaged[] = {bytes.left(bytes.size() - 5),
                                QByteArray("\xFF\xFF\xFF\x7F", 4) + bytes.mid(4)};
  for (const QByteArray& file : damaged) {
    {
      // The inner block closes the file, so the bytes are on disk before the gallery reads them.
      QFile out(Catalogue());
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(file);
    }
    const QStringList before = Listing(folders->UserFolder());
    TClipartDlg& window = Open();
    // A catalogue that cannot be read whole opens read-only, and a label names its path.
    EXPECT_TRUE(gallery->ReadOnly());
    EXPECT_FALSE(gallery->AddedShippedClips()) << "nothing is added to a damaged catalogue";
    EXPECT_FALSE(window.ProblemLabel().isHidden());
    EXPECT_TRUE(window.ProblemLabel().text().contains(Catalogue()));
    // What could be read is shown; nothing can change it.
    EXPECT_LT(window.ShownKeys().size(), 3);
    // None of the buttons that could change the catalogue are enabled. Browse stays enabled, since
    // it only picks a file.
    for (QPushButton* button : {&window.ImportButton(), &window.CategoriesButton(),
                                &window.PropertiesButton(), &window.CollectionButton()})
      EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(window.BrowseButton().isEnabled());
    std::unique_ptr<QMenu> categories(window.CategoryMenu());
    // No entry in the category menu is enabled.
    EXPECT_TRUE(Texts(*categories, true).isEmpty());
    dialogs.Forget();
    // Import and New Category are tried anyway: no file dialog opens and no category is added.
    window.ImportClips();
    dialogs.inputs.push_back(QStringLiteral("New"));
    window.NewCategory();
    EXPECT_EQ(dialogs.Count(QStringLiteral("open")), 0);
    EXPECT_FALSE(gallery->Catalogue().HasCategory(QStringLiteral("New")));
    dialogs.inputs.clear();
    Close();
    // Even when forced to count as modified, Save leaves the damaged bytes and every file in the
    // user's folder exactly as they were.
    gallery->MarkModified();
    gallery->Save();
    EXPECT_EQ(Read(Catalogue()), file);
    EXPECT_EQ(Listing(folders->UserFolder()), before);
  }
}

TEST_F(Gallery, AnInstalledOpenClipArtFolderBecomesACategory)
{
  // A system data folder whose openclipart/svg tree holds one picture at its top, two pictures in
  // a nested folder, and an empty folder.
  const QString data = Path(QStringLiteral("system"));
  const QString root = data + QStringLiteral("/openclipart/svg");
  QDir().mkpath(root + QStringLiteral("/signs_and_symbols/flags"));
  QDir().mkpath(root + QStringLiteral("/empty"));
  const QString source = folders->ShippedFile(QStringLiteral("clipart/Arrows and Signs"));
  for (const char* name : {"tick.svg", "cross.svg"})
    QFile::copy(source + QLatin1Char('/') + QLatin1String(name),
                root + QStringLiteral("/signs_and_symbols/flags/") + QLatin1String(name));
  QFile::copy(source + QStringLiteral("/warning.svg"), root + QStringLiteral("/top.svg"));
  // Find takes a colon-separated list of folders. A folder that does not exist is passed over, and
  // the one that holds the tree gives its svg root. With no such folder the result is empty.
  EXPECT_EQ(TClipCollection::Find(QStringLiteral("/nowhere:") + data), root);
  EXPECT_TRUE(TClipCollection::Find(QStringLiteral("/nowhere")).isEmpty());

  TClipartDlg& window = Open(false);
  // The collection button stays hidden until a root is set.
  EXPECT_TRUE(window.CollectionButton().isHidden());
  window.SetCollectionRoot(root);
  EXPECT_FALSE(window.CollectionButton().isHidden());
  std::vector<TCollectionFolder> offered;
  // The hook records the folders offered and picks the nested one.
  window.SetHooks({.CollectionFolder = [&offered](QWidget*, const auto& folders) {
    offered = folders;
    return QStringLiteral("signs_and_symbols/flags");
  }});
  window.AddFromCollection();
  // Only folders that hold pictures are offered: the root as "." with one picture, and the nested
  // folder with two. The empty folder is left out.
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].Relative, QStringLiteral("."));
  EXPECT_EQ(offered[0].Pictures, 1);
  EXPECT_EQ(offered[1].Relative, QStringLiteral("signs_and_symbols/flags"));
  EXPECT_EQ(offered[1].Pictures, 2);
  // The relative folder signs_and_symbols/flags becomes this category name, and the window moves
  // to it.
  const QString category = QStringLiteral("Signs and Symbols / Flags");
  EXPECT_EQ(window.ChosenCategory(), category);
  // Keys are the full paths of the pictures, in name order, so cross comes before tick.
  EXPECT_EQ(window.ShownKeys(),
            QStringList({root + QStringLiteral("/signs_and_symbols/flags/cross.svg"),
                         root + QStringLiteral("/signs_and_symbols/flags/tick.svg")}));
  EXPECT_TRUE(gallery->Modified());
}

TEST_F(Gallery, ClipPropertiesTicksTheClipsCategoriesAndANewOne)
{
  // Open creates the gallery the dialogs below are built on.
  Open(false);
  gallery->Catalogue().AddCategory(QStringLiteral("B"));
  gallery->Catalogue().AddCategory(QStringLiteral("A"));
  // A question about one clip that is in B. Because it is not marked as one of several, the Apply
  // to all box is hidden.
  TClipPropertiesDlg single(*gallery, dialogs,
                            {QStringLiteral("/x.png"), {}, {QStringLiteral("B")}, false});
  EXPECT_FALSE(single.ApplyToAllBox().isVisibleTo(&single));
  // Categories are listed sorted, so A comes first even though it was added after B.
  EXPECT_EQ(single.CategoryList().item(0)->text(), QStringLiteral("A"));
  EXPECT_EQ(single.Answer().Categories, QStringList{QStringLiteral("B")});
  dialogs.inputs.push_back(QStringLiteral("Fresh"));
  // A new category made from inside the dialog is added to the catalogue at once and ticked for
  // the clip.
  single.NewCategoryButton().click();
  EXPECT_EQ(single.Answer().Categories,
            QStringList({QStringLiteral("B"), QStringLiteral("Fresh")}));
  EXPECT_TRUE(gallery->Catalogue().HasCategory(QStringLiteral("Fresh")));

  TClipPropertiesDlg several(*gallery, dialogs, {QStringLiteral("/y.png"), {}, {}, true});
  EXPECT_TRUE(several.ApplyToAllBox().isVisibleTo(&several));
  several.Tick(QStringLiteral("A"), true);
  several.ApplyToAllBox().setChecked(true);
  // Closing it any way gives the ticks.
  several.reject();
  EXPECT_EQ(several.Answer().Categories, QStringList{QStringLiteral("A")});
  EXPECT_TRUE(several.Answer().ApplyToAll);
}

// ---- Through the main window ---------------------------------------------------------------

class GalleryCommands : public TShellTest {
 protected:
  TMainForm& StartActive()
  {
    TMainForm& form = Start();
    // Makes the main window the active one, so that the triggered commands act on it.
    QApplication::setActiveWindow(&form);
    return form;
  }
  QAction* Action(TCommandId id) { return main->Context().Commands().Action(id); }
  TModelDocument& Document() { return main->ActiveModel()->Document(); }
  void WhenGalleryShown(std::function<void(TClipartDlg&)> act)
  {
    QTimer::singleShot(0, [act] {
      auto* window = qobject_cast<TClipartDlg*>(QApplication::activeModalWidget());
      if (!window) {
        ADD_FAILURE() << "the gallery did not show";
        return;
      }
      act(*window);
    });
  }
};

TEST_F(GalleryCommands, OkInsertsTheChosenClipAtItsOwnSizeAndBrowseMakesAnyPictureTheBackground)
{
  StartActive();
  QString chosen;
  // The gallery selects its first clip and presses OK.
  WhenGalleryShown([&chosen](TClipartDlg& window) {
    EXPECT_GE(window.ShownKeys().size(), 24);
    const QString key = window.ShownKeys().first();
    chosen = key;
    window.SelectClip(key);
    window.OkButton().click();
  });
  // The trigger returns after the gallery has closed and the clip has been inserted as a single
  // undoable step.
  Action(TCommandId::InsertClipart)->trigger();
  ASSERT_EQ(Document().Objects.size(), 1u);
  auto* clipart = dynamic_cast<TClipart*>(Document().Objects[0]);
  ASSERT_NE(clipart, nullptr);
  ASSERT_TRUE(clipart->Picture);
  // A drawing is kept as a bitmap of its own size.
  EXPECT_EQ(clipart->Picture->Kind(), TPicture::TKind::Bitmap);
  EXPECT_EQ(clipart->Picture->NaturalSize(), QSize(128, 128)) << chosen.toStdString();
  EXPECT_EQ(Document().UndoList.back().Caption, QStringLiteral("Insert Clipart"));
  // The catalogue was made in the user's folder on the way, and is remembered.
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("data/Mindorra/Clipart.gal"))));
  // The store records that the shipped clips have been added, so later opens do not add them
  // again.
  EXPECT_TRUE(main->Context().Store().Boolean("Clipart/Shipped Clips Added"));

  QImage webp(30, 20, QImage::Format_RGB32);
  webp.fill(Qt::green);
  const QString picture = Path(QStringLiteral("back.webp"));
  ASSERT_TRUE(webp.save(picture));
  // Browse takes any picture file the open dialog returns, here a WebP file, and the background
  // takes its 30 x 20 size. The dialog's filter is the gallery's own picture filter.
  dialogs.openChoices.push_back(TFileChoice{{picture}, false});
  WhenGalleryShown([](TClipartDlg& window) { window.BrowseButton().click(); });
  Action(TCommandId::ModelBackground)->trigger();
  ASSERT_TRUE(Document().Background);
  EXPECT_EQ(Document().Background->NaturalSize(), QSize(30, 20));
  EXPECT_EQ(dialogs.fileRequests.back().Filter, TClipartDlg::kPictureFilter);
  EXPECT_TRUE(TClipartDlg::kPictureFilter.contains(QStringLiteral("*.webp")));

  // A picture that cannot be read is said, naming the file; the model keeps what it had.
  const QString broken = Path(QStringLiteral("broken.png"));
  // Opening the file for writing creates it empty, so there is no picture in it to read.
  QFile(broken).open(QIODevice::WriteOnly);
  dialogs.openChoices.push_back(TFileChoice{{broken}, false});
  WhenGalleryShown([](TClipartDlg& window) { window.BrowseButton().click(); });
  Action(TCommandId::EditInsertClipart)->trigger();
  // The failed insert adds no object, and the message names the file.
  EXPECT_EQ(Document().Objects.size(), 1u);
  EXPECT_TRUE(dialogs.Texts(QStringLiteral("message")).last().contains(broken));
}

TEST_F(GalleryCommands, TheShippedClipsJoinTheUsersCatalogueOnlyOnce)
{
  StartActive();
  WhenGalleryShown([this](TClipartDlg& window) {
    // Subtracting one skips the all-clips row. Each pass deletes whichever category is now at row
    // 1, confirming with Yes.
    const int categories = window.CategoryList().count() - 1;
    ASSERT_GE(categories, 4);
    for (int i = 0; i < categories; ++i) {
      window.ChooseCategory(window.CategoryList().item(1)->text());
      dialogs.answers.push_back(TAnswer::Yes);
      window.DeleteCategory();
    }
    EXPECT_TRUE(window.ShownKeys().isEmpty());
    window.CloseButton().click();
  });
  Action(TCommandId::EditInsertClipart)->trigger();
  // With no clips left, closing leaves no catalogue file in the user's folder.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("data/Mindorra/Clipart.gal"))));
  WhenGalleryShown([](TClipartDlg& window) {
    EXPECT_TRUE(window.ShownKeys().isEmpty()) << "emptied by the user, it stays empty";
    window.CloseButton().click();
  });
  Action(TCommandId::EditInsertClipart)->trigger();
  // Both galleries were closed without choosing a clip, so nothing was inserted.
  EXPECT_TRUE(Document().Objects.empty());
}

}  // namespace
