// The clipart catalogue: its file read back as written, damaged and hostile files read only
// as far as they hold and reported incomplete, the category and clip rules the gallery
// relies on, thumbnails fitted into their square, and keys that name files in any install.
#include <gtest/gtest.h>

#include <zlib.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include "io/clipart/clipartcatalogue.h"
#include "io/clipart/clipkeys.h"
#include "io/clipart/clipthumbnail.h"
#include "platform/datafolders.h"

namespace {

// The catalogue's name for every clip at once. Below it lists all three sample clips through
// ClipsIn, and both CheckNewName and RenameCategory must refuse it as a category name.
const QString kAll(TClipartCatalogue::kAllCategories);

// Gives the four little-endian bytes that the catalogue file uses for every count and length, so
// expected layouts can be built by hand; 6 becomes 06 00 00 00.
QByteArray Int32(qint32 value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A text as the file stores it. The length counts the trailing zero byte, so "a.png" becomes
// Int32(6), then the five bytes, then a zero.
QByteArray Text(const QByteArray& utf8)
{
  return Int32(static_cast<qint32>(utf8.size() + 1)) + utf8 + '\0';
}

// A catalogue of three categories and three clips, one with a real thumbnail.
TClipartCatalogue Sample()
{
  // The file announces six records for this catalogue: three clips and the three categories Signs,
  // Tools and Empty.
  TClipartCatalogue catalogue;
  QImage red(80, 80, QImage::Format_RGB32);
  red.fill(Qt::red);
  // Only this clip gets a real thumbnail, made by ToBmp from an 80 x 80 image, so the layout check
  // can find a whole BMP in place. It is in two categories, so deleting Tools later leaves it
  // alive in Signs.
  catalogue.ImportClip(QStringLiteral("clipart/Signs/b.svg"), TClipThumbnail::ToBmp(red),
                       {QStringLiteral("Signs"), QStringLiteral("Tools")});
  // An absolute path outside the shipped clipart folder, with a non-ASCII letter, so the round
  // trip covers both full-path keys and UTF-8 texts.
  catalogue.ImportClip(QStringLiteral("/home/ann/Pictures/Ä-umlaut.png"), {},
                       {QStringLiteral("Signs")});
  catalogue.ImportClip(QStringLiteral("clipart/Tools/A.svg"), {}, {QStringLiteral("Tools")});
  // A category no clip is in. It must survive a write and read, and ClipsIn must list nothing for
  // it.
  catalogue.AddCategory(QStringLiteral("Empty"));
  return catalogue;
}

// Turns clip pointers into their keys, so that a whole ordered listing can be compared in one
// expectation.
QStringList Keys(const std::vector<const TClipRecord*>& clips)
{
  QStringList keys;
  for (const TClipRecord* clip : clips)
    keys.append(clip->Key);
  return keys;
}

TEST(ClipartCatalogue, WrittenCataloguesReadBackRecordForRecordInTheirOwnLayout)
{
  const TClipartCatalogue catalogue = Sample();
  // Write and then Read must give back exactly the records written, thumbnails and category order
  // included.
  const QByteArray bytes = catalogue.Write();
  const TClipartCatalogue::TReadResult read = TClipartCatalogue::Read(bytes);
  ASSERT_TRUE(read.Complete) << read.Problem.toStdString();
  EXPECT_EQ(read.Catalogue.Records(), catalogue.Records());
  EXPECT_EQ(read.RecordsAnnounced, 6);  // three clips, three categories
  // The layout other readers of the file expect: the count, then the first record's key with
  // its zero byte, an empty description as a bare 0, the thumbnail as a whole BMP file and
  // the categories each ended by CR LF.
  QByteArray first = Int32(6) + Text("clipart/Signs/b.svg") + Int32(0);
  // The thumbnail bytes come from the catalogue itself because ToBmp made them. Only their place
  // and their length prefix are fixed here.
  const QByteArray& bmp = catalogue.Records()[0].Thumbnail;
  ASSERT_TRUE(bmp.startsWith("BM"));
  // Unlike a text, the thumbnail and the category list carry a bare byte count with no trailing
  // zero. "Signs\r\n" and "Tools\r\n" are 7 bytes each, hence 14.
  first += Int32(static_cast<qint32>(bmp.size())) + bmp + Int32(14) + "Signs\r\nTools\r\n";
  // Only the first record is pinned down byte for byte; the other records only have to read back
  // equal.
  EXPECT_TRUE(bytes.startsWith(first));
  // Texts are UTF-8.
  EXPECT_TRUE(bytes.contains(QStringLiteral("Ä-umlaut").toUtf8()));
}

// The fuzz target's seeds are written by a script of their own: both writers must agree.
TEST(ClipartCatalogue, CataloguesWrittenByTheSeedScriptReadWhole)
{
  // The seed files are found relative to the shipped data folder, so the test reads the very files
  // the fuzz target starts from.
  const QDir seeds(QStringLiteral(MINDORRA_SHIPPED_DATA "/../fuzz/seeds/clipart_fuzz"));
  const QStringList files = seeds.entryList({QStringLiteral("*.gal")}, QDir::Files);
  // At least three seeds must exist, so an empty or misplaced folder fails the test instead of
  // passing with nothing checked.
  ASSERT_GE(files.size(), 3);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    QFile in(seeds.filePath(file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const TClipartCatalogue::TReadResult read = TClipartCatalogue::Read(bytes);
    EXPECT_TRUE(read.Complete) << read.Problem.toStdString();
    // Writing what was read must reproduce each seed byte for byte. That shows the two writers
    // agree and that the reader dropped nothing.
    EXPECT_EQ(read.Catalogue.Write(), bytes);
    for (const TClipRecord& record : read.Catalogue.Records())
      if (!record.Thumbnail.isEmpty())
        EXPECT_FALSE(TClipThumbnail::FromBmp(record.Thumbnail).isNull());
  }
  // Load goes through the file itself. Looking up a non-ASCII category and key shows they come
  // back as the same Unicode text.
  const TClipartCatalogue names =
      TClipartCatalogue::Load(seeds.filePath(QStringLiteral("names.gal"))).Catalogue;
  EXPECT_TRUE(names.HasCategory(QStringLiteral("Ideen und Pläne")));
  EXPECT_NE(names.FindClip(QStringLiteral("/srv/bilder/über.webp")), nullptr);
}

TEST(ClipartCatalogue, ACatalogueCutShortAnywhereKeepsTheRecordsBeforeTheCutAndIsIncomplete)
{
  const TClipartCatalogue catalogue = Sample();
  const QByteArray bytes = catalogue.Write();
  // Every prefix from zero bytes up to one byte short of the whole file. With zero bytes there is
  // not even a count, and the reader must still return an incomplete, empty catalogue.
  for (qsizetype length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    const TClipartCatalogue::TReadResult read = TClipartCatalogue::Read(bytes.left(length));
    ASSERT_FALSE(read.Complete);
    EXPECT_FALSE(read.Problem.isEmpty());
    const auto& records = read.Catalogue.Records();
    // Strictly fewer records than were written: any cut loses at least the last record.
    ASSERT_LT(records.size(), catalogue.Records().size());
    // The records kept are the first ones, unchanged and in order, so the reader keeps only
    // records it read whole.
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(records[i], catalogue.Records()[i]);
  }
}

TEST(ClipartCatalogue, HostileCountsAndLengthsAreRefusedWithoutReadingOrAllocatingForThem)
{
  // One well-formed record: key "a.png", an empty description, no thumbnail, and a three-byte
  // category list "X\r\n" holding one category.
  const QByteArray oneRecord = Text("a.png") + Int32(0) + Int32(0) + Int32(3) + "X\r\n";
  struct TCase {
    const char* What;
    QByteArray Bytes;
    // How many records the reader must keep before it refuses the rest.
    int Kept;
  };
  // A count past the bound is refused before any record is read, so it keeps 0. A count of 100000
  // is within the bound, so the one record present is kept and only the missing ones fail. A key
  // length near 2^31 with three bytes behind it must be refused on its length alone.
  const TCase cases[] = {
      {"a count over the bound", Int32(0x7FFFFFFF) + oneRecord, 0},
      {"a count beyond the bytes", Int32(100000) + oneRecord, 1},
      {"a negative count", Int32(-1) + oneRecord, 0},
      {"a key longer than the file", Int32(1) + Int32(0x7FFFFFF0) + "abc", 0},
      {"a negative key length", Int32(1) + Int32(-5) + oneRecord, 0},
      {"a key over the text bound",
       Int32(1) + Text(QByteArray(TClipartCatalogue::kMaxTextBytes, 'k')) + Int32(0) + Int32(0) +
           Int32(0),
       0},
      {"a thumbnail over its bound",
       Int32(2) + oneRecord + Text("b") + Int32(0) +
           Int32(TClipartCatalogue::kMaxThumbnailBytes + 1) +
           QByteArray(TClipartCatalogue::kMaxThumbnailBytes + 1, 'B') + Int32(0),
       1},
      {"a category list over its bound",
       Int32(1) + Text("c") + Int32(0) + Int32(0) +
           Int32(TClipartCatalogue::kMaxCategoryListBytes + 1) +
           QByteArray(TClipartCatalogue::kMaxCategoryListBytes + 1, 'x'),
       0},
      {"bytes after the last record", Int32(1) + oneRecord + "tail", 1},
      {"a key with bytes after its zero", Int32(1) + Int32(4) + QByteArray("a\0b\0", 4), 0},
      {"a key that is not UTF-8", Int32(1) + Int32(3) + QByteArray("\xFF\xFE\0", 3), 0},
      {"fewer records than counted", Int32(2) + oneRecord, 1},
  };
  // Each case must be incomplete, keep exactly its expected number of records, and give a reason.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TClipartCatalogue::TReadResult read = TClipartCatalogue::Read(c.Bytes);
    EXPECT_FALSE(read.Complete);
    EXPECT_EQ(static_cast<int>(read.Catalogue.Records().size()), c.Kept);
    EXPECT_FALSE(read.Problem.isEmpty());
  }
  // The same record alone is read, so each case above fails only by its fault.
  const TClipartCatalogue::TReadResult sound = TClipartCatalogue::Read(Int32(1) + oneRecord);
  EXPECT_TRUE(sound.Complete);
  ASSERT_EQ(sound.Catalogue.Records().size(), 1u);
  EXPECT_EQ(sound.Catalogue.Records()[0].Categories, QStringList{QStringLiteral("X")});
}

TEST(ClipartCatalogue, FilesAreMissingEmptyOrWrittenWholeAndTheLastRecordDeletesTheFile)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Clipart.gal"));
  // No file: an empty gallery, nothing to complain of.
  const TClipartCatalogue::TReadResult missing = TClipartCatalogue::Load(path);
  EXPECT_TRUE(missing.Complete);
  EXPECT_TRUE(missing.Catalogue.IsEmpty());

  TClipartCatalogue catalogue;
  catalogue.ImportClip(QStringLiteral("/pictures/one.png"), {}, {QStringLiteral("Mine")});
  catalogue.Save(path);
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(TClipartCatalogue::Load(path).Catalogue.Records(), catalogue.Records());
  // After the save, only the catalogue file is in the folder.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("Clipart.gal")})
      << "no temporary file is left beside it";

  // "Mine" is the only clip's only category, so deleting it removes the clip too and the catalogue
  // becomes empty.
  catalogue.DeleteCategory(QStringLiteral("Mine"));
  ASSERT_TRUE(catalogue.IsEmpty());
  // Saving an empty catalogue removes the file instead of writing one with a zero count.
  catalogue.Save(path);
  EXPECT_FALSE(QFileInfo::exists(path));

  // A folder where the file should be cannot be read: incomplete, so never overwritten.
  QDir().mkpath(path);
  // Unlike the missing file above, an unreadable path is incomplete and names a problem.
  const TClipartCatalogue::TReadResult folder = TClipartCatalogue::Load(path);
  EXPECT_FALSE(folder.Complete);
  EXPECT_FALSE(folder.Problem.isEmpty());
}

TEST(ClipartCatalogue, CategoryNamesAreCleanedAndRefusedWhenEmptyTakenOrReserved)
{
  TClipartCatalogue catalogue = Sample();
  // CR and LF are dropped anywhere in the name, with no space put in their place, and the ends are
  // trimmed: " Two\r\nLines \n" becomes "TwoLines".
  EXPECT_EQ(TClipartCatalogue::CleanName(QStringLiteral(" Two\r\nLines \n")),
            QStringLiteral("TwoLines"));
  // Overlong names are cut to kMaxNameLength; 400 characters come back at that length.
  EXPECT_EQ(TClipartCatalogue::CleanName(QString(400, u'n')).size(),
            TClipartCatalogue::kMaxNameLength);
  // A name made only of line breaks and spaces cleans to nothing, which counts as Empty.
  EXPECT_EQ(catalogue.CheckNewName(QStringLiteral("\r\n  ")), TCategoryNameCheck::Empty);
  EXPECT_EQ(catalogue.CheckNewName(QStringLiteral("Signs")), TCategoryNameCheck::Exists);
  // Names are cleaned before they are compared, so "Signs\r\n" collides with the existing "Signs".
  EXPECT_EQ(catalogue.CheckNewName(QStringLiteral("Signs\r\n")), TCategoryNameCheck::Exists);
  // The all-clips name is reserved and is reported as taken.
  EXPECT_EQ(catalogue.CheckNewName(kAll), TCategoryNameCheck::Exists);
  // Names are compared exactly: another case is another category.
  EXPECT_EQ(catalogue.CheckNewName(QStringLiteral("signs")), TCategoryNameCheck::Ok);
  EXPECT_FALSE(catalogue.AddCategory(QStringLiteral("Signs")));
  // AddCategory cleans the name as well, so "New\nOne" is stored as "NewOne".
  EXPECT_TRUE(catalogue.AddCategory(QStringLiteral("New\nOne")));
  EXPECT_TRUE(catalogue.HasCategory(QStringLiteral("NewOne")));
  // Categories() lists names alphabetically, not in the order they were added: "Empty" was added
  // last in Sample and comes first.
  EXPECT_EQ(catalogue.Categories(),
            QStringList({QStringLiteral("Empty"), QStringLiteral("NewOne"), QStringLiteral("Signs"),
                         QStringLiteral("Tools")}));
}

TEST(ClipartCatalogue, RenameCategoryRefusesExistingAndEmptyNames)
{
  TClipartCatalogue catalogue = Sample();
  // A snapshot, so the refusals below can be shown to have changed nothing.
  const auto before = catalogue.Records();
  // The refusals are, in order: a name already taken, an empty name, a name that cleans to empty,
  // the reserved name, and a source category that does not exist.
  EXPECT_FALSE(catalogue.RenameCategory(QStringLiteral("Signs"), QStringLiteral("Tools")));
  EXPECT_FALSE(catalogue.RenameCategory(QStringLiteral("Signs"), QStringLiteral("")));
  EXPECT_FALSE(catalogue.RenameCategory(QStringLiteral("Signs"), QStringLiteral("\r\n")));
  EXPECT_FALSE(catalogue.RenameCategory(QStringLiteral("Signs"), kAll));
  EXPECT_FALSE(catalogue.RenameCategory(QStringLiteral("Nothing"), QStringLiteral("Else")));
  EXPECT_EQ(catalogue.Records(), before);

  // The new name is cleaned before use, so "Marks\r\n" becomes "Marks".
  ASSERT_TRUE(catalogue.RenameCategory(QStringLiteral("Signs"), QStringLiteral("Marks\r\n")));
  EXPECT_FALSE(catalogue.HasCategory(QStringLiteral("Signs")));
  // Both clips that were in Signs are now listed under Marks.
  EXPECT_EQ(Keys(catalogue.ClipsIn(QStringLiteral("Marks"))),
            QStringList({QStringLiteral("/home/ann/Pictures/Ä-umlaut.png"),
                         QStringLiteral("clipart/Signs/b.svg")}));
  // The rename touches only the renamed category; the clip's membership of Tools is kept.
  EXPECT_EQ(catalogue.FindClip(QStringLiteral("clipart/Signs/b.svg"))->Categories,
            QStringList({QStringLiteral("Marks"), QStringLiteral("Tools")}));
}

TEST(ClipartCatalogue, ClipsAreListedByKeyWithoutRegardToCaseAndLeaveWithTheirLastCategory)
{
  TClipartCatalogue catalogue = Sample();
  // The all-clips listing is ordered by key. "/" sorts before "c", so the absolute path comes
  // first.
  EXPECT_EQ(
      Keys(catalogue.ClipsIn(kAll)),
      QStringList({QStringLiteral("/home/ann/Pictures/Ä-umlaut.png"),
                   QStringLiteral("clipart/Signs/b.svg"), QStringLiteral("clipart/Tools/A.svg")}));
  EXPECT_EQ(
      Keys(catalogue.ClipsIn(QStringLiteral("Tools"))),
      QStringList({QStringLiteral("clipart/Signs/b.svg"), QStringLiteral("clipart/Tools/A.svg")}));
  // A category with no clips lists nothing.
  EXPECT_TRUE(catalogue.ClipsIn(QStringLiteral("Empty")).empty());

  // Deleting a category takes the clips that were only in it.
  catalogue.DeleteCategory(QStringLiteral("Tools"));
  // A.svg was only in Tools, so it went with that category.
  EXPECT_EQ(catalogue.FindClip(QStringLiteral("clipart/Tools/A.svg")), nullptr);
  // b.svg was also in Signs, so it stays, now in Signs alone.
  EXPECT_EQ(catalogue.FindClip(QStringLiteral("clipart/Signs/b.svg"))->Categories,
            QStringList{QStringLiteral("Signs")});
  // Taking a clip's last category takes the clip; its category stays.
  catalogue.RemoveFromCategory(QStringLiteral("clipart/Signs/b.svg"), QStringLiteral("Signs"));
  // Removing a clip from its last category removes the clip.
  EXPECT_EQ(catalogue.FindClip(QStringLiteral("clipart/Signs/b.svg")), nullptr);
  EXPECT_TRUE(catalogue.HasCategory(QStringLiteral("Signs")));
  // Setting an empty category list removes a clip in the same way, which leaves the catalogue with
  // no clips.
  catalogue.SetClipCategories(QStringLiteral("/home/ann/Pictures/Ä-umlaut.png"), {});
  EXPECT_EQ(catalogue.ClipCount(), 0);
}

TEST(ClipartCatalogue, ImportNeedsACategoryAndASecondImportReplacesTheCategories)
{
  TClipartCatalogue catalogue;
  // An import with no categories is refused outright, so no clip ever exists outside a category.
  EXPECT_FALSE(catalogue.ImportClip(QStringLiteral("/p/x.png"), "BM1", {}));
  EXPECT_TRUE(catalogue.IsEmpty());
  // A key that would read back as a category is no clip.
  EXPECT_FALSE(catalogue.ImportClip(TClipartCatalogue::kCategoryKey, {}, {QStringLiteral("A")}));

  // The first import creates category A.
  ASSERT_TRUE(catalogue.ImportClip(QStringLiteral("/p/x.png"), "BM1", {QStringLiteral("A")}));
  // Importing the same key again succeeds, but it updates the existing clip instead of adding a
  // second one.
  ASSERT_TRUE(catalogue.ImportClip(QStringLiteral("/p/x.png"), "BM2",
                                   {QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_EQ(catalogue.ClipCount(), 1);
  const TClipRecord* clip = catalogue.FindClip(QStringLiteral("/p/x.png"));
  EXPECT_EQ(clip->Categories, QStringList({QStringLiteral("B"), QStringLiteral("C")}));
  // The second import's thumbnail "BM2" is ignored.
  EXPECT_EQ(clip->Thumbnail, QByteArray("BM1")) << "the first thumbnail stays";
  // Category A is still there after its only clip moved to B and C: import adds categories but
  // never removes them.
  EXPECT_EQ(catalogue.Categories(),
            QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

// ---- Thumbnails ---------------------------------------------------------------------------

QByteArray Png(const QImage& image)
{
  // Encodes an image as PNG in memory, so FromBytes is given file bytes as they would come from
  // disk.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The bounding box of every pixel that differs from the background. Uniting with the null starting
// rectangle gives the first pixel's cell, and the box stays empty if every pixel matches.
QRect Covered(const QImage& thumbnail, QRgb background)
{
  QRect box;
  for (int y = 0; y < thumbnail.height(); ++y)
    for (int x = 0; x < thumbnail.width(); ++x)
      if (thumbnail.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(ClipThumbnail, SmallPicturesStayUnscaledAndWideOnesShrinkToFitBothCentred)
{
  const QColor background(Qt::white);
  QImage small(40, 20, QImage::Format_RGB32);
  small.fill(Qt::blue);
  QImage wide(160, 40, QImage::Format_RGB32);
  wide.fill(Qt::darkGreen);

  // 40 x 20 fits inside the 80 x 80 square, so it is not scaled, only centred: left (80 - 40) / 2
  // = 20, top (80 - 20) / 2 = 30.
  const QImage a = TClipThumbnail::FromBytes(Png(small), background);
  EXPECT_EQ(a.size(), QSize(80, 80));
  EXPECT_EQ(Covered(a, background.rgb()), QRect(20, 30, 40, 20));
  // 160 x 40 is halved to 80 x 20 so it fits, then centred vertically at top 30.
  const QImage b = TClipThumbnail::FromBytes(Png(wide), background);
  EXPECT_EQ(Covered(b, background.rgb()), QRect(0, 30, 80, 20));

  // What cannot be read gives the blank square in the window's colour.
  const QImage blank = TClipThumbnail::FromBytes("not a picture", Qt::yellow);
  EXPECT_EQ(blank.size(), QSize(80, 80));
  EXPECT_TRUE(Covered(blank, QColor(Qt::yellow).rgb()).isEmpty());
  // A path that does not exist gives the same blank square.
  EXPECT_TRUE(Covered(TClipThumbnail::FromFile(QStringLiteral("/no/such.png"), Qt::yellow),
                      QColor(Qt::yellow).rgb())
                  .isEmpty());
}

TEST(ClipThumbnail, PicturesAreDecodedAtThumbnailSizeAndHugeOnesAreRefused)
{
  // A photo whose full decode the image reader's memory limit forbids still gives its
  // thumbnail: only a fraction of it is ever decoded.
  QImage photo(4000, 3000, QImage::Format_RGB32);
  photo.fill(Qt::darkRed);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPEG"));
  }
  // Frees the 4000 x 3000 source, so only the JPEG bytes remain.
  photo = QImage();
  // The reader's allocation limit is global, so it is saved here and restored straight after the
  // call to leave other tests unaffected.
  const int limit = QImageReader::allocationLimit();
  // 4000 x 3000 pixels at 4 bytes each is 48,000,000 bytes, about 46 MiB, which is well over the
  // 16 set here.
  QImageReader::setAllocationLimit(16);  // megabytes; the full photo needs 46
  const QImage thumbnail = TClipThumbnail::FromBytes(jpeg, Qt::white);
  QImageReader::setAllocationLimit(limit);
  // 4000 x 3000 scaled into 80 gives 80 x 60, centred at top (80 - 60) / 2 = 10.
  EXPECT_EQ(Covered(thumbnail, QColor(Qt::white).rgb()), QRect(0, 10, 80, 60));

  // A picture announcing more pixels than any thumbnail is worth is not decoded at all: a PNG
  // header claiming 40000 x 40000 pixels.
  QByteArray huge = Png(QImage(1, 1, QImage::Format_RGB32));
  // In a PNG, width and height are the big-endian words at bytes 16 and 20 of the IHDR chunk. The
  // CRC written below at offset 29 covers the 17 bytes from offset 12: the four type bytes and the
  // thirteen data bytes.
  qToBigEndian<quint32>(40000, huge.data() + 16);
  qToBigEndian<quint32>(40000, huge.data() + 20);
  // The header's check sum covers the chunk's type and data.
  qToBigEndian<quint32>(
      static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17)),
      huge.data() + 29);
  QBuffer announced(&huge);
  // Qt's reader accepts the patched header, so the blank thumbnail below comes from the size being
  // refused, not from a broken file.
  ASSERT_EQ(QImageReader(&announced).size(), QSize(40000, 40000));
  EXPECT_TRUE(
      Covered(TClipThumbnail::FromBytes(huge, Qt::white), QColor(Qt::white).rgb()).isEmpty());
}

TEST(ClipThumbnail, StoredThumbnailsAreBitmapsAndImplausibleOnesAreNotDecoded)
{
  QImage image(80, 80, QImage::Format_RGB32);
  image.fill(Qt::cyan);
  // ToBmp writes a complete BMP file, starting with the "BM" signature.
  const QByteArray bmp = TClipThumbnail::ToBmp(image);
  ASSERT_TRUE(bmp.startsWith("BM"));
  // A round trip through BMP keeps the colour.
  EXPECT_EQ(TClipThumbnail::FromBmp(bmp).pixel(40, 40), QColor(Qt::cyan).rgb());
  // The "BM" signature alone is not enough; the rest must decode.
  EXPECT_TRUE(TClipThumbnail::FromBmp("BMrubbish").isNull());
  EXPECT_TRUE(TClipThumbnail::FromBmp(Png(image)).isNull()) << "only bitmaps are thumbnails";
  QImage large(300, 10, QImage::Format_RGB32);
  large.fill(Qt::black);
  // A 300-pixel-wide bitmap is a well-formed BMP, yet FromBmp refuses its size.
  EXPECT_TRUE(TClipThumbnail::FromBmp(TClipThumbnail::ToBmp(large)).isNull());
}

// ---- Keys ---------------------------------------------------------------------------------

TEST(ClipKeys, ShippedPicturesAreNamedRelativeToTheDataFolderAndFoundInAnyInstall)
{
  QTemporaryDir dir;
  // Two data folders: a build tree and an install prefix. tick.svg exists only in the first and
  // only.svg only in the second, so the test can show which folder a lookup finds.
  const QString build = dir.filePath(QStringLiteral("build"));
  const QString prefix = dir.filePath(QStringLiteral("prefix/share"));
  QDir().mkpath(build + QStringLiteral("/share/mindorra/clipart/Signs"));
  QDir().mkpath(prefix + QStringLiteral("/mindorra/clipart/Signs"));
  // Opening a temporary QFile for writing creates the empty file; it is closed when the temporary
  // is destroyed.
  QFile(build + QStringLiteral("/share/mindorra/clipart/Signs/tick.svg"))
      .open(QIODevice::WriteOnly);
  QFile(prefix + QStringLiteral("/mindorra/clipart/Signs/only.svg")).open(QIODevice::WriteOnly);
  // The build folder is passed first, and it is the one a missing picture is named under below.
  const TDataFolders folders(build, prefix, dir.filePath(QStringLiteral("data")),
                             dir.filePath(QStringLiteral("home")));

  const QString tick = build + QStringLiteral("/share/mindorra/clipart/Signs/tick.svg");
  // KeyOf drops everything up to the clipart folder inside the data folder, leaving a relative
  // key.
  EXPECT_EQ(TClipKeys::KeyOf(tick, folders), QStringLiteral("clipart/Signs/tick.svg"));
  // PathOf reverses KeyOf for a picture that exists.
  EXPECT_EQ(TClipKeys::PathOf(QStringLiteral("clipart/Signs/tick.svg"), folders), tick);
  // The same key made in another install finds the picture in whichever folder holds it.
  EXPECT_EQ(TClipKeys::PathOf(QStringLiteral("clipart/Signs/only.svg"), folders),
            prefix + QStringLiteral("/mindorra/clipart/Signs/only.svg"));
  // A missing shipped picture is still named, under the first folder.
  EXPECT_EQ(TClipKeys::PathOf(QStringLiteral("clipart/Gone/x.svg"), folders),
            QDir::cleanPath(build + QStringLiteral("/share/mindorra/clipart/Gone/x.svg")));
  // Any other picture keeps its full path; a key may not climb out of the data folder.
  const QString own = dir.filePath(QStringLiteral("home/own.png"));
  // A picture outside the data folders keeps its full, cleaned path as its key, and that key maps
  // straight back.
  EXPECT_EQ(TClipKeys::KeyOf(own, folders), QDir::cleanPath(own));
  EXPECT_EQ(TClipKeys::PathOf(QDir::cleanPath(own), folders), QDir::cleanPath(own));
  // A relative key that climbs upward gives an empty path, so it names no file at all.
  EXPECT_TRUE(TClipKeys::PathOf(QStringLiteral("../../etc/passwd"), folders).isEmpty());
  // An empty key also gives an empty path.
  EXPECT_TRUE(TClipKeys::PathOf(QString(), folders).isEmpty());
  // FileName gives the key's last component.
  EXPECT_EQ(TClipKeys::FileName(QStringLiteral("clipart/Signs/tick.svg")),
            QStringLiteral("tick.svg"));
}

}  // namespace
