// The clipart catalogue: categories and clips, each clip a picture file named by its key with
// its thumbnail and the categories it belongs to, and the file "Clipart.gal" that keeps them.
//
// The file is a count and that many records; every record holds a key, a description, a
// thumbnail (a whole BMP file) and a category list, each as a 32-bit little-endian length
// followed by that many bytes. A category is a record whose key is "Category" and whose
// description is its name. Texts are UTF-8 ended by one zero byte; a category list is each
// name followed by CR LF.
//
// The file is untrusted: every count and length is bounded by the bytes left and by a sane
// maximum, and a file that does not read to its end is reported incomplete, so that the
// caller can keep it as it is rather than write back the part it understood.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TClipRecord {
  QString Key;
  QString Description;   // a category's name; kept as read for clips
  QByteArray Thumbnail;  // a BMP file, or empty
  QStringList Categories;

  bool IsCategory() const;
  bool operator==(const TClipRecord&) const = default;
};

// What checking a category name found.
enum class TCategoryNameCheck { Ok, Empty, Exists };

class TClipartCatalogue {
 public:
  static constexpr QLatin1String kCategoryKey{"Category"};
  // "[All Categories]" stands for every clip in the window's list; it is never a category.
  static constexpr QLatin1String kAllCategories{"[All Categories]"};

  // Bounds of what is read (and of what the gallery lets a user type).
  static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
  static constexpr int kMaxRecords = 200'000;
  static constexpr int kMaxTextBytes = 8192;
  static constexpr int kMaxThumbnailBytes = 1024 * 1024;
  static constexpr int kMaxCategoryListBytes = 64 * 1024;
  static constexpr int kMaxNameLength = 255;

  struct TReadResult;

  // Reads catalogue bytes; never throws. What was read before a fault is kept.
  static TReadResult Read(const QByteArray& bytes);
  // Reads the file: a missing file is an empty, complete catalogue; one that cannot be read
  // at all is empty and incomplete, with the reason.
  static TReadResult Load(const QString& path);
  QByteArray Write() const;
  // Writes the catalogue atomically, or deletes the file when there are no records. Throws
  // EStreamError naming the file.
  void Save(const QString& path) const;

  const std::vector<TClipRecord>& Records() const { return records_; }
  bool IsEmpty() const { return records_.empty(); }

  // ---- Categories
  // The names of the category records, sorted without regard to case, each once.
  QStringList Categories() const;
  bool HasCategory(const QString& name) const;
  // A typed name as it is kept: without CR and LF, trimmed, at most kMaxNameLength long.
  static QString CleanName(const QString& name);
  // Whether the cleaned name may become a new category (an existing name, compared exactly,
  // and "[All Categories]" may not).
  TCategoryNameCheck CheckNewName(const QString& name) const;
  // Adds a category record; false (and nothing changes) unless CheckNewName says Ok.
  bool AddCategory(const QString& name);
  // Renames every record of the category and every mention in clips' lists.
  bool RenameCategory(const QString& from, const QString& to);
  // Removes the category, its name from every clip, and every clip left without a category.
  void DeleteCategory(const QString& name);

  // ---- Clips
  // The clips of a category (every clip for kAllCategories), sorted by key without regard
  // to case.
  std::vector<const TClipRecord*> ClipsIn(const QString& category) const;
  const TClipRecord* FindClip(const QString& key) const;
  int ClipCount() const;
  // Import: with no category nothing happens (false); a clip with the key takes these
  // categories; otherwise a clip record is added. Categories not yet present are added.
  bool ImportClip(const QString& key, const QByteArray& thumbnail, const QStringList& categories);
  // Adds one category to a clip, adding the clip (with this thumbnail) when it is missing.
  void AddToCategory(const QString& key, const QByteArray& thumbnail, const QString& category);
  // The clip's categories become these; with none the clip leaves the gallery.
  void SetClipCategories(const QString& key, const QStringList& categories);
  // Takes a category from a clip, and the clip from the gallery when it was its last one.
  void RemoveFromCategory(const QString& key, const QString& category);
  void SetThumbnail(const QString& key, const QByteArray& thumbnail);

 private:
  TClipRecord* Clip(const QString& key);
  void AddMissingCategories(const QStringList& names);
  void RemoveClipsWithoutCategory();

  std::vector<TClipRecord> records_;
};

struct TClipartCatalogue::TReadResult {
  TClipartCatalogue Catalogue;
  // The whole file was read and understood; only then may it be written back.
  bool Complete = true;
  int RecordsAnnounced = 0;
  // Why reading stopped, in words for the user.
  QString Problem;
};
