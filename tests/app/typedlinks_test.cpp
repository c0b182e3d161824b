// The links typed into the hyperlink dialog, kept in a file of ours, and the help topics a link
// can name.
#include "app/navigation/typedlinks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/shell/helptopics.h"

namespace {

class TypedLinks : public ::testing::Test {
 protected:
  QByteArray ReadFile() const
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  QString path = dir.filePath("config/Mindorra/Hyperlinks.ini");
};

TEST_F(TypedLinks, LinksAreAddedOnceWhateverTheirCaseAndReadBack)
{
  const TTypedLinks links(path);
  EXPECT_TRUE(links.Load().isEmpty());
  EXPECT_TRUE(links.Add("https://example.org/Page"));
  EXPECT_FALSE(links.Add("HTTPS://EXAMPLE.ORG/page"));
  EXPECT_TRUE(links.Add("  /home/u/notes.txt\n"));
  EXPECT_FALSE(links.Add("   "));
  EXPECT_EQ(links.Load(), (QStringList{"https://example.org/Page", "/home/u/notes.txt"}));
  EXPECT_EQ(ReadFile(),
            "[Added Hyperlinks]\nCount=2\nLink1=https://example.org/Page\n"
            "Link2=/home/u/notes.txt\n");
  // Nothing is left behind by the atomic write.
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
            QStringList{"Hyperlinks.ini"});
}

TEST(MendedFaults, TheTypedLinksCountIsCappedAndReadingStopsAtTheFirstMissingEntry)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("Hyperlinks.ini");
  const auto write = [&path](const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  write("[Added Hyperlinks]\nCount=2000000000\nLink1=a\nLink2=b\nLink4=d\n");
  EXPECT_EQ(TTypedLinks(path).Load(), (QStringList{"a", "b"}));
  QByteArray many = "[Added Hyperlinks]\nCount=999\n";
  for (int i = 1; i <= 999; ++i)
    many += "Link" + QByteArray::number(i) + "=l" + QByteArray::number(i) + "\n";
  many += "Link1000=" + QByteArray(100000, 'x') + "\n";
  write(many);
  const QStringList capped = TTypedLinks(path).Load();
  ASSERT_EQ(capped.size(), TTypedLinks::kMaxLinks);
  EXPECT_EQ(capped.last(), QStringLiteral("l%1").arg(TTypedLinks::kMaxLinks));
  // A new link keeps the newest ones.
  EXPECT_TRUE(TTypedLinks(path).Add("newest"));
  const QStringList kept = TTypedLinks(path).Load();
  EXPECT_EQ(kept.size(), TTypedLinks::kMaxLinks);
  EXPECT_EQ(kept.front(), "l2");
  EXPECT_EQ(kept.back(), "newest");
  // Overlong links are cut, negative counts give nothing, and an oversized file is not read.
  write("[Added Hyperlinks]\nCount=1\nLink1=" + QByteArray(5000, 'y') + "\n");
  EXPECT_EQ(TTypedLinks(path).Load().front().size(), TTypedLinks::kMaxLength);
  write("[Added Hyperlinks]\nCount=-3\nLink1=a\n");
  EXPECT_TRUE(TTypedLinks(path).Load().isEmpty());
  write("[Added Hyperlinks]\nCount=1\nLink1=a\n" + QByteArray(TTypedLinks::kMaxFileBytes, ';'));
  EXPECT_TRUE(TTypedLinks(path).Load().isEmpty());
}

TEST(HelpTopics, NumbersNameThePagesInTheOrderOfTheContentsAndOthersTheContents)
{
  EXPECT_EQ(THelpTopics::Page(1), "index.html");
  EXPECT_EQ(THelpTopics::Page(12), "links.html");
  EXPECT_EQ(THelpTopics::Page(14), "usinghelp.html");
  // Pages added later keep the numbers models already hold.
  EXPECT_EQ(THelpTopics::Page(15), "ideas.html");
  EXPECT_EQ(THelpTopics::Page(16), "find.html");
  // Every page the help holds has its number, and each number its own page.
  const QStringList pages =
      QDir(QStringLiteral(MINDORRA_SHIPPED_DATA "/help")).entryList({"*.html"}, QDir::Files);
  ASSERT_GE(pages.size(), 16);
  for (int unknown : {0, -1, static_cast<int>(pages.size()) + 1, 1000})
    EXPECT_EQ(THelpTopics::Page(unknown), "index.html") << unknown;
  for (const QString& page : pages) {
    const int topic = THelpTopics::Topic(page);
    EXPECT_GT(topic, 0) << page.toStdString();
    EXPECT_EQ(THelpTopics::Page(topic), page);
  }
}

}  // namespace
