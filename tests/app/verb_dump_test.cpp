// `mindorra dump` through the real program: JSON on standard output, the model from a file
// or standard input, and the files it refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/verbtestsupport.h"

using verbtest::Mindorra;
using verbtest::Read;
using verbtest::RichModel;
using verbtest::TRun;
using verbtest::Write;

TEST(Dump, PrintsTheModelAsJson)
{
  QTemporaryDir dir;
  const TRun run = Mindorra({QStringLiteral("dump"), RichModel(dir)});
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Err, QString());  // nothing on stderr when nothing failed
  const QJsonObject root = QJsonDocument::fromJson(run.Out).object();
  EXPECT_DOUBLE_EQ(root[QStringLiteral("version")].toDouble(), 2.01);
  const QJsonObject header = root[QStringLiteral("header")].toObject();
  EXPECT_EQ(header[QStringLiteral("Keywords")].toString(), QStringLiteral("ideas, caf\u00e9"));
  EXPECT_EQ(header[QStringLiteral("ReservedNumber")].toInt(), 7);
  EXPECT_TRUE(header[QStringLiteral("Background")].isNull());
  EXPECT_EQ(header[QStringLiteral("MainViewTopLeft")].toArray().size(), 2);
  const QJsonArray objects = root[QStringLiteral("objects")].toArray();
  ASSERT_EQ(objects.size(), 4);
  const QJsonObject cluster = objects[0].toObject();
  EXPECT_EQ(cluster[QStringLiteral("class")].toString(), QStringLiteral("TCluster"));
  EXPECT_EQ(cluster[QStringLiteral("kind")].toInt(), 9);
  EXPECT_EQ(cluster[QStringLiteral("ClusterMargin")].toInt(), 2);
  const QJsonObject first = objects[1].toObject();
  EXPECT_EQ(first[QStringLiteral("class")].toString(), QStringLiteral("TCogi"));
  EXPECT_EQ(first[QStringLiteral("Text")].toString(), QStringLiteral("First idea"));
  EXPECT_EQ(first[QStringLiteral("Notes")].toString(), QStringLiteral("a note"));
  EXPECT_EQ(first[QStringLiteral("Link")].toString(), QStringLiteral("http://example.org/"));
  EXPECT_EQ(first[QStringLiteral("Shadow")].toInt(), 1);
  EXPECT_GT(first[QStringLiteral("Outline")].toArray().size(), 6);
  EXPECT_EQ(first[QStringLiteral("Outline")].toArray()[1].toArray().size(), 6);
  EXPECT_EQ(objects[2].toObject()[QStringLiteral("Angle")].toInt(), 30);
}

TEST(Dump, Version1ModelsDumpAndConvertOnce)
{
  QTemporaryDir dir;
  const QString old = dir.filePath(QStringLiteral("old.mdl"));
  QFile file(old);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[MODEL]\r\nNumber of Objects=3\r\nPrimary Zoom=100\r\nCanvas Color=3\r\n"
      "[COGI1]\r\nShape=5\r\nText Lines=1\r\nText0='Idea'\r\nText Font=Courier New\r\n"
      "Text Bold=1\r\nNotes Lines=1\r\nNotes0=why\r\nFill Style=7\r\n"
      "[COGI2]\r\nShape=12\r\nX=40\r\nNotes Lines=1\r\nNotes0=label\r\n"
      "[COGI3]\r\nShape=14\r\nFrom Shape=1\r\nTo Shape=2\r\n");
  file.close();
  const TRun dump = Mindorra({QStringLiteral("dump"), old});
  ASSERT_EQ(dump.Status, 0) << dump.Err.toStdString();
  const QJsonObject root = QJsonDocument::fromJson(dump.Out).object();
  EXPECT_EQ(root[QStringLiteral("version")].toDouble(), 1.0);
  const QJsonObject header = root[QStringLiteral("header")].toObject();
  EXPECT_EQ(header[QStringLiteral("ModelColor")].toInteger(), 0xC8FFFF);
  EXPECT_EQ(root[QStringLiteral("view")].toObject()[QStringLiteral("Zoom")].toDouble(), 100.0);
  const QJsonArray objects = root[QStringLiteral("objects")].toArray();
  ASSERT_EQ(objects.size(), 3);
  const QJsonObject cogi = objects[0].toObject();
  EXPECT_EQ(cogi[QStringLiteral("ShapeVariant")].toInt(), 3);
  EXPECT_EQ(cogi[QStringLiteral("PatternIndex")].toInt(), 46);
  EXPECT_EQ(cogi[QStringLiteral("Notes")].toString(), QStringLiteral("why"));
  const QJsonObject style = cogi[QStringLiteral("TextStyle")].toObject();
  EXPECT_EQ(style[QStringLiteral("Font")].toString(), QStringLiteral("Courier New"));
  EXPECT_TRUE(style[QStringLiteral("Bold")].toBool());
  EXPECT_EQ(objects[1].toObject()[QStringLiteral("Text")].toString(), QStringLiteral("label"));
  EXPECT_EQ(objects[2].toObject()[QStringLiteral("ToIndex")].toInt(), 1);

  // Converted once, the model reads back equal in the current format.
  const QString converted = dir.filePath(QStringLiteral("new.mdl"));
  ASSERT_EQ(Mindorra({QStringLiteral("export"), old, converted}).Status, 0);
  const QJsonObject again =
      QJsonDocument::fromJson(Mindorra({QStringLiteral("dump"), converted}).Out).object();
  EXPECT_DOUBLE_EQ(again[QStringLiteral("version")].toDouble(), 2.01);
  EXPECT_EQ(again[QStringLiteral("objects")].toArray(), objects);
  // Saving stamps the file and its view; the earlier version had no creation time, so each
  // opening of it is created anew.
  QJsonObject saved = again[QStringLiteral("header")].toObject();
  QJsonObject original = header;
  for (const char* key :
       {"SavedBy", "SavedTime", "Named", "MainViewTopLeft", "MainViewBottomRight", "CreatedTime"}) {
    saved.remove(QLatin1String(key));
    original.remove(QLatin1String(key));
  }
  EXPECT_EQ(saved, original);
}

TEST(Dump, StandardInputGivesWhatTheFileGives)
{
  QTemporaryDir dir;
  const QString model = RichModel(dir);
  const TRun file = Mindorra({QStringLiteral("dump"), model});
  const TRun piped = Mindorra({QStringLiteral("dump"), QStringLiteral("-")}, {Read(model)});
  ASSERT_EQ(piped.Status, 0) << piped.Err.toStdString();
  EXPECT_EQ(piped.Out, file.Out);
  // "--" ends the options: "-" after it is still standard input.
  EXPECT_EQ(
      Mindorra({QStringLiteral("dump"), QStringLiteral("--"), QStringLiteral("-")}, {Read(model)})
          .Out,
      file.Out);

  // An earlier-version model saved with a UTF-8 byte order mark and ended by ^Z, with a
  // stray control byte in a value.
  const QByteArray old =
      "\xEF\xBB\xBF[MODEL]\r\nNumber of Objects=1\r\n[COGI1]\r\nShape=2\r\nText Lines=1\r\n"
      "Text0=Caf\xC3\xA9\x01 ideas\r\n\x1A";
  const TRun v1 = Mindorra({QStringLiteral("dump"), QStringLiteral("-")}, {old});
  ASSERT_EQ(v1.Status, 0) << v1.Err.toStdString();
  const QJsonObject root = QJsonDocument::fromJson(v1.Out).object();
  EXPECT_EQ(root[QStringLiteral("version")].toDouble(), 1.0);
  EXPECT_EQ(root[QStringLiteral("objects")].toArray()[0].toObject()[QStringLiteral("Text")],
            QStringLiteral("Caf\u00e9 ideas"));
}

TEST(Dump, WhatIsNoModelIsRefusedUnreadInOneMessageNamingTheFile)
{
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.mdl"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.mdl"));
  ASSERT_TRUE(QDir().mkdir(folder));
  // A device that never ends: reading it would never finish.
  const QString device = dir.filePath(QStringLiteral("device.mdl"));
  ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(device).constData()), 0);
  for (const QString& path : {fifo, folder, device}) {
    SCOPED_TRACE(path.toStdString());
    // Nobody ever writes to the FIFO: a reader would wait for ever.
    const TRun run = Mindorra({QStringLiteral("dump"), path});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, QStringLiteral("mindorra: %1: not a regular file\n").arg(path));
    EXPECT_TRUE(run.Out.isEmpty());
  }
  const QString none = dir.filePath(QStringLiteral("none.mdl"));
  EXPECT_EQ(Mindorra({QStringLiteral("dump"), none}).Err,
            QStringLiteral("mindorra: %1: File not found.\n").arg(none));

  // Shorter than a version number: one message, not one for each reason.
  const QString tiny = dir.filePath(QStringLiteral("tiny.mdl"));
  Write(tiny, "abc");
  const TRun short_ = Mindorra({QStringLiteral("dump"), tiny});
  EXPECT_EQ(short_.Status, 1);
  ASSERT_EQ(short_.ErrLines().size(), 1) << short_.Err.toStdString();
  EXPECT_TRUE(short_.Err.startsWith(QStringLiteral("mindorra: %1: ").arg(tiny)));
  EXPECT_TRUE(short_.Err.contains(QStringLiteral("Unknown format")));

  const QString junk = dir.filePath(QStringLiteral("junk.mdl"));
  Write(junk, QByteArray(64, '\0'));
  const TRun bad = Mindorra({QStringLiteral("dump"), junk});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(bad.Err,
            QStringLiteral("mindorra: %1: Unable to load model. Unknown format\n").arg(junk));
  EXPECT_TRUE(bad.Out.isEmpty());

  EXPECT_EQ(Mindorra({QStringLiteral("dump")}).Status, 2);
  EXPECT_EQ(Mindorra({QStringLiteral("dump"), junk, junk}).Status, 2);
}

TEST(Dump, ALargeFileIsRefusedBeforeReadingAndTrailingBytesAreNeverRead)
{
  QTemporaryDir dir;
  // Holes cost no disk: the files below are only as large as the program thinks they are.
  const QString huge = dir.filePath(QStringLiteral("huge.mdl"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(TModelFile::kMaxModelBytes + 1));
  }
  const TRun refused = Mindorra({QStringLiteral("dump"), huge});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_TRUE(refused.Err.contains(QStringLiteral("larger than 1 GiB")))
      << refused.Err.toStdString();

  // Zeros decide the format from their first bytes; a model is read as far as its records go
  // and what follows them is left where it is.
  const QString zeros = dir.filePath(QStringLiteral("zeros.mdl"));
  const QString padded = RichModel(dir, QStringLiteral("padded.mdl"));
  for (const QString& path : {zeros, padded}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(TModelFile::kMaxModelBytes - 1));
  }
  EXPECT_TRUE(
      Mindorra({QStringLiteral("dump"), zeros}).Err.contains(QStringLiteral("Unknown format")));
  // Reading the gigabyte would need a gigabyte of memory; with half of that the program
  // still reads the model, so it cannot have read what follows it.
  verbtest::TOptions limited;
  limited.Program = QStringLiteral("/bin/sh");
  const TRun read =
      Mindorra({QStringLiteral("-c"), QStringLiteral("ulimit -v 600000; exec \"$0\" dump \"$1\""),
                QStringLiteral(MINDORRA_EXECUTABLE), padded},
               limited);
  EXPECT_EQ(read.Status, 0) << read.Err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(read.Out).object()[QStringLiteral("objects")].toArray().size(),
            4);
}

TEST(Dump, ADamagedPageGridIsBoundedAndSaid)
{
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("grid.mdl"));
  {
    TModelDocument document;
    document.SetModelSize(37, 23);  // counts easy to find in the file
    iotest::AddCogi(document, 1, 1);
    TModelFile::SaveModelFile(document, model);
  }
  // The page counts as a damaged file holds them: a million pages across.
  QByteArray bytes = Read(model);
  const qsizetype at = bytes.indexOf(QByteArray("\x25\x00\x00\x00\x17\x00\x00\x00", 8));
  ASSERT_GT(at, 0);
  bytes.replace(at, 4, QByteArray("\x40\x42\x0F\x00", 4));
  Write(model, bytes);
  const TRun run = Mindorra({QStringLiteral("dump"), model});
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Err, QStringLiteral("mindorra: %1: The model's size of 1000000 x 23 pages was "
                                    "reduced to 50 x 23 pages.\n")
                         .arg(model));
  EXPECT_EQ(QJsonDocument::fromJson(run.Out)
                .object()[QStringLiteral("header")]
                .toObject()[QStringLiteral("PagesAcross")],
            50);
  EXPECT_EQ(Mindorra({QStringLiteral("dump"), QStringLiteral("--quiet"), model}).Err, QString());
}

TEST(Dump, OutputThatCannotBeWrittenIsAFailure)
{
  QTemporaryDir dir;
  verbtest::TOptions full;
  full.OutputFile = QStringLiteral("/dev/full");
  const TRun run = Mindorra({QStringLiteral("dump"), RichModel(dir)}, full);
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Err.startsWith(QStringLiteral("mindorra: standard output: ")))
      << run.Err.toStdString();
}
