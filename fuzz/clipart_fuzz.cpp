// Feeds arbitrary bytes to the clipart catalogue reader as if they were the user's
// "Clipart.gal": reading must end, keep only whole records and say whether it read them all;
// a catalogue read whole must write back to the same records; stored thumbnails decode within
// their bound or not at all; and the gallery's operations on what was read keep every clip in
// a category.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/clipart/clipartcatalogue.h"
#include "io/clipart/clipthumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TClipartCatalogue::TReadResult read = TClipartCatalogue::Read(bytes);
  const TClipartCatalogue& catalogue = read.Catalogue;
  if (read.Complete != read.Problem.isEmpty()) std::abort();
  if (static_cast<qint64>(catalogue.Records().size()) * 16 > bytes.size()) std::abort();

  if (read.Complete) {
    const TClipartCatalogue::TReadResult again = TClipartCatalogue::Read(catalogue.Write());
    if (!again.Complete || again.Catalogue.Records() != catalogue.Records()) std::abort();
  }

  for (const TClipRecord& record : catalogue.Records()) {
    const QImage thumbnail = TClipThumbnail::FromBmp(record.Thumbnail);
    if (!thumbnail.isNull() && (thumbnail.width() > TClipThumbnail::kMaxStoredSide ||
                                thumbnail.height() > TClipThumbnail::kMaxStoredSide))
      std::abort();
  }

  TClipartCatalogue changed = catalogue;
  const QStringList categories = changed.Categories();
  if (!categories.isEmpty()) {
    changed.RenameCategory(categories.first(), QStringLiteral("Renamed\r\n"));
    changed.DeleteCategory(categories.last());
    for (const TClipRecord* clip : changed.ClipsIn(QString(TClipartCatalogue::kAllCategories)))
      if (clip->Categories.isEmpty()) std::abort();
  }
  (void)changed.Write();
  return 0;
}
