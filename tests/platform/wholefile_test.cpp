// Writing whole files: a failed write says why, in words the user can act on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

// The 100000 bytes are larger than the 8192-byte size limit set in the child below, so the same
// buffer serves both the full-device case and the cut-short case.
TEST(WholeFile, AFullDiskAndAShortWriteKeepTheirReason)
{
  const QByteArray bytes(100000, 'x');
  QFile full(QStringLiteral("/dev/full"));
  // Unbuffered makes the write reach /dev/full inside WriteAll, where it fails because the device
  // always reports no space.
  ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  try {
    TWholeFile::WriteAll(full, bytes, QStringLiteral("model.mdl"));
    ADD_FAILURE() << "a write to a full disk succeeded";
  } catch (const EStreamError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("model.mdl")));
    EXPECT_TRUE(error.Message().contains(QStringLiteral("the disk is full")))
        << error.Message().toStdString();
  }

  // A write the system cuts short (here by a file size limit) sets no error by itself; the
  // reason must still reach the message, and the file must not appear.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.mdl"));
  // Forking confines the file size limit and the ignored signal to the child, so the test process
  // itself can still write files.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default, exceeding RLIMIT_FSIZE raises SIGXFSZ and kills the process; ignoring it makes
    // the write come back short instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    // Exit codes tell the parent what happened: 10 means the limit could not be set, 11 means the
    // save succeeded, 12 means the message lacked the name or the reason, and 0 means it had both.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    try {
      TWholeFile::WriteAtomically(path, bytes);
      _exit(11);
    } catch (const EStreamError& error) {
      const bool named = error.Message().contains(QStringLiteral("big.mdl"));
      const bool reason = error.Message().contains(QStringLiteral("File too large"));
      _exit(named && reason ? 0 : 12);
    }
  }
  int status = 0;
  // The child must end normally with status 0, and the failed atomic save must leave no file at
  // the path.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST(WholeFile, OnlyOrdinaryFilesAreReplacedAndLinksAreWrittenThrough)
{
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo.mdl"));
  // A fifo, a folder and a link to a device must each be refused and left as they were.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.mdl"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString toDevice = dir.filePath(QStringLiteral("device.mdl"));
  ASSERT_EQ(symlink("/dev/null", QFile::encodeName(toDevice).constData()), 0);
  for (const QString& path : {fifo, folder, toDevice}) {
    try {
      TWholeFile::WriteAtomically(path, "new");
      ADD_FAILURE() << "wrote over " << path.toStdString();
    } catch (const EStreamError& error) {
      EXPECT_EQ(error.Message(), QStringLiteral("Cannot save \"%1\": it is not a regular file")
                                     .arg(QFileInfo(path).fileName()));
    }
  }
  struct stat status {};
  // lstat looks at the link itself rather than its target, proving that the fifo and the device
  // link were not replaced.
  ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  ASSERT_EQ(lstat(QFile::encodeName(toDevice).constData(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));

  // Through a chain of links, and through a link whose file is not there yet.
  const QString target = dir.filePath(QStringLiteral("real.mdl"));
  // The relative targets resolve from the links' folder, so two leads to one, which leads to
  // real.mdl, which does not exist yet.
  ASSERT_EQ(symlink("real.mdl", QFile::encodeName(dir.filePath(QStringLiteral("one"))).constData()),
            0);
  ASSERT_EQ(symlink("one", QFile::encodeName(dir.filePath(QStringLiteral("two"))).constData()), 0);
  TWholeFile::WriteAtomically(dir.filePath(QStringLiteral("two")), "through");
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("through"));
  for (const char* name : {"one", "two"}) {
    // Both names are still links, so the save wrote through them to real.mdl rather than replacing
    // either link.
    ASSERT_EQ(lstat(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << name;
  }
}
