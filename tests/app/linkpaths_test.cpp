// Where links lead and what following them may do without asking.
#include "io/linkpaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/dialogs/dialogservice.h"
#include "app/navigation/guardedshell.h"
#include "app/navigation/linksafety.h"
#include "app/shelltestsupport.h"

namespace {

TEST(LinkPaths, RelativeLinksResolveAgainstTheLinkingModelsFolder)
{
  const QString base = QStringLiteral("/data/models/Tutorials");
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("Clusters.mdl"), base),
            QStringLiteral("/data/models/Tutorials/Clusters.mdl"));
  // ".." climbs out of the linking model's folder.
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("../Examples/Decision.mdl"), base),
            QStringLiteral("/data/models/Examples/Decision.mdl"));
  // Links written on Windows, and file addresses.
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("..\\Examples\\Decision.mdl"), base),
            QStringLiteral("/data/models/Examples/Decision.mdl"));
  // A file address becomes a plain path, with %20 decoded to a space.
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("file:///tmp/a%20b.mdl"), base),
            QStringLiteral("/tmp/a b.mdl"));
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("/abs/x.mdl"), base), QStringLiteral("/abs/x.mdl"));
  // A leading ~ stands for the home folder.
  EXPECT_EQ(TLinkPaths::Resolve(QStringLiteral("~/x.mdl"), base), QDir::homePath() + "/x.mdl");
  // Addresses are no files.
  EXPECT_TRUE(TLinkPaths::Resolve(QStringLiteral("https://example.org/a.mdl"), base).isEmpty());
  // A drive letter is not taken for a scheme, and a file address is a file, not an address.
  EXPECT_TRUE(TLinkPaths::IsAddress(QStringLiteral("mailto:a@b.org")));
  EXPECT_FALSE(TLinkPaths::IsAddress(QStringLiteral("C:\\Models\\a.mdl")));
  EXPECT_FALSE(TLinkPaths::IsAddress(QStringLiteral("file:///tmp/a.mdl")));
  // The .mdl ending is matched whatever its case, and only as the last suffix.
  EXPECT_TRUE(TLinkPaths::IsModelLink(QStringLiteral("Plan.MDL")));
  EXPECT_FALSE(TLinkPaths::IsModelLink(QStringLiteral("Plan.mdl.txt")));
}

TEST(LinkPaths, ALinkInsideTheModelsFolderTreeIsStoredRelativeAndOthersAbsolute)
{
  const QString base = QStringLiteral("/home/u/work");
  EXPECT_EQ(TLinkPaths::Stored(QStringLiteral("/home/u/work/b.mdl"), base),
            QStringLiteral("b.mdl"));
  // A link deeper in the tree keeps its subfolders in the relative form.
  EXPECT_EQ(TLinkPaths::Stored(QStringLiteral("/home/u/work/sub/deeper/c.mdl"), base),
            QStringLiteral("sub/deeper/c.mdl"));
  EXPECT_EQ(TLinkPaths::Stored(QStringLiteral("/home/u/other/d.mdl"), base),
            QStringLiteral("/home/u/other/d.mdl"));
  // A sibling folder whose name starts like the base is outside it.
  EXPECT_EQ(TLinkPaths::Stored(QStringLiteral("/home/u/workshop/e.mdl"), base),
            QStringLiteral("/home/u/workshop/e.mdl"));
  // A model without a folder keeps the path it was given.
  EXPECT_EQ(TLinkPaths::Stored(QStringLiteral("/home/u/work/b.mdl"), QString()),
            QStringLiteral("/home/u/work/b.mdl"));
}

TEST(LinkPaths, AModelMovedToAnotherFolderKeepsItsRelativeLinksLeadingWhereTheyLed)
{
  const QString from = QStringLiteral("/data/models/Introductory Screens");
  // The old folder resolves the link to /data/models/Tutorials/Cogis.mdl. That lies outside
  // /home/u, so it comes back absolute.
  EXPECT_EQ(
      TLinkPaths::Moved(QStringLiteral("../Tutorials/Cogis.mdl"), from, QStringLiteral("/home/u")),
      QStringLiteral("/data/models/Tutorials/Cogis.mdl"));
  // /home/u/Entry Menu.mdl lies under /home, so it is rewritten relative to the new folder.
  EXPECT_EQ(TLinkPaths::Moved(QStringLiteral("Entry Menu.mdl"), QStringLiteral("/home/u"),
                              QStringLiteral("/home")),
            QStringLiteral("u/Entry Menu.mdl"));
  // Absolute links, addresses and keywords are left alone, and so is a move within a folder.
  for (const char* link : {"/abs/x.mdl", "https://example.org", "CGPTOLASTMODEL", ""})
    EXPECT_EQ(TLinkPaths::Moved(QString::fromLatin1(link), from, QStringLiteral("/elsewhere")),
              QString::fromLatin1(link));
  // Moving within the same folder leaves a relative link as it was.
  EXPECT_EQ(TLinkPaths::Moved(QStringLiteral("a.mdl"), from, from), QStringLiteral("a.mdl"));
}

class LinkSafety : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes, bool executable = false)
  {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Adds the permission to run after the file is closed, so a test can give a harmless name the
    // right to run.
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(LinkSafety, WebPagesMailAndDocumentsOpenButWhatMayRunCodeIsAsked)
{
  // Web pages and mail open without a question. Other schemes are asked about.
  for (const char* address : {"https://example.org/page", "http://example.org", "mailto:a@b.org"})
    EXPECT_TRUE(TLinkSafety::OpensWithoutAsking(QString::fromLatin1(address))) << address;
  for (const char* address : {"smb://server/share/run.exe", "javascript:alert(1)",
                              "ftp://example.org/file", "steam://run/1"})
    EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(QString::fromLatin1(address))) << address;

  EXPECT_TRUE(TLinkSafety::OpensWithoutAsking(Write("notes.txt", "plain words")));
  EXPECT_TRUE(TLinkSafety::OpensWithoutAsking(Write("page.html", "<p>hi</p>")));
  // A folder opens like a plain document.
  EXPECT_TRUE(TLinkSafety::OpensWithoutAsking(dir.path()));
  // By kind, whatever the permissions say, and by permission, whatever the name says.
  EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(Write("run.sh", "#!/bin/sh\necho hi\n")));
  EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(Write("app.desktop", "[Desktop Entry]\n")));
  EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(Write("tool.py", "print(1)\n")));
  // A document name with the permission to run is still asked about.
  EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(Write("report.pdf", "%PDF-1.4", true)));
  EXPECT_FALSE(TLinkSafety::OpensWithoutAsking(Write("noextension", "#!/bin/sh\n", true)));
  EXPECT_FALSE(
      TLinkSafety::OpensWithoutAsking(QStringLiteral("file://") + Write("b.sh", "#!/bin/sh\n")));
}

// A desktop that records what it was asked to open.
class TRecordingShell : public IShell {
 public:
  QStringList opened;
  QStringList started;
  bool OpenPath(const QString& path) override
  {
    opened << path;
    return true;
  }
  // Finds no program for any file.
  QString FindProgramFor(const QString&) override { return QString(); }
  bool StartProgram(const QString& program, const QStringList&, bool) override
  {
    started << program;
    return true;
  }
};

TEST_F(LinkSafety, TheGuardedShellAsksWithTheWholeTargetAndDefaultsToNo)
{
  TRecordingShell desktop;
  shelltest::TScriptedDialogs dialogs;
  TGuardedShell shell(desktop, dialogs);
  const QString script = Write("run.sh", "#!/bin/sh\n", true);

  // With No, OpenPath fails and the desktop is never reached.
  dialogs.answers = {TAnswer::No};
  EXPECT_FALSE(shell.OpenPath(script));
  EXPECT_TRUE(desktop.opened.isEmpty());
  ASSERT_EQ(dialogs.asked.size(), 1u);
  // The question names the whole target path.
  EXPECT_TRUE(dialogs.asked[0].Text.startsWith(QStringLiteral("Run ") + script + "?"));
  // The dialog's default button is No, so pressing Enter does not run anything.
  EXPECT_EQ(dialogs.buttons.back(), TButtons::YesNoDefaultNo);

  // Yes runs a program; a script without the permission to run goes to the desktop.
  dialogs.answers = {TAnswer::Yes};
  // A script with the permission to run is started as a program, not opened.
  EXPECT_TRUE(shell.OpenPath(script));
  EXPECT_EQ(desktop.started, QStringList{script});
  EXPECT_TRUE(desktop.opened.isEmpty());
  // Without the permission to run, the script goes to the desktop to open, even after Yes.
  const QString plain = Write("plain.sh", "#!/bin/sh\n");
  dialogs.answers = {TAnswer::Yes};
  EXPECT_TRUE(shell.OpenPath(plain));
  EXPECT_EQ(desktop.opened, QStringList{plain});

  // A web page is not asked about.
  dialogs.Forget();
  EXPECT_TRUE(shell.OpenPath(QStringLiteral("https://example.org")));
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(desktop.opened.last(), QStringLiteral("https://example.org"));
}

}  // namespace
