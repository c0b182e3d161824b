/*
 * Reads, edits and writes the gallery catalogue, a flat list in which category records and clip
 * records sit side by side and are told apart by their key. Read parses length-prefixed fields
 * with bounds checks, keeps the records read before a fault and marks the result incomplete. Write
 * produces the same layout, and Save either writes it atomically or deletes the file when no
 * records are left. Methods that add names to a clip's list follow up with AddMissingCategories,
 * and those that take names away follow up with RemoveClipsWithoutCategory.
 */
#include "io/clipart/clipartcatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "platform/streams/binaryreader.h"
#include "platform/streams/binarywriter.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

bool TClipRecord::IsCategory() const
{
  // A clip record whose key is "Category" would count as a category, so ImportClip and
  // AddToCategory refuse that key.
  return Key == TClipartCatalogue::kCategoryKey;
}

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The smallest record: four empty fields of one length each.
constexpr qsizetype kMinRecordBytes = 16;

// Case is ignored first, and the case-sensitive comparison only breaks ties, so sorting has a
// strict order: "apple" comes before "Banana", and "ABC" comes before "abc" because 'A' is less
// than 'a'.
bool LessWithoutCase(const QString& a, const QString& b)
{
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// One length-prefixed field; the length is checked against the bytes left and the bound
// before anything is taken.
QByteArray ReadField(TBinaryReader& reader, qint64 maxBytes, const char* what)
{
  const qint64 length = reader.ReadInt32();
  const QString name = QLatin1String(what);
  if (length < 0) throw EStreamError(QStringLiteral("a %1 of negative length").arg(name));
  if (length > maxBytes)
    throw EStreamError(
        QStringLiteral("a %1 of %2 bytes, more than %3").arg(name).arg(length).arg(maxBytes));
  // Checking the bytes left before ReadBytes turns a cut-off file into an EStreamError that names
  // the field.
  if (length > reader.Remaining())
    throw EStreamError(QStringLiteral("the file ends inside a %1").arg(name));
  return reader.ReadBytes(length);
}

QString ReadText(TBinaryReader& reader, const char* what)
{
  const QByteArray bytes = ReadField(reader, TClipartCatalogue::kMaxTextBytes, what);
  // A zero length gives the empty text, matching WriteText, which writes an empty string as length
  // 0 with no zero byte.
  if (bytes.isEmpty()) return {};
  // The text ends at its one zero byte, the last; bytes after an earlier zero would be lost
  // by writing the record back, so such a file counts as damaged.
  const qsizetype zero = bytes.indexOf('\0');
  // For example, "ab\0" has its zero at index 2, which is size-1, and gives "ab". "a\0b\0" has its
  // first zero at 1, not 3, and "ab" with no zero gives -1; both are refused.
  if (zero != bytes.size() - 1)
    throw EStreamError(
        QStringLiteral("a %1 that is not ended by one zero byte").arg(QLatin1String(what)));
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes.left(zero));
  if (utf8.hasError())
    throw EStreamError(QStringLiteral("a %1 that is not UTF-8").arg(QLatin1String(what)));
  return text;
}

QStringList ReadCategories(TBinaryReader& reader)
{
  const QByteArray bytes =
      ReadField(reader, TClipartCatalogue::kMaxCategoryListBytes, "category list");
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  if (utf8.hasError()) throw EStreamError(QStringLiteral("a category list that is not UTF-8"));
  // Empty parts are skipped, so the final CR LF and any doubled one add no empty name; a lone CR
  // or LF stays inside a name.
  QStringList names;
  for (const QString& name : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    names.append(name);
  return names;
}

void WriteText(TBinaryWriter& writer, const QString& text)
{
  if (text.isEmpty()) {
    writer.WriteInt32(0);
    return;
  }
  // The UTF-8 text with its ending zero goes out as one length-prefixed block, the form ReadText
  // expects.
  writer.WriteBlock(text.toUtf8() + '\0');
}

}  // namespace

// ---- Reading and writing -----------------------------------------------------------------

TClipartCatalogue::TReadResult TClipartCatalogue::Read(const QByteArray& bytes)
{
  TReadResult result;
  TBinaryReader reader(bytes);
  // read is declared outside the try so that the catch can name the record where reading stopped.
  int read = 0;
  try {
    const qint64 count = reader.ReadInt32();
    // The announced count is clamped before it is checked, so a count of -5 reports 0 announced
    // records and 300000 reports 200000.
    result.RecordsAnnounced = static_cast<int>(std::clamp<qint64>(count, 0, kMaxRecords));
    if (count < 0 || count > kMaxRecords)
      throw EStreamError(QStringLiteral("a count of %1 records").arg(count));
    // A count beyond what the bytes can hold is read as far as they go, then fails.
    result.Catalogue.records_.reserve(
        static_cast<std::size_t>(std::min<qint64>(count, reader.Remaining() / kMinRecordBytes)));
    for (; read < count; ++read) {
      TClipRecord record;
      record.Key = ReadText(reader, "key");
      record.Description = ReadText(reader, "description");
      record.Thumbnail = ReadField(reader, kMaxThumbnailBytes, "thumbnail");
      record.Categories = ReadCategories(reader);
      result.Catalogue.records_.push_back(std::move(record));
    }
    // Bytes left over after the last record make the result incomplete even though every record
    // was read.
    if (!reader.AtEnd())
      throw EStreamError(QStringLiteral("%1 bytes after the last record").arg(reader.Remaining()));
  } catch (const EStreamError& error) {
    result.Complete = false;
    result.Problem = QStringLiteral("It could not be read past record %1 of %2 (%3).")
                         .arg(read + 1)
                         .arg(result.RecordsAnnounced)
                         .arg(error.Message());
    // Fewer than 4 bytes cannot hold the count, so a plain message replaces the record-numbered
    // one; this includes empty input.
    if (bytes.size() < 4) result.Problem = QStringLiteral("It is too short to hold a catalogue.");
  }
  return result;
}

TClipartCatalogue::TReadResult TClipartCatalogue::Load(const QString& path)
{
  const QFileInfo info(path);
  // A missing path gives a default result: an empty catalogue with Complete true. A dangling
  // symbolic link is not treated as missing and goes on to ReadAll.
  if (!info.exists() && !info.isSymLink()) return {};
  try {
    // Faults in reading the file itself land in the catch; Read reports its own faults in the
    // result.
    return Read(TWholeFile::ReadAll(path, kMaxFileBytes));
  } catch (const EStreamError& error) {
    TReadResult result;
    result.Complete = false;
    result.Problem = error.Message();
    return result;
  }
}

QByteArray TClipartCatalogue::Write() const
{
  QByteArray bytes;
  TBinaryWriter writer(bytes);
  writer.WriteInt32(static_cast<std::int32_t>(records_.size()));
  for (const TClipRecord& record : records_) {
    WriteText(writer, record.Key);
    WriteText(writer, record.Description);
    writer.WriteBlock(record.Thumbnail);
    QByteArray list;
    for (const QString& name : record.Categories)
      list += name.toUtf8() + kLineEnd;
    writer.WriteBlock(list);
  }
  return bytes;
}

void TClipartCatalogue::Save(const QString& path) const
{
  // With no records the file is removed rather than written with a zero count; a file that is
  // already absent is not an error.
  if (!records_.empty()) {
    TWholeFile::WriteAtomically(path, Write());
    return;
  }
  QFile file(path);
  if (file.exists() && !file.remove())
    throw EStreamError(QStringLiteral("The empty clipart catalogue \"%1\" could not be deleted: %2")
                           .arg(path, file.errorString()));
}

// ---- Categories --------------------------------------------------------------------------

QStringList TClipartCatalogue::Categories() const
{
  // Duplicates are compared exactly, so "Birds" and "birds" both stay in the list.
  QStringList names;
  for (const TClipRecord& record : records_)
    if (record.IsCategory() && !names.contains(record.Description))
      names.append(record.Description);
  std::sort(names.begin(), names.end(), LessWithoutCase);
  return names;
}

bool TClipartCatalogue::HasCategory(const QString& name) const
{
  return std::any_of(records_.begin(), records_.end(), [&](const TClipRecord& record) {
    return record.IsCategory() && record.Description == name;
  });
}

QString TClipartCatalogue::CleanName(const QString& name)
{
  QString clean = name;
  clean.remove(QLatin1Char('\r'));
  clean.remove(QLatin1Char('\n'));
  clean = clean.trimmed();
  // The name is cut at kMaxNameLength UTF-16 units and then trimmed again, since the cut can leave
  // trailing spaces.
  if (clean.size() > kMaxNameLength) clean = clean.left(kMaxNameLength).trimmed();
  return clean;
}

TCategoryNameCheck TClipartCatalogue::CheckNewName(const QString& name) const
{
  const QString clean = CleanName(name);
  if (clean.isEmpty()) return TCategoryNameCheck::Empty;
  // Existence is compared exactly, so "birds" may be added beside "Birds".
  if (clean == kAllCategories || HasCategory(clean)) return TCategoryNameCheck::Exists;
  return TCategoryNameCheck::Ok;
}

bool TClipartCatalogue::AddCategory(const QString& name)
{
  if (CheckNewName(name) != TCategoryNameCheck::Ok) return false;
  records_.push_back({kCategoryKey, CleanName(name), {}, {}});
  return true;
}

bool TClipartCatalogue::RenameCategory(const QString& from, const QString& to)
{
  // Renaming a category to its own name fails, because CheckNewName finds it Exists.
  if (!HasCategory(from) || CheckNewName(to) != TCategoryNameCheck::Ok) return false;
  const QString clean = CleanName(to);
  for (TClipRecord& record : records_) {
    if (record.IsCategory()) {
      // Every category record carrying the name is renamed, since a file can hold duplicates.
      if (record.Description == from) record.Description = clean;
    } else {
      for (QString& category : record.Categories)
        if (category == from) category = clean;
    }
  }
  return true;
}

void TClipartCatalogue::DeleteCategory(const QString& name)
{
  // Category records go first, then the name leaves every clip's list, and then clips left with no
  // category are removed; a clip that listed only this category disappears.
  std::erase_if(records_, [&](const TClipRecord& record) {
    return record.IsCategory() && record.Description == name;
  });
  for (TClipRecord& record : records_)
    if (!record.IsCategory()) record.Categories.removeAll(name);
  RemoveClipsWithoutCategory();
}

// ---- Clips -------------------------------------------------------------------------------

std::vector<const TClipRecord*> TClipartCatalogue::ClipsIn(const QString& category) const
{
  std::vector<const TClipRecord*> clips;
  // "[All Categories]" matches every clip, since CheckNewName keeps any category from taking that
  // name.
  const bool all = category == kAllCategories;
  for (const TClipRecord& record : records_)
    if (!record.IsCategory() && (all || record.Categories.contains(category)))
      clips.push_back(&record);
  // The stable sort keeps the stored order between keys that are exactly equal.
  std::stable_sort(clips.begin(), clips.end(), [](const TClipRecord* a, const TClipRecord* b) {
    return LessWithoutCase(a->Key, b->Key);
  });
  return clips;
}

const TClipRecord* TClipartCatalogue::FindClip(const QString& key) const
{
  // This is a linear search, and the first clip with the key wins if keys repeat.
  for (const TClipRecord& record : records_)
    if (!record.IsCategory() && record.Key == key) return &record;
  return nullptr;
}

TClipRecord* TClipartCatalogue::Clip(const QString& key)
{
  // The record lives in the non-const records_, so writing through the returned pointer is
  // allowed.
  return const_cast<TClipRecord*>(FindClip(key));
}

int TClipartCatalogue::ClipCount() const
{
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [](const TClipRecord& r) { return !r.IsCategory(); }));
}

bool TClipartCatalogue::ImportClip(const QString& key, const QByteArray& thumbnail,
                                   const QStringList& categories)
{
  if (categories.isEmpty() || key.isEmpty() || key == kCategoryKey) return false;
  // An existing clip gets these categories in place of its own but keeps its thumbnail; a new clip
  // starts with an empty description.
  if (TClipRecord* clip = Clip(key))
    clip->Categories = categories;
  else
    records_.push_back({key, QString(), thumbnail, categories});
  AddMissingCategories(categories);
  return true;
}

void TClipartCatalogue::AddToCategory(const QString& key, const QByteArray& thumbnail,
                                      const QString& category)
{
  if (key.isEmpty() || key == kCategoryKey) return;
  if (TClipRecord* clip = Clip(key)) {
    if (!clip->Categories.contains(category)) clip->Categories.append(category);
  } else {
    records_.push_back({key, QString(), thumbnail, {category}});
  }
  AddMissingCategories({category});
}

void TClipartCatalogue::SetClipCategories(const QString& key, const QStringList& categories)
{
  TClipRecord* clip = Clip(key);
  // An unknown key changes nothing; an empty list removes the clip through
  // RemoveClipsWithoutCategory.
  if (!clip) return;
  clip->Categories = categories;
  AddMissingCategories(categories);
  RemoveClipsWithoutCategory();
}

void TClipartCatalogue::RemoveFromCategory(const QString& key, const QString& category)
{
  TClipRecord* clip = Clip(key);
  if (!clip) return;
  clip->Categories.removeAll(category);
  RemoveClipsWithoutCategory();
}

void TClipartCatalogue::SetThumbnail(const QString& key, const QByteArray& thumbnail)
{
  if (TClipRecord* clip = Clip(key)) clip->Thumbnail = thumbnail;
}

void TClipartCatalogue::AddMissingCategories(const QStringList& names)
{
  for (const QString& name : names)
    if (!name.isEmpty() && !HasCategory(name)) records_.push_back({kCategoryKey, name, {}, {}});
}

void TClipartCatalogue::RemoveClipsWithoutCategory()
{
  // This also removes clips that came from the file with an empty list.
  std::erase_if(records_, [](const TClipRecord& record) {
    return !record.IsCategory() && record.Categories.isEmpty();
  });
}
