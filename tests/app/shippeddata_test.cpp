// The data the program ships, as committed: every thought and every clip must be usable by the
// windows that read them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QSvgRenderer>

namespace {

const QString kShipped = QStringLiteral(MINDORRA_SHIPPED_DATA);

// The thought windows take the text before the first "=" as the thought and the rest as its
// author, and refuse thoughts longer than 40 characters.
TEST(ShippedThoughts, EveryLineIsAShortUniqueThoughtWithAnAuthorField)
{
  QFile file(kShipped + QStringLiteral("/thoughts/Quotes.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  ASSERT_FALSE(utf8.hasError()) << "the file is not UTF-8";
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"))
      << "a byte-order mark would join the first thought";
  EXPECT_FALSE(text.contains(QLatin1Char('\r')));

  QSet<QString> seen;
  int count = 0;
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    ++count;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    ASSERT_GT(equals, 0) << "no thought before \"=\": " << line.toStdString();
    const QString thought = line.left(equals);
    const QString author = line.mid(equals + 1);
    EXPECT_LE(thought.toUcs4().size(), 40) << thought.toStdString();
    EXPECT_EQ(thought, thought.trimmed()) << "spaces around: " << line.toStdString();
    EXPECT_EQ(author, author.trimmed()) << "spaces around: " << line.toStdString();
    EXPECT_FALSE(author.contains(QStringLiteral("CGP"))) << line.toStdString();
    for (const QChar c : line)
      EXPECT_TRUE(c.isPrint()) << "a control character in " << line.toStdString();
    // Thoughts differing only in case would show the same words twice in a cycle.
    EXPECT_FALSE(seen.contains(thought.toCaseFolded())) << "twice: " << thought.toStdString();
    seen.insert(thought.toCaseFolded());
  }
  EXPECT_EQ(count, lines.size());
  EXPECT_GE(count, 150);
}

struct TClip {
  QString Category;
  QString Path;
};

QList<TClip> ShippedClips()
{
  QList<TClip> clips;
  QDirIterator it(kShipped + QStringLiteral("/clipart"), {QStringLiteral("*")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    clips.append({QFileInfo(path).dir().dirName(), path});
  }
  return clips;
}

TEST(ShippedClipart, EveryClipIsAPictureTheGalleryCanShow)
{
  const QList<TClip> clips = ShippedClips();
  QSet<QString> categories;
  for (const TClip& clip : clips) {
    SCOPED_TRACE(clip.Path.toStdString());
    categories.insert(clip.Category);
    // Each clip sits in a category folder directly under clipart/.
    EXPECT_EQ(QFileInfo(clip.Path).dir().absolutePath(),
              QDir(kShipped + QStringLiteral("/clipart/") + clip.Category).absolutePath());
    EXPECT_EQ(QFileInfo(clip.Path).suffix(), QStringLiteral("svg"));

    QSvgRenderer svg(clip.Path);
    ASSERT_TRUE(svg.isValid());
    const QSize size = svg.defaultSize();
    EXPECT_GE(size.width(), 48);
    EXPECT_LE(size.width(), 512);
    EXPECT_EQ(size.width(), size.height()) << "clips are square so thumbnails line up";

    // Read as any picture is: the gallery's thumbnails go through the image plugins.
    QImageReader reader(clip.Path);
    reader.setScaledSize(QSize(64, 64));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(picture.size(), QSize(64, 64));
    // Something is drawn: a fair share of the thumbnail is covered, and not all of it.
    int covered = 0;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
      for (int x = 0; x < argb.width(); ++x)
        if (qAlpha(argb.pixel(x, y)) > 128) ++covered;
    EXPECT_GT(covered, 64 * 64 / 8);
    EXPECT_LT(covered, 64 * 64);
  }
  EXPECT_GE(clips.size(), 24);
  EXPECT_GE(categories.size(), 4);
}

}  // namespace
