// Feeds arbitrary bytes to Paste as the block of objects another program put on the
// clipboard: the paste must take every object of the block or none, and leave a model that
// saves; the text offered to other programs is made from the same bytes.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/modeldocument.h"
#include "fontconfigleaks.h"
#include "io/clipboard/clipboardformats.h"
#include "io/clipboard/modelclipboard.h"
#include "io/modelstream.h"
#include "model/cogi.h"
#include "platform/streams/binaryreader.h"

namespace {

// Text layout and pictures need a GUI application; one for the whole run.
void EnsureApplication()
{
  static int argc = 1;
  static char name[] = "clipboard_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// A clipboard that holds the bytes as a block of objects and nothing else.
class THeldBlock : public ISystemClipboard {
 public:
  explicit THeldBlock(const QByteArray& block) : block_(block) {}
  bool PutObjects(const QByteArray&) override { return false; }
  std::optional<QByteArray> Objects() const override { return block_; }
  std::optional<TPicture> Picture() const override { return std::nullopt; }
  TClipboardText Text() const override { return {}; }

 private:
  QByteArray block_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  EnsureApplication();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TModelDocument document;
  // Something to paste beside and below, selected, so that a refused paste must leave it so.
  auto* below = static_cast<TCogi*>(document.CreateObject(okCogi));
  below->X = below->Y = 3.0;
  below->Recalculate(&document.Objects, true);
  below->Selected = true;

  THeldBlock clipboard(bytes);
  TModelClipboard paste(clipboard);
  const TPasted pasted = paste.PasteClipboard(document);
  if (pasted == TPasted::Nothing) {
    if (document.Objects.size() != 1 || !below->Selected || document.ChangePending) std::abort();
  } else {
    // The count the block begins with is exactly what arrived, all of it selected.
    const std::int32_t count = TBinaryReader(bytes).ReadInt32();
    if (document.Objects.size() != 1u + static_cast<std::size_t>(count) || below->Selected)
      std::abort();
    for (std::size_t i = 1; i < document.Objects.size(); ++i)
      if (!document.Objects[i]->Selected || document.Objects[i]->Serial <= below->Serial)
        std::abort();
  }
  TModelStream::WriteModel(document, false);
  TClipboardFormats::Text(bytes);
  return 0;
}
