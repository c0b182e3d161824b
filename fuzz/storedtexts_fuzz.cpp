// Feeds arbitrary bytes to the reading that finding uses (the objects' stored fields only,
// pictures passed over) and searches what was read: reading must end in a model or in the
// stream error, and matching must stay within the texts, whatever they hold.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "document/modeldocument.h"
#include "fontconfigleaks.h"
#include "io/modelstream.h"
#include "io/search/websearch.h"
#include "platform/printerinfo.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/streamerror.h"

namespace {

void EnsureApplication()
{
  static int argc = 1;
  static char name[] = "storedtexts_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  EnsureApplication();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TDefaultPrinter printer;
  TModelDocument document(&printer);
  try {
    TBinaryReader in(bytes);
    TModelStream::ReadStoredObjects(document, in);
  } catch (const EStreamError&) {
  }
  const TModelTexts texts = TModelTexts::FromDocument(document, QStringLiteral("fuzz"), {});
  for (const TFindOptions& options :
       {TFindOptions{QStringLiteral("e"), false, false, true},
        TFindOptions{QStringLiteral("\u00e9t\u00e9"), true, true, true}})
    for (const TFindMatch& match : TWebSearch::SearchModel(texts, options))
      for (const TFoundLine& line : match.Lines)
        for (const TTextSpan& span : line.Spans)
          if (span.Start < 0 || span.Length <= 0 || span.Start + span.Length > line.Text.size())
            __builtin_trap();
  return 0;
}
