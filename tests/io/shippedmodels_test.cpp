// The models and templates the program ships (data/models, data/templates), read from the
// source tree as the program reads them: each opens, its gateways lead to files that exist
// beside it, the tour is one connected web, and every file is what its description in
// tools/modelgen writes today.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "document/modeldocument.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "model/cluster.h"
#include "model/layers/gateway.h"
#include "modelgen/catalogue.h"
#include "modelgen/richmarkup.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/wholefile.h"
#include "platform/text/richtext.h"
#include "platform/text/rtfreader.h"

namespace {

const QString kDataDir = QStringLiteral(MINDORRA_SHIPPED_DATA);

QString PathOf(const modelgen::TShippedModel& model)
{
  return QDir(kDataDir).filePath(model.Path);
}

std::vector<const modelgen::TShippedModel*> Everything()
{
  std::vector<const modelgen::TShippedModel*> all;
  for (const auto* list : {&modelgen::NavigateModels(), &modelgen::Templates()})
    for (const modelgen::TShippedModel& model : *list)
      all.push_back(&model);
  return all;
}

std::unique_ptr<TModelDocument> Open(const QString& path)
{
  auto document = std::make_unique<TModelDocument>();
  const double version = TModelFile::OpenModelFile(*document, path, true);
  EXPECT_GE(version, 2.0) << qPrintable(path);
  return document;
}

std::vector<const TGateway*> Gateways(const TModelDocument& document)
{
  std::vector<const TGateway*> gateways;
  for (const CGPObject* object : document.Objects)
    if (const auto* gateway = dynamic_cast<const TGateway*>(object);
        gateway && !gateway->Link.isEmpty())
      gateways.push_back(gateway);
  return gateways;
}

// Where a model link leads, as the program resolves a relative link: against the folder of
// the model that holds it.
QString Resolve(const QString& from, const QString& link)
{
  return QDir::cleanPath(QFileInfo(from).absoluteDir().filePath(link));
}

}  // namespace

TEST(ShippedModels, EveryFileOpensHoldsObjectsAndIsInTheCatalogue)
{
  std::set<QString> listed;
  for (const modelgen::TShippedModel* model : Everything()) {
    const QString path = PathOf(*model);
    listed.insert(QFileInfo(path).absoluteFilePath());
    ASSERT_TRUE(QFileInfo(path).isFile())
        << "missing: " << qPrintable(model->Path) << " (run modelgen DATA_DIR)";
    const std::unique_ptr<TModelDocument> document = Open(path);
    EXPECT_GE(document->Objects.size(), 2u) << qPrintable(model->Path);
    // Objects stand on the page the model has, and every cluster holds what was laid on it
    // (a cluster above its Cogis in the drawing order would hold none).
    for (const CGPObject* object : document->Objects) {
      if (const auto* cluster = dynamic_cast<const TCluster*>(object))
        EXPECT_FALSE(cluster->Members.empty()) << qPrintable(model->Path);
      if (object->KindCode() == okArrow) continue;
      EXPECT_GE(object->X - object->Width / 2, -0.01) << qPrintable(model->Path);
      EXPECT_GE(object->Y - object->Height / 2, -0.01) << qPrintable(model->Path);
      EXPECT_LE(object->X + object->Width / 2, document->ModelWidth + 0.01)
          << qPrintable(model->Path);
      EXPECT_LE(object->Y + object->Height / 2, document->ModelHeight + 0.01)
          << qPrintable(model->Path);
    }
  }
  EXPECT_EQ(modelgen::NavigateModels().size(), 12u);  // two introductory models and ten more
  EXPECT_GE(modelgen::Templates().size(), 7u);
  // A file left behind by a renamed description would ship unchecked.
  for (const char* folder : {"models", "templates"}) {
    QDirIterator it(QDir(kDataDir).filePath(QString::fromLatin1(folder)), {QStringLiteral("*.mdl")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString found = QFileInfo(it.next()).absoluteFilePath();
      EXPECT_TRUE(listed.count(found)) << "not in the catalogue: " << qPrintable(found);
    }
  }
}

TEST(ShippedModels, GatewaysLeadToFilesBesideTheirModelAndNeverByAbsolutePaths)
{
  const QString models =
      QFileInfo(QDir(kDataDir).filePath(QStringLiteral("models"))).absoluteFilePath();
  int links = 0;
  for (const modelgen::TShippedModel& model : modelgen::NavigateModels()) {
    const QString path = PathOf(model);
    const std::unique_ptr<TModelDocument> document = Open(path);
    for (const TGateway* gateway : Gateways(*document)) {
      const QString& link = gateway->Link;
      if (TGateway::ParseSpecialLink(link)) continue;
      ++links;
      EXPECT_FALSE(QDir::isAbsolutePath(link) || link.contains(QLatin1Char('\\')) ||
                   link.contains(QLatin1Char(':')))
          << qPrintable(model.Path) << " links to " << qPrintable(link);
      EXPECT_TRUE(link.endsWith(QLatin1String(".mdl"))) << qPrintable(link);
      const QString target = Resolve(path, link);
      EXPECT_TRUE(QFileInfo(target).isFile())
          << qPrintable(model.Path) << ": " << qPrintable(link) << " does not exist";
      // The shipped web stays inside its own folder, wherever that is installed.
      EXPECT_TRUE(target.startsWith(models + QLatin1Char('/'))) << qPrintable(target);
    }
  }
  EXPECT_GT(links, 30);
  // A template's objects go into the user's own models, where a relative link means nothing.
  for (const modelgen::TShippedModel& model : modelgen::Templates())
    EXPECT_TRUE(Gateways(*Open(PathOf(model))).empty()) << qPrintable(model.Path);
}

TEST(ShippedModels, TheEntryMenuReachesEveryModelAndEveryPageLeadsBack)
{
  const std::vector<modelgen::TShippedModel>& navigate = modelgen::NavigateModels();
  const QString menu = QFileInfo(PathOf(navigate[1])).absoluteFilePath();
  ASSERT_TRUE(menu.endsWith(QLatin1String("Entry Menu.mdl")));

  // Follow model links outwards from the menu.
  std::map<QString, std::set<QString>> leadsTo;
  std::set<QString> reached{menu};
  std::vector<QString> queue{menu};
  while (!queue.empty()) {
    const QString from = queue.back();
    queue.pop_back();
    const std::unique_ptr<TModelDocument> document = Open(from);
    for (const TGateway* gateway : Gateways(*document)) {
      if (TGateway::ParseSpecialLink(gateway->Link)) continue;
      const QString target = Resolve(from, gateway->Link);
      leadsTo[from].insert(target);
      if (reached.insert(target).second && QFileInfo(target).isFile()) queue.push_back(target);
    }
  }
  for (const modelgen::TShippedModel& model : navigate) {
    const QString path = QFileInfo(PathOf(model)).absoluteFilePath();
    EXPECT_TRUE(reached.count(path)) << "the menu never reaches " << qPrintable(model.Path);
    // The menu links to each page directly, and each page links back to it.
    if (path == menu) continue;
    if (model.Path.contains(QLatin1String("/Tutorials/")) ||
        model.Path.contains(QLatin1String("/Examples/"))) {
      EXPECT_TRUE(leadsTo[menu].count(path)) << "no gateway from the menu to " << qPrintable(path);
      EXPECT_TRUE(leadsTo[path].count(menu)) << qPrintable(model.Path) << " has no way back";
    }
  }
}

TEST(ShippedModels, EveryFileCarriesItsPreviewAndIcon)
{
  for (const modelgen::TShippedModel* model : Everything()) {
    const QByteArray bytes = TWholeFile::ReadAll(PathOf(*model));
    TBinaryReader in(bytes, 8);
    const QImage preview = QImage::fromData(in.ReadBlock(), "BMP");
    const QImage icon = QImage::fromData(in.ReadBlock(), "BMP");
    EXPECT_EQ(preview.size(), TModelStream::kPreviewSize) << qPrintable(model->Path);
    EXPECT_EQ(icon.size(), TModelStream::kIconSize) << qPrintable(model->Path);
    // A picture of the objects, not of the empty page: it differs from the preview the
    // same page makes without them.
    const std::unique_ptr<TModelDocument> document = Open(PathOf(*model));
    document->ClearModel();
    const QImage empty =
        QImage::fromData(TModelStream::PreviewBitmap(*document, TModelStream::kPreviewSize), "BMP")
            .convertToFormat(QImage::Format_RGB32);
    const QImage shown = preview.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(empty.size(), shown.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        differing += shown.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(differing, 200) << qPrintable(model->Path);
  }
}

TEST(ShippedModels, CommittedFilesAreWhatTheirDescriptionsWriteToday)
{
  // Compared without the preview pictures, which depend on the fonts of the machine that
  // drew them. Reading the committed file must also change nothing: what a user opens is
  // what was written.
  for (const modelgen::TShippedModel* model : Everything()) {
    const std::unique_ptr<TModelDocument> described = modelgen::Build(*model);
    const std::unique_ptr<TModelDocument> committed = Open(PathOf(*model));
    EXPECT_TRUE(TModelStream::WriteModel(*described, false) ==
                TModelStream::WriteModel(*committed, false))
        << qPrintable(model->Path)
        << " differs from its description: run build/tools/modelgen/modelgen data";
  }
}

TEST(ShippedModels, TextsNameTheProductMindorraAndNeverItsOldName)
{
  for (const modelgen::TShippedModel* model : Everything()) {
    const std::unique_ptr<TModelDocument> document = Open(PathOf(*model));
    for (const CGPObject* object : document->Objects)
      for (const QByteArray* text : {&object->Text, &object->Notes})
        EXPECT_FALSE(TRtfReader::PlainText(*text).contains(QLatin1String("CGP")))
            << qPrintable(model->Path) << ": " << qPrintable(TRtfReader::PlainText(*text));
  }
}

// The markup the descriptions are written in.
TEST(ModelMarkup, StylesSpansAndBulletsReachTheRichText)
{
  QTextDocument document;
  TRtfReader::Read(modelgen::RichText(QStringLiteral("# Title\nplain **bold** {C8614A:red} "
                                                     "__slanted__\n- a point"),
                                      {11.0, colors::Black, modelgen::TAlign::Centre}),
                   document);
  const QTextBlock title = document.begin();
  const QTextBlock body = title.next();
  const QTextBlock point = body.next();
  ASSERT_TRUE(point.isValid());
  EXPECT_EQ(title.text(), QStringLiteral("Title"));
  EXPECT_TRUE(richtext::IsBold(title.begin().fragment().charFormat()));
  EXPECT_NEAR(title.begin().fragment().charFormat().fontPointSize(), 11.0 * 1.4, 0.5);
  EXPECT_EQ(body.text(), QStringLiteral("plain bold red slanted"));
  std::map<QString, QTextCharFormat> formats;
  for (auto it = body.begin(); !it.atEnd(); ++it)
    formats[it.fragment().text().trimmed()] = it.fragment().charFormat();
  EXPECT_FALSE(richtext::IsBold(formats[QStringLiteral("plain")]));
  EXPECT_TRUE(richtext::IsBold(formats[QStringLiteral("bold")]));
  EXPECT_EQ(richtext::ColorOf(formats[QStringLiteral("red")]), MakeColorRef(0xC8, 0x61, 0x4A));
  EXPECT_TRUE(formats[QStringLiteral("slanted")].fontItalic());
  EXPECT_EQ(richtext::AlignmentOf(body.blockFormat()), richtext::TAlignment::Centre);
  // A bullet hangs: its text is indented, the bullet stands at the margin.
  EXPECT_TRUE(richtext::IsBulleted(point));
  EXPECT_EQ(point.text(), QStringLiteral("a point"));
  EXPECT_GT(point.blockFormat().leftMargin(), 0.0);
  EXPECT_EQ(point.blockFormat().leftMargin() + point.blockFormat().textIndent(), 0.0);
}

TEST(ModelMarkup, AnUnclosedSpanFailsTheGeneratorInsteadOfShipping)
{
  const modelgen::TTextStyle style;
  for (const char* slip :
       {"**bold", "__slanted", "{C8614A:red", "stray }", "{red:words}", "{C8614A:{00FF00:nested}}"})
    EXPECT_THROW(modelgen::RichText(QString::fromLatin1(slip), style), std::invalid_argument)
        << slip;
}
