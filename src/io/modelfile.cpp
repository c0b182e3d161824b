/*
 * Reads and writes whole model files, in either the earlier text version or the binary stream of
 * version 2 and later, and exports pictures chosen by a file's extension. Opening gets a
 * size-bounded reader from TWholeFile and passes it to ReadModelFrom. That function picks the
 * version from the first 8 bytes and hands the bytes to TVersion1Reader or TModelStream; Opened
 * then records the file name and read-only flag. Saving stamps the document with its main view,
 * saver and time, and writes the stream through an atomic replace. If that write throws, the
 * stamped fields are put back. Thumbnails read only the version and the stored picture blocks.
 */
#include "io/modelfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <thread>

#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "document/modelpainter.h"
#include "document/modelview.h"
#include "io/modelstream.h"
#include "io/pictures/modelpictures.h"
#include "io/version1reader.h"
#include "platform/pictures/jpegcodec.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/datetimevalue.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"
#include "platform/userfolders.h"

namespace {

// A reference to the reader's own message, so both versions refuse an unknown format with the same
// text.
const QString& kUnknownFormat = TVersion1Reader::kUnknownFormat;

// The suffix after the last dot, lower-cased: "a.b.JPG" gives "jpg", and a name with no dot gives
// an empty string, which SaveModelAs treats as the model format.
QString Extension(const QString& path)
{
  return QFileInfo(path).suffix().toLower();
}

// Fills a white picture of the preview or icon size and centres the text in bold black on it.
QImage Placeholder(bool large, const QString& text)
{
  const QSize size = large ? TModelStream::kPreviewSize : TModelStream::kIconSize;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSize(large ? 24 : 10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

// Encodes into memory, so nothing is written when encoding fails; a writer failure becomes an
// EStreamError carrying the writer's own message.
QByteArray EncodeImage(const QImage& image, const char* format)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image))
    throw EStreamError(
        QStringLiteral("Unable to encode the picture: %1").arg(writer.errorString()));
  return bytes;
}

}  // namespace

namespace {

// Reads a model of either version from a reader at its start; gives its version. storedOnly:
// only the objects' stored fields (see ReadStoredObjects).
double ReadModelFrom(TModelDocument& document, TBinaryReader& in, bool storedOnly = false)
{
  // Fewer than 8 bytes cannot hold a version number; the observer, if any, is told before the
  // throw so the user sees a message.
  if (in.Size() < 8) {
    if (IDocumentObserver* observer = document.Observer())
      observer->ReportError(QStringLiteral("Not a valid model file."));
    throw EStreamError(kUnknownFormat);
  }
  // The head is only looked at: seeking back to 0 is needed because both readers expect the reader
  // at the stream's start.
  const QByteArray head = in.ReadBytes(8);
  in.Seek(0);
  if (TVersion1Reader::IsVersion1(head)) {
    // The earlier version is text, read whole: it has a bound of its own.
    if (in.Size() > TModelFile::kMaxVersion1Bytes)
      throw EStreamError(QStringLiteral("Unable to load model: a model of the earlier version "
                                        "is at most %1")
                             .arg(TWholeFile::SizeText(TModelFile::kMaxVersion1Bytes)));
    TVersion1Reader::ReadVersion1Model(document, in.ReadBytes(in.Size()), TVersion1Purpose::Open,
                                       storedOnly);
    // The text version's first bytes are still read as a number; a result outside 0 to 2
    // (exclusive) is reported as version 1.0.
    const double version = TModelStream::ReadVersion(head);
    return version > 0.0 && version < 2.0 ? version : 1.0;
  }
  const double version = TModelStream::ReadVersion(head);
  // Written as a negation so a NaN version is refused too, not just one below 2.
  if (!(version >= 2.0)) throw EStreamError(kUnknownFormat);
  if (storedOnly)
    TModelStream::ReadStoredObjects(document, in);
  else
    TModelStream::ReadModel(document, in, true);
  return version;
}

// Called only after a complete read, so a failed open leaves the name, read-only flag and saved
// mark untouched.
void Opened(TModelDocument& document, const QString& name, bool readOnly)
{
  document.FileName = name;
  document.ReadOnly = readOnly;
  document.MarkSaved();
  document.NotifyRepaint();
}

}  // namespace

double TModelFile::OpenModelFile(TModelDocument& document, const QString& path, bool readOnly)
{
  // Files over kMaxModelBytes are refused here, before any byte is read; the reader shares
  // ownership of the open file.
  const std::shared_ptr<QFile> file = TWholeFile::OpenForReading(path, kMaxModelBytes);
  TBinaryReader in(file, file->size());
  const double version = ReadModelFrom(document, in);
  // The absolute path is stored, so a later save goes to the same file whatever the working folder
  // becomes.
  Opened(document, QFileInfo(path).absoluteFilePath(), readOnly);
  return version;
}

double TModelFile::ReadStoredObjects(TModelDocument& document, const QString& path)
{
  const std::shared_ptr<QFile> file = TWholeFile::OpenForReading(path, kMaxModelBytes);
  TBinaryReader in(file, file->size());
  const double version = ReadModelFrom(document, in, true);
  // Unlike the full open, this sets only the file name: no read-only flag, no saved mark and no
  // repaint, since the document is never drawn.
  document.FileName = QFileInfo(path).absoluteFilePath();
  return version;
}

double TModelFile::OpenModelBytes(TModelDocument& document, const QByteArray& bytes,
                                  const QString& name, bool readOnly)
{
  // The same limit as a file on disk, checked before any parsing.
  if (bytes.size() > kMaxModelBytes)
    throw EStreamError(QStringLiteral("Unable to load model: a model is at most %1")
                           .arg(TWholeFile::SizeText(kMaxModelBytes)));
  TBinaryReader in(bytes);
  const double version = ReadModelFrom(document, in);
  Opened(document, name, readOnly);
  return version;
}

void TModelFile::WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
  TWholeFile::WriteAtomically(path, bytes);
}

namespace {

// What saving stamps on a model: the main view it opens on, who saved it and when.
void StampSaved(TModelDocument& document)
{
  // Equal corners mean no main view was set; the current view rectangle is stored so the saved
  // file reopens on what the user sees.
  if (document.MainViewTopLeft.X == document.MainViewBottomRight.X &&
      document.MainViewTopLeft.Y == document.MainViewBottomRight.Y) {
    const TViewRect current = TModelView(document).ViewRect();
    document.MainViewTopLeft = current.TopLeft;
    document.MainViewBottomRight = current.BottomRight;
  }
  document.SavedBy = TUserFolders::CurrentUserName();
  document.SavedTime = TDateTimeValue::Now();
  document.Named = true;
}

}  // namespace

QByteArray TModelFile::SavedModelBytes(TModelDocument& document)
{
  StampSaved(document);
  return TModelStream::WriteModel(document);
}

void TModelFile::SaveModelFile(TModelDocument& document, const QString& path)
{
  // The document changes only once the file is safely written.
  const TModelPoint topLeft = document.MainViewTopLeft;
  const TModelPoint bottomRight = document.MainViewBottomRight;
  const QString savedBy = document.SavedBy;
  const double savedTime = document.SavedTime;
  const bool named = document.Named;
  try {
    WriteFileAtomically(path, SavedModelBytes(document));
  } catch (...) {
    document.MainViewTopLeft = topLeft;
    document.MainViewBottomRight = bottomRight;
    document.SavedBy = savedBy;
    document.SavedTime = savedTime;
    document.Named = named;
    throw;
  }
  // Set only after the write succeeded, so a failed save keeps the old name.
  document.FileName = QFileInfo(path).absoluteFilePath();
  // Undoing back to this point leaves nothing to save.
  document.MarkSaved();
}

QImage TModelFile::ModelPicture(TModelDocument& document, QSize size)
{
  return TModelPictures::Picture(document, size);
}

void TModelFile::SaveModelAs(TModelDocument& document, const QString& path, QSize pictureSize)
{
  const QString extension = Extension(path);
  if (extension == QLatin1String("bmp")) {
    // BMP export is reduced to 8-bit indexed colour with threshold dithering before encoding.
    const QImage picture = ModelPicture(document, pictureSize)
                               .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    WriteFileAtomically(path, EncodeImage(picture, "bmp"));
  } else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
    const QByteArray bytes = TJpegCodec::Encode(ModelPicture(document, pictureSize));
    // The codec signals failure with empty output rather than an exception.
    if (bytes.isEmpty()) throw EStreamError(QStringLiteral("Unable to encode the JPEG picture"));
    WriteFileAtomically(path, bytes);
  } else if (extension == QLatin1String("txt")) {
    throw EStreamError(QStringLiteral("Saving a text report is not available yet"));
  } else if (extension == QLatin1String("html") || extension == QLatin1String("htm")) {
    throw EStreamError(QStringLiteral("Saving an HTML page is not available yet"));
  } else if (extension == QLatin1String("rtf") || extension == QLatin1String("wmf") ||
             extension == QLatin1String("emf") || extension == QLatin1String("ico")) {
    // Saying nothing would let the user believe the model was saved.
    throw EStreamError(
        QStringLiteral("Cannot save \"%1\": a model cannot be saved as a \".%2\" file")
            .arg(QFileInfo(path).fileName(), extension));
  } else {
    // Every other extension, including "mdl" and none at all, saves in the model format.
    SaveModelFile(document, path);
  }
}

QImage TModelFile::ModelThumbnail(const QString& path, bool large)
{
  // Only the name is checked here, case-insensitively; anything else gets the "?" placeholder
  // without being opened.
  if (!path.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive))
    return Placeholder(large, QStringLiteral("?"));
  try {
    // Only the header is read: the previews come first.
    const std::shared_ptr<QFile> file = TWholeFile::OpenForReading(path, kMaxModelBytes);
    TBinaryReader in(file, file->size());
    // A file under 8 bytes yields an empty head, which is neither version and so falls to the "?"
    // placeholder.
    const QByteArray head = in.Size() >= 8 ? in.ReadBytes(8) : QByteArray();
    if (TVersion1Reader::IsVersion1(head)) return Placeholder(large, QStringLiteral("V1"));
    if (!(TModelStream::ReadVersion(head) >= 2.0)) return Placeholder(large, QStringLiteral("?"));
    // The preview block comes first and the icon block second; a small thumbnail reads past the
    // preview to reach the icon.
    QByteArray preview = in.ReadBlock();
    if (!large) preview = in.ReadBlock();
    // An empty block or data that does not decode as BMP gives a null image, and so the
    // placeholder below.
    const QImage image = preview.isEmpty() ? QImage() : QImage::fromData(preview, "BMP");
    if (!image.isNull()) return image;
  } catch (const EStreamError&) {
  }
  return Placeholder(large, QStringLiteral("?"));
}
