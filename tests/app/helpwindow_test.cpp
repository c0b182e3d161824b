// The help pages that ship with the program and the window that shows them.
#include "app/shell/helpwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

const QString kHelp = QStringLiteral(MINDORRA_SHIPPED_DATA "/help");

QString ReadPage(const QString& name)
{
  QFile file(kHelp + QLatin1Char('/') + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QStringList Attributes(const QString& html, const QString& attribute)
{
  QStringList values;
  const QRegularExpression pattern(attribute + QStringLiteral("=\"([^\"]*)\""),
                                   QRegularExpression::CaseInsensitiveOption);
  for (auto it = pattern.globalMatch(html); it.hasNext();)
    values.append(it.next().captured(1));
  return values;
}

// Links to our own pages: not a web address, a mail or an anchor in the same page.
QStringList LocalLinks(const QString& html)
{
  QStringList local;
  for (const QString& href : Attributes(html, QStringLiteral("href")))
    if (QUrl(href).scheme().isEmpty() && !href.startsWith(QLatin1Char('#')))
      local.append(QUrl(href).path());
  return local;
}

QStringList Pages()
{
  return QDir(kHelp).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

TEST(HelpPages, TheContentsLinkEveryPageAndEveryLinkAndPictureIsThere)
{
  const QStringList pages = Pages();
  ASSERT_GE(pages.size(), 12);
  const QStringList fromIndex = LocalLinks(ReadPage(QStringLiteral("index.html")));
  const QSet<QString> linkedFromIndex(fromIndex.begin(), fromIndex.end());
  for (const QString& page : pages) {
    SCOPED_TRACE(page.toStdString());
    const QString html = ReadPage(page);
    ASSERT_FALSE(html.isEmpty());
    if (page != QStringLiteral("index.html")) {
      EXPECT_TRUE(linkedFromIndex.contains(page)) << "the contents do not lead here";
      EXPECT_TRUE(LocalLinks(html).contains(QStringLiteral("index.html")))
          << "no way back to the contents";
    }
    for (const QString& link : LocalLinks(html))
      EXPECT_TRUE(QFileInfo(QDir(kHelp).filePath(link)).isFile())
          << "broken link " << link.toStdString();

    const QStringList pictures = Attributes(html, QStringLiteral("src"));
    EXPECT_FALSE(pictures.isEmpty()) << "a page without a picture";
    for (const QString& src : pictures) {
      const QString path = QDir(kHelp).filePath(src);
      QImage picture(path);
      EXPECT_FALSE(picture.isNull()) << "missing picture " << src.toStdString();
      // Small enough to read in the window without scrolling sideways, and to ship.
      EXPECT_LE(picture.width(), 800) << src.toStdString();
      EXPECT_LT(QFileInfo(path).size(), 80 * 1024) << src.toStdString();
    }
    // More than one paragraph of explanation, not counting captions and the way back.
    const qsizetype paragraphs = html.count(QStringLiteral("<p>"));
    EXPECT_GE(paragraphs, 2) << "a page of a single paragraph";
    EXPECT_TRUE(html.contains(QStringLiteral("<title>")));
    EXPECT_FALSE(html.contains(QStringLiteral("CGP"))) << "the product is called Mindorra";
  }
  // Every picture shipped is shown somewhere; a leftover only makes the install larger.
  QSet<QString> shown;
  for (const QString& page : pages)
    for (const QString& src : Attributes(ReadPage(page), QStringLiteral("src")))
      shown.insert(QFileInfo(QDir(kHelp).filePath(src)).canonicalFilePath());
  for (const QFileInfo& picture :
       QDir(kHelp + QStringLiteral("/pictures")).entryInfoList(QDir::Files))
    EXPECT_TRUE(shown.contains(picture.canonicalFilePath()))
        << "unused " << picture.fileName().toStdString();
  // Every page the contents name exists (pages missing from the folder are not in the loop).
  for (const QString& link : linkedFromIndex)
    EXPECT_TRUE(pages.contains(link)) << "the contents lead nowhere: " << link.toStdString();
}

// The images a page shows, as the window's document resolves and loads them.
QStringList MissingImages(QTextBrowser& browser)
{
  QStringList missing;
  QTextDocument* document = browser.document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QString name = format.toImageFormat().name();
      const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
      if (!resource.isValid() ||
          (resource.canConvert<QImage>() && resource.value<QImage>().isNull()))
        missing.append(name);
    }
  return missing;
}

TEST(HelpWindow, ShowsEveryShippedPageWithItsPicturesFromTheBuildsDataFolder)
{
  THelpWindow window;
  ASSERT_FALSE(window.Folder().isEmpty()) << "the build's share/mindorra/help was not found";
  auto* browser = window.findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  for (const QString& page : Pages()) {
    SCOPED_TRACE(page.toStdString());
    window.ShowPage(page);
    EXPECT_EQ(window.CurrentPage(), page);
    EXPECT_FALSE(window.Text().trimmed().isEmpty());
    EXPECT_EQ(MissingImages(*browser), QStringList());
  }
  window.close();
}

// A data folder made for one test: share/mindorra beside a fake executable.
class HelpFolders : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(root_.path() + QStringLiteral("/bin"))); }

  void Write(const QString& relative, const QByteArray& text)
  {
    const QString path = root_.path() + QStringLiteral("/share/mindorra/") + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  TDataFolders Folders() const
  {
    // XDG_DATA_DIRS points into the temporary folder too, so the machine's own share folders
    // are never looked at.
    return TDataFolders(root_.path() + QStringLiteral("/bin"),
                        root_.path() + QStringLiteral("/xdg"), QString(), root_.path());
  }

  QTemporaryDir root_;
};

TEST_F(HelpFolders, WithoutTheDataFolderTheWindowSaysWhereItLooked)
{
  THelpWindow window(nullptr, Folders());
  EXPECT_TRUE(window.Folder().isEmpty());
  window.ShowPage(QStringLiteral("index.html"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Text().contains(QStringLiteral("The help was not found")));
  EXPECT_TRUE(window.Text().contains(root_.path() + QStringLiteral("/share/mindorra/help")));
  EXPECT_TRUE(window.Text().contains(root_.path() + QStringLiteral("/xdg/mindorra/help")));
  EXPECT_TRUE(window.CurrentPage().isEmpty());
  window.close();
}

TEST_F(HelpFolders, PagesComeOnlyFromTheHelpFolder)
{
  Write(QStringLiteral("help/index.html"), "<p>Our contents</p>");
  Write(QStringLiteral("help/first.html"), "<p>The first page</p>");
  Write(QStringLiteral("secret.html"), "<p>Outside the help</p>");
  THelpWindow window(nullptr, Folders());
  EXPECT_EQ(window.Folder(), root_.path() + QStringLiteral("/share/mindorra/help"));

  window.ShowPage(QStringLiteral("first.html"));
  EXPECT_EQ(window.CurrentPage(), QStringLiteral("first.html"));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("The first page")));

  // A name from a link in a model cannot reach past the help folder.
  window.ShowPage(QStringLiteral("../secret.html"));
  EXPECT_FALSE(window.Text().contains(QStringLiteral("Outside the help")));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("Page not found")));
  EXPECT_TRUE(window.CurrentPage().isEmpty());

  // A page that is not there says so and leads back to the contents.
  window.ShowPage(QStringLiteral("nosuch.html"));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("nosuch.html")));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("Go to the contents")));
  // The page shown before the "not found" text comes back when asked again.
  window.ShowPage(QStringLiteral("first.html"));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("The first page")));
  EXPECT_EQ(window.CurrentPage(), QStringLiteral("first.html"));
  window.close();
}

TEST_F(HelpFolders, AHelpFolderWithoutContentsIsNotTakenForTheHelp)
{
  // Another program's leftovers: a help folder with no index.html in the first candidate, and
  // ours further down the list.
  Write(QStringLiteral("help/other.html"), "<p>Something else</p>");
  QDir().mkpath(root_.path() + QStringLiteral("/xdg/mindorra/help"));
  QFile index(root_.path() + QStringLiteral("/xdg/mindorra/help/index.html"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("<p>Installed contents</p>");
  index.close();
  THelpWindow window(nullptr, Folders());
  EXPECT_EQ(window.Folder(), root_.path() + QStringLiteral("/xdg/mindorra/help"));
  window.ShowPage(QStringLiteral("index.html"));
  EXPECT_TRUE(window.Text().contains(QStringLiteral("Installed contents")));
  window.close();
}

}  // namespace
