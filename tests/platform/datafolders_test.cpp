#include "platform/datafolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/streams/streamerror.h"

namespace {

// A temporary tree standing for a machine: an executable's folder, two XDG data folders and a
// home folder, each made on request.
class DataFolders : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return root_.path() + QLatin1Char('/') + relative; }

  QString MakeFolder(const QString& relative) const
  {
    const QString path = Path(relative);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }

  void MakeFile(const QString& relative, const QByteArray& bytes = "x") const
  {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  TDataFolders Machine(const QString& dataHome = {}) const
  {
    return TDataFolders(
        Path(QStringLiteral("prefix/bin")),
        Path(QStringLiteral("xdg1")) + QLatin1Char(':') + Path(QStringLiteral("xdg2")), dataHome,
        Path(QStringLiteral("home")));
  }

  static int Mode(const QString& path)
  {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 0777);
  }

  QTemporaryDir root_;
};

TEST_F(DataFolders, BesideTheExecutableComesFirstThenTheXdgFoldersInTheirOrder)
{
  const TDataFolders folders = Machine();
  EXPECT_EQ(folders.Candidates(), (QStringList{Path(QStringLiteral("prefix/bin/share/mindorra")),
                                               Path(QStringLiteral("prefix/share/mindorra")),
                                               Path(QStringLiteral("xdg1/mindorra")),
                                               Path(QStringLiteral("xdg2/mindorra"))}));

  // Each folder wins only while every one before it is missing.
  const QString build = MakeFolder(QStringLiteral("prefix/bin/share/mindorra"));
  const QString install = MakeFolder(QStringLiteral("prefix/share/mindorra"));
  const QString first = MakeFolder(QStringLiteral("xdg1/mindorra"));
  const QString second = MakeFolder(QStringLiteral("xdg2/mindorra"));
  EXPECT_EQ(folders.ShippedFolders(), (QStringList{build, install, first, second}));
  EXPECT_EQ(folders.ShippedFolder(), build);
  ASSERT_TRUE(QDir(build).removeRecursively());
  EXPECT_EQ(folders.ShippedFolder(), install);
  ASSERT_TRUE(QDir(install).removeRecursively());
  EXPECT_EQ(folders.ShippedFolder(), first);
  ASSERT_TRUE(QDir(first).removeRecursively());
  EXPECT_EQ(folders.ShippedFolder(), second);
}

TEST_F(DataFolders, AFileComesFromTheFirstFolderThatHoldsIt)
{
  MakeFile(QStringLiteral("prefix/share/mindorra/help/index.html"), "install");
  MakeFile(QStringLiteral("xdg1/mindorra/help/index.html"), "xdg");
  MakeFile(QStringLiteral("xdg2/mindorra/thoughts/Quotes.txt"));
  const TDataFolders folders = Machine();
  EXPECT_EQ(folders.ShippedFile(QStringLiteral("help/index.html")),
            Path(QStringLiteral("prefix/share/mindorra/help/index.html")));
  // A file only a later folder holds is still found there.
  EXPECT_EQ(folders.ShippedFile(QStringLiteral("thoughts/Quotes.txt")),
            Path(QStringLiteral("xdg2/mindorra/thoughts/Quotes.txt")));
  EXPECT_EQ(folders.ShippedFile(QStringLiteral("help")),
            Path(QStringLiteral("prefix/share/mindorra/help")));
  EXPECT_TRUE(folders.ShippedFile(QStringLiteral("help/missing.html")).isEmpty());
}

TEST_F(DataFolders, NamesThatLeaveTheShippedFolderAreRefused)
{
  MakeFile(QStringLiteral("prefix/share/mindorra/help/index.html"));
  MakeFile(QStringLiteral("prefix/share/secret.txt"));
  const TDataFolders folders = Machine();
  EXPECT_TRUE(folders.ShippedFile(QStringLiteral("../secret.txt")).isEmpty());
  EXPECT_TRUE(folders.ShippedFile(QStringLiteral("help/../../secret.txt")).isEmpty());
  EXPECT_TRUE(folders.ShippedFile(Path(QStringLiteral("prefix/share/secret.txt"))).isEmpty());
  EXPECT_TRUE(folders.ShippedFile(QString()).isEmpty());
  // Climbing that stays inside is only a longer way of saying the name.
  EXPECT_EQ(folders.ShippedFile(QStringLiteral("help/../help/index.html")),
            Path(QStringLiteral("prefix/share/mindorra/help/index.html")));
}

TEST_F(DataFolders, WithNoFolderAnywhereNothingIsFound)
{
  const TDataFolders folders = Machine();
  EXPECT_TRUE(folders.ShippedFolders().isEmpty());
  EXPECT_TRUE(folders.ShippedFolder().isEmpty());
  EXPECT_TRUE(folders.ShippedFile(QStringLiteral("help/index.html")).isEmpty());
  EXPECT_FALSE(folders.IsShipped(Path(QStringLiteral("xdg1/mindorra/a.mdl"))));
  // A file where a folder is expected is no folder.
  MakeFile(QStringLiteral("xdg1/mindorra"));
  EXPECT_TRUE(folders.ShippedFolder().isEmpty());
}

TEST_F(DataFolders, XdgDataDirsFollowTheFreedesktopRules)
{
  // Empty means /usr/local/share and /usr/share; relative entries are ignored; a folder
  // reached twice (a program in /usr/bin) is tried once.
  const QString usrLocal = QStringLiteral("/usr/local/share/mindorra");
  const QString usr = QStringLiteral("/usr/share/mindorra");
  EXPECT_EQ(TDataFolders(QString(), QString(), QString(), QString()).Candidates(),
            (QStringList{usrLocal, usr}));
  EXPECT_EQ(TDataFolders(QString(), QStringLiteral("relative/share::"), QString(), QString())
                .Candidates(),
            (QStringList{usrLocal, usr}));
  EXPECT_EQ(TDataFolders(QStringLiteral("/usr/bin"),
                         QStringLiteral("/opt/share:relative:/usr/share"), QString(), QString())
                .Candidates(),
            (QStringList{QStringLiteral("/usr/bin/share/mindorra"), usr,
                         QStringLiteral("/opt/share/mindorra")}));
}

TEST_F(DataFolders, FilesInsideAShippedFolderAreKnownAsShipped)
{
  MakeFile(QStringLiteral("prefix/share/mindorra/models/Intro.mdl"));
  MakeFile(QStringLiteral("prefix/share/mindorra-mine/Own.mdl"));
  const TDataFolders folders = Machine();
  EXPECT_TRUE(folders.IsShipped(Path(QStringLiteral("prefix/share/mindorra/models/Intro.mdl"))));
  EXPECT_TRUE(
      folders.IsShipped(Path(QStringLiteral("prefix/bin/../share/mindorra/models/New.mdl"))));
  // A folder whose name only begins the same is not the shipped one.
  EXPECT_FALSE(folders.IsShipped(Path(QStringLiteral("prefix/share/mindorra-mine/Own.mdl"))));
  // A link from elsewhere into the shipped folder still leads to a shipped file.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("prefix/share/mindorra/models")),
                          MakeFolder(QStringLiteral("home")) + QStringLiteral("/models")));
  EXPECT_TRUE(folders.IsShipped(Path(QStringLiteral("home/models/Intro.mdl"))));
  EXPECT_FALSE(folders.IsShipped(QString()));
}

TEST_F(DataFolders, TheUserFolderFollowsXdgDataHomeAndIsMadePrivate)
{
  EXPECT_EQ(Machine(Path(QStringLiteral("data"))).UserFolder(),
            Path(QStringLiteral("data/Mindorra")));
  // Unset, or relative (which XDG asks to ignore): the home folder's .local/share.
  EXPECT_EQ(Machine().UserFolder(), Path(QStringLiteral("home/.local/share/Mindorra")));
  EXPECT_EQ(Machine(QStringLiteral("data")).UserFolder(),
            Path(QStringLiteral("home/.local/share/Mindorra")));

  // Nothing is made until asked; every folder made is the user's alone.
  const TDataFolders folders = Machine(Path(QStringLiteral("new/data")));
  EXPECT_FALSE(QFileInfo::exists(folders.UserFolder()));
  EXPECT_EQ(folders.PrepareUserFolder(), Path(QStringLiteral("new/data/Mindorra")));
  EXPECT_TRUE(QFileInfo(folders.UserFolder()).isDir());
  EXPECT_EQ(Mode(folders.UserFolder()), 0700);
  EXPECT_EQ(Mode(Path(QStringLiteral("new/data"))), 0700);

  // A folder that exists keeps the rights its owner gave it.
  const QString shared = MakeFolder(QStringLiteral("shared/Mindorra"));
  ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup));
  EXPECT_EQ(Machine(Path(QStringLiteral("shared"))).PrepareUserFolder(), shared);
  EXPECT_EQ(Mode(shared), 0750);
}

TEST_F(DataFolders, AUserFolderThatCannotBeMadeIsNamedInTheError)
{
  MakeFile(QStringLiteral("blocked"));
  const TDataFolders folders = Machine(Path(QStringLiteral("blocked")));
  try {
    folders.PrepareUserFolder();
    FAIL() << "a file in the way was taken for a folder";
  } catch (const EStreamError& error) {
    EXPECT_TRUE(error.Message().contains(Path(QStringLiteral("blocked"))));
  }
}

TEST(DataFoldersOfThisProcess, TheBuildsCopyIsFoundAndTheEnvironmentIsReadEachTime)
{
  // The test programs sit one folder below the build folder, whose share/mindorra the build
  // fills from the data folder of the sources.
  const TDataFolders folders = TDataFolders::Current();
  const QString quotes = folders.ShippedFile(QStringLiteral("thoughts/Quotes.txt"));
  ASSERT_FALSE(quotes.isEmpty());
  QFile built(quotes);
  QFile source(QStringLiteral(MINDORRA_SHIPPED_DATA "/thoughts/Quotes.txt"));
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_EQ(built.readAll(), source.readAll()) << "the build's copy of the data is stale";

  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  EXPECT_EQ(TDataFolders::Current().UserFolder(), home.path() + QStringLiteral("/Mindorra"));
  qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
