// Opening model files: one window per file, the messages, read-only files and the recent list.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/shell/mainmenus.h"
#include "app/shell/modelwindows.h"
#include "app/shell/recentfiles.h"
#include "app/shell/recentfilesmenu.h"
#include "app/shelltestsupport.h"

using namespace shelltest;

using OpenModel = TShellTest;

// Opens one file three ways: by a "./" path from its own folder, through a symbolic link, and by
// its plain path. Each call must return the window already open, so paths are compared only after
// the current folder and any links are resolved.
TEST_F(OpenModel, TheSameFileOpensOnceAlsoAsDotPathAndThroughASymlink)
{
  const QString plan = MakeModel(QStringLiteral("plan.mdl"), 2);
  const QString link = ModelPath(QStringLiteral("link.mdl"));
  ASSERT_TRUE(QFile::link(plan, link));
  // Files given to Start open at startup, so the plan's window is the active one here.
  TMainForm& form = Start({plan});
  TModelForm* first = form.ActiveModel();
  // An edit shows that the window is not read again from the file.
  Edit(*first);
  // A second window is opened so that getting first back shows the existing window being found and
  // made active again (checked below), not just the only window being returned.
  form.CreateModelWindow();
  const QString previous = QDir::currentPath();
  // The current folder changes only for the relative open and is restored straight after, so the
  // later absolute opens and the rest of the suite see the folder as it was.
  QDir::setCurrent(ModelPath(QString()));
  EXPECT_EQ(form.OpenModel(QStringLiteral("./plan.mdl"), false), first);
  QDir::setCurrent(previous);
  EXPECT_EQ(form.OpenModel(link, false), first);
  EXPECT_EQ(form.OpenModel(plan, false), first);
  EXPECT_EQ(form.ActiveModel(), first);
  // Three objects, which is not what reading the file would give, shows that none of the three
  // opens replaced the edited document.
  EXPECT_EQ(first->Document().Objects.size(), 3u);
  // The startup window and the one CreateModelWindow made; no open added a third.
  EXPECT_EQ(form.Models().size(), 2);
}

TEST_F(OpenModel, AMissingFileIsReportedAndOpensNothing)
{
  TMainForm& form = Start();
  // Startup's dialog records are dropped so that only what this one open shows is counted.
  dialogs.Forget();
  EXPECT_EQ(form.OpenModel(ModelPath(QStringLiteral("gone.mdl")), false), nullptr);
  EXPECT_EQ(dialogs.Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Error.\n\nCannot load model.  File not found.")});
  EXPECT_GE(dialogs.beeps, 1);
  // Only the startup window is left; a failed open adds none.
  EXPECT_EQ(form.Models().size(), 1);
  EXPECT_TRUE(form.Context().RecentFiles().Files().isEmpty());
}

TEST_F(OpenModel, AReadOnlyFileShowsItsBoxAndCaption)
{
  const QString plan = MakeModel(QStringLiteral("plan.mdl"));
  // Only read bits are set, so the file cannot be written; opening it at startup must bring up the
  // read-only box.
  ASSERT_TRUE(QFile::setPermissions(plan, QFile::ReadOwner | QFile::ReadGroup));
  TMainForm& form = Start({plan});
  EXPECT_EQ(dialogs.Texts(QStringLiteral("message")),
            QStringList{QStringLiteral(
                "This file is Read Only. You will not affect changes in this file.")});
  TModelForm* model = form.ActiveModel();
  // The caption is the file name, two spaces, then "(Read Only)".
  EXPECT_EQ(model->Caption(), QStringLiteral("plan.mdl  (Read Only)"));
  EXPECT_TRUE(model->Document().ReadOnly);
  // Asked for read-only, a writable file opens read-only without the box.
  const QString other = MakeModel(QStringLiteral("other.mdl"));
  dialogs.Forget();
  // The true argument asks for read-only, and Forget just before it makes the zero count apply to
  // this open alone.
  EXPECT_TRUE(form.OpenModel(other, true)->Document().ReadOnly);
  EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 0);
}

TEST_F(OpenModel, AFileOfUnknownFormatGivesNoWindowAndNoRecentEntry)
{
  // 256 zero bytes: a file that exists and can be read but has no model format.
  QFile garbage(ModelPath(QStringLiteral("zeros.mdl")));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(256, '\0'));
  garbage.close();
  TMainForm& form = Start();
  dialogs.Forget();
  EXPECT_EQ(form.OpenModel(garbage.fileName(), false), nullptr);
  EXPECT_EQ(dialogs.Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Error.\n\nUnable to load model. Unknown format")});
  // Captions lists the open windows; only the startup "New Model 1" remains.
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("New Model 1")});
  EXPECT_TRUE(form.Context().RecentFiles().Files().isEmpty());
}

TEST_F(OpenModel, TwelveFilesLeaveTenRecentEntriesNewestFirstAlsoAfterARestart)
{
  // "%20" is how the settings file writes the space in "Max Models". Twenty lets all twelve files
  // stay open, so only the recent list's own size trims entries.
  WriteSettings(QStringLiteral("[General]\nMax%20Models=20\n"));
  QStringList files;
  for (int i = 1; i <= 12; ++i)
    files << MakeModel(QStringLiteral("m%1.mdl").arg(i));
  TMainForm& form = Start();
  for (const QString& file : files)
    ASSERT_NE(form.OpenModel(file, false), nullptr);
  QStringList expected;
  // Newest first: files[11] (m12) down to files[2] (m3); m1 and m2 drop off.
  for (int i = 12; i >= 3; --i)
    expected << files[i - 1];
  EXPECT_EQ(form.Context().RecentFiles().Files(), expected);
  // The menu shows them with the models' pictures; its tenth item reopens the tenth file,
  // which moves to the top without losing another.
  TRecentFilesMenu& menu = form.Context().Menus().RecentFiles();
  menu.Refresh();
  const QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(items[i]->isVisible());
    EXPECT_EQ(items[i]->text(), expected[i]);
    EXPECT_FALSE(items[i]->icon().isNull());
  }
  TModelForm* latest = form.ActiveModel();
  // The tenth item is m3, still open, so its window becomes active. expected.move(9, 0) then gives
  // m3, m12, m11 … m4, still ten entries.
  items[9]->trigger();
  EXPECT_NE(form.ActiveModel(), latest);
  EXPECT_EQ(form.ActiveModel()->Document().FileName, files[2]);
  expected.move(9, 0);
  EXPECT_EQ(form.Context().RecentFiles().Files(), expected);
  // After Restart the list is read back from the settings by the new main window.
  Restart();
  EXPECT_EQ(main->Context().RecentFiles().Files(), expected);
}

TEST_F(OpenModel, TheRecentListKeepsLetterCaseApartAndHoldsOnlyModelsReadOrWritten)
{
  const QString lower = MakeModel(QStringLiteral("plan.mdl"));
  const QString upper = MakeModel(QStringLiteral("Plan.mdl"));
  // plan.mdl and Plan.mdl are expected to be two files, two windows and two recent entries.
  TMainForm& form = Start({lower});
  form.OpenModel(upper, false);
  EXPECT_EQ(form.Context().RecentFiles().Files(), (QStringList{upper, lower}));
  EXPECT_EQ(form.Models().size(), 2);

  // Pictures and pages of a model are not models: they are never listed.
  TModelForm* model = form.NewModel();
  const QString picture = ModelPath(QStringLiteral("picture.bmp"));
  // The queued save name and size answer go to the save dialog and the size prompt. Saving as .bmp
  // writes a picture, leaves the model unnamed and makes SaveAs return false.
  dialogs.saveNames.push_back(picture);
  dialogs.inputs.push_back(QStringLiteral("320x200"));  // the picture's size
  EXPECT_FALSE(form.Context().Windows().SaveAs(*model));
  EXPECT_TRUE(QFileInfo(picture).isFile());
  EXPECT_EQ(form.Context().RecentFiles().Files(), (QStringList{upper, lower}));
  EXPECT_FALSE(model->Document().Named);

  const QString saved = ModelPath(QStringLiteral("saved.mdl"));
  dialogs.saveNames.push_back(saved);
  // A .mdl save names the model and puts it at the head of the list.
  EXPECT_TRUE(form.Context().Windows().SaveAs(*model));
  EXPECT_EQ(form.Context().RecentFiles().Files().front(), saved);
}

TEST_F(OpenModel, ASuccessfulModelSaveClearsReadOnlySoLaterEditsCount)
{
  const QString plan = MakeModel(QStringLiteral("plan.mdl"));
  TMainForm& form = Start();
  // Opened read-only on request; a Save As to a new .mdl must clear the flag and the caption's
  // suffix.
  TModelForm* model = form.OpenModel(plan, true);
  ASSERT_TRUE(model->Document().ReadOnly);
  const QString copy = ModelPath(QStringLiteral("copy.mdl"));
  dialogs.saveNames.push_back(copy);
  ASSERT_TRUE(form.Context().Windows().SaveAs(*model));
  EXPECT_FALSE(model->Document().ReadOnly);
  EXPECT_EQ(model->Caption(), QStringLiteral("copy.mdl"));
  Edit(*model);
  EXPECT_TRUE(model->Document().Modified);
  // And closing now asks, so the edit is not lost.
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(form.Context().Windows().WindowOf(model)->close());
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 1);
}
