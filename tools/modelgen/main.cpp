// Writes the models and templates the program ships from their descriptions.
//   modelgen DATA_DIR     writes every file under DATA_DIR/models and DATA_DIR/templates
//   modelgen --menu       prints the Navigate menu's captions and paths
// The files are committed; run it after changing a description, then commit both.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

#include "document/modeldocument.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "modelgen/catalogue.h"
#include "platform/streams/streamerror.h"

namespace {

int Write(const QString& dataDir)
{
  for (const auto* list : {&modelgen::NavigateModels(), &modelgen::Templates()}) {
    for (const modelgen::TShippedModel& model : *list) {
      const QString path = QDir(dataDir).filePath(model.Path);
      QDir().mkpath(QFileInfo(path).absolutePath());
      const std::unique_ptr<TModelDocument> document = modelgen::Build(model);
      TModelFile::WriteFileAtomically(path, TModelStream::WriteModel(*document));
      std::printf("%s\n", qPrintable(model.Path));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args == QStringList{QStringLiteral("--menu")}) {
    for (const modelgen::TShippedModel& model : modelgen::NavigateModels())
      std::printf("%-34s %s\n", qPrintable(model.Caption), qPrintable(model.Path));
    return 0;
  }
  if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
    std::fprintf(stderr, "usage: modelgen DATA_DIR | modelgen --menu\n");
    return 2;
  }
  try {
    return Write(args[0]);
  } catch (const EStreamError& error) {
    std::fprintf(stderr, "modelgen: %s\n", qPrintable(error.Message()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "modelgen: %s\n", error.what());
  }
  return 1;
}
