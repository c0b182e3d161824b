// The search for a linked file that has moved, and the window it runs under.
#include "app/navigation/filesearch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <thread>

#include "app/navigation/brokenlinkform.h"

namespace {

class FileSearch : public ::testing::Test {
 protected:
  QString Make(const QString& relative)
  {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  QString Folder(const QString& relative)
  {
    QDir().mkpath(dir.filePath(relative));
    return dir.filePath(relative);
  }
  QTemporaryDir dir;
  std::atomic<bool> stop{false};
};

TEST_F(FileSearch, FindsTheFileInASubFolderOfTheFirstRootThatHoldsIt)
{
  const QString deep = Make("work/old/archive/Plan.mdl");
  Make("home/Plan.mdl");
  TFileSearch search(stop);
  EXPECT_EQ(search.Find({dir.filePath("work"), dir.filePath("home")}, "Plan.mdl"), deep);
  // A name in other letter case is found when no exact one is beside it.
  const QString upper = Make("cases/PLAN.MDL");
  EXPECT_EQ(TFileSearch(stop).Find({dir.filePath("cases")}, "Plan.mdl"), upper);
  // A folder of that name is no file; names with folders in them are not searched for.
  Folder("folders/Plan.mdl");
  EXPECT_TRUE(TFileSearch(stop).Find({dir.filePath("folders")}, "Plan.mdl").isEmpty());
  EXPECT_TRUE(TFileSearch(stop).Find({dir.path()}, "../Plan.mdl").isEmpty());
}

TEST_F(FileSearch, RootsAreTheModelsFolderTheNearestExistingFolderOfTheLinkAndHome)
{
  const QString models = Folder("models");
  const QString kept = Folder("projects/kept");
  const QString home = Folder("home");
  EXPECT_EQ(TFileSearch::Roots(kept + "/gone/away/x.mdl", models, home),
            (QStringList{models, kept, home}));
  // Each once, and never the root of the file system.
  EXPECT_EQ(TFileSearch::Roots("/nowhere-at-all/x.mdl", models, models), QStringList{models});
  EXPECT_EQ(TFileSearch::Roots(QString(), QString(), home), QStringList{home});
}

TEST(MendedFaults, TheSearchForAMissingFileFollowsNoSymbolicLinkAndEnds)
{
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("a/b"));
  // A loop: a/b/up leads back to a.
  ASSERT_TRUE(QFile::link(dir.filePath("a"), dir.filePath("a/b/up")));
  // The only copy of the file lies behind a link to a folder elsewhere.
  QDir().mkpath(dir.filePath("elsewhere"));
  QFile(dir.filePath("elsewhere/Target.mdl")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("a/shortcut")));
  std::atomic<bool> stop{false};
  TFileSearch search(stop);
  EXPECT_TRUE(search.Find({dir.filePath("a")}, "Target.mdl").isEmpty());
  EXPECT_EQ(search.FoldersSearched(), 2);  // a and a/b, nothing through the links
}

TEST_F(FileSearch, DepthAndFolderCountAreBoundedAndAStopEndsTheSearch)
{
  Make("1/2/3/4/deep.mdl");
  EXPECT_TRUE(TFileSearch(stop, {.MaxDepth = 3}).Find({dir.path()}, "deep.mdl").isEmpty());
  EXPECT_FALSE(TFileSearch(stop, {.MaxDepth = 4}).Find({dir.path()}, "deep.mdl").isEmpty());
  for (int i = 0; i < 10; ++i)
    Folder(QStringLiteral("wide/%1").arg(i));
  Make("wide/9/last.mdl");
  TFileSearch few(stop, {.MaxFolders = 5});
  EXPECT_TRUE(few.Find({dir.filePath("wide")}, "last.mdl").isEmpty());
  EXPECT_EQ(few.FoldersSearched(), 5);
  stop = true;
  TFileSearch stopped(stop);
  EXPECT_TRUE(stopped.Find({dir.path()}, "deep.mdl").isEmpty());
  EXPECT_EQ(stopped.FoldersSearched(), 0);
}

// Presses the window's Cancel as soon as it shows.
void CancelWhenShown()
{
  QTimer::singleShot(20, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "BrokenLinkForm" && top->isVisible())
        if (auto* cancel = top->findChild<QPushButton*>("BrokenLinkCancel")) return cancel->click();
    CancelWhenShown();
  });
}

TEST(BrokenLinkForm, CancelStopsTheSearchAndSaysSo)
{
  CancelWhenShown();
  bool sawStop = false;
  const TBrokenLinkForm::TResult result = TBrokenLinkForm::Run(
      nullptr, "Plan.mdl", [&sawStop](const std::atomic<bool>& stop, std::atomic<int>& folders) {
        // A search that would run for minutes; only the stop flag ends it.
        for (int i = 0; i < 30000 && !stop; ++i) {
          ++folders;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = stop;
        return QStringLiteral("/found/too/late.mdl");
      });
  EXPECT_EQ(result.Outcome, TBrokenLinkForm::TOutcome::Cancelled);
  EXPECT_TRUE(result.Path.isEmpty());
  EXPECT_TRUE(sawStop);
}

TEST(BrokenLinkForm, ASearchThatEndsClosesTheWindowWithItsResult)
{
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("sub"));
  QFile(dir.filePath("sub/Plan.mdl")).open(QIODevice::WriteOnly);
  const auto found = TBrokenLinkForm::Locate(nullptr, "/gone/Plan.mdl", {dir.path()});
  EXPECT_EQ(found.Outcome, TBrokenLinkForm::TOutcome::Found);
  EXPECT_EQ(found.Path, dir.filePath("sub/Plan.mdl"));
  const auto missing = TBrokenLinkForm::Locate(nullptr, "/gone/Other.mdl", {dir.path()});
  EXPECT_EQ(missing.Outcome, TBrokenLinkForm::TOutcome::NotFound);
}

}  // namespace
