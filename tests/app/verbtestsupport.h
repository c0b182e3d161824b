// What the tests of the command-line verbs share: the real program run as a script runs it,
// without a display, and the files it reads and leaves.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "document/modeldocument.h"
#include "io/iotestsupport.h"
#include "io/modelfile.h"

namespace verbtest {

struct TRun {
  int Status = -1;
  QByteArray Out;
  QString Err;
  // Lines of standard error.
  QStringList ErrLines() const { return Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

struct TOptions {
  QByteArray Input;    // standard input
  QString OutputFile;  // standard output goes there instead of to the test
  QString StateHome;   // the state folder the program sees
  QString Program;     // another program to start, such as a shell around this one
  QString Folder;      // the working folder, when not the test's own
};

inline TRun Mindorra(const QStringList& args, const TOptions& options = {})
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));  // must not need one
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // Scripts, cron and ssh sessions often have no runtime folder; stderr must stay quiet.
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  if (!options.StateHome.isEmpty())
    environment.insert(QStringLiteral("XDG_STATE_HOME"), options.StateHome);
  process.setProcessEnvironment(environment);
  if (!options.OutputFile.isEmpty()) process.setStandardOutputFile(options.OutputFile);
  if (!options.Folder.isEmpty()) process.setWorkingDirectory(options.Folder);
  process.start(options.Program.isEmpty() ? QStringLiteral(MINDORRA_EXECUTABLE) : options.Program,
                args);
  EXPECT_TRUE(process.waitForStarted(10000));
  process.write(options.Input);
  process.closeWriteChannel();
  const bool finished = process.waitForFinished(60000);
  EXPECT_TRUE(finished) << "mindorra " << args.join(QLatin1Char(' ')).toStdString();
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
  return {process.exitCode(), process.readAllStandardOutput(),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

inline QByteArray Read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The model every verb test starts from: hexagons with text, notes and a link, a cluster.
inline QString RichModel(const QTemporaryDir& dir, const QString& name = QStringLiteral("rich.mdl"))
{
  const QString path = dir.filePath(name);
  TModelDocument document;
  iotest::BuildRichModel(document);
  TModelFile::SaveModelFile(document, path);
  return path;
}

// Every message on standard error starts with the program's name.
inline void ExpectOwnMessages(const TRun& run)
{
  for (const QString& line : run.ErrLines())
    EXPECT_TRUE(line.startsWith(QLatin1String("mindorra: "))) << line.toStdString();
}

}  // namespace verbtest
