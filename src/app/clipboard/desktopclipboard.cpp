/*
 * Reads and writes the system clipboard for the model clipboard: a copy puts an objects offer
 * there, and a paste reads a block, a picture or text from whatever is offered. The static Holds
 * functions test an offer by its formats without decoding it. PictureOf does the decoding in a
 * fixed order of preference. LocalFiles and IsPictureFile are shared with the file drop code.
 */
#include "app/clipboard/desktopclipboard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>

#include "app/clipboard/objectsmimedata.h"
#include "io/clipboard/objectblock.h"
#include "platform/pictures/pictureloader.h"
#include "platform/screenmetrics.h"

namespace {

// Encoded pictures, in the order paste prefers them.
const QStringList kPictureTypes = {QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                   QStringLiteral("image/bmp"), QStringLiteral("image/svg+xml")};

const QMimeData* Offered()
{
  return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

}  // namespace

bool TDesktopClipboard::PutObjects(const QByteArray& block)
{
  QClipboard* clipboard = QGuiApplication::clipboard();
  // setMimeData gives the offer to the clipboard, which may delete it; the QPointer then turns
  // null instead of dangling.
  QPointer<QMimeData> offered = new TObjectsMimeData(block, ScreenResolution().DpiX);
  clipboard->setMimeData(offered, QClipboard::Clipboard);
  // The window system may refuse the clipboard to us; it holds the block only if what it now
  // gives back is what was put there.
  return offered && clipboard->mimeData(QClipboard::Clipboard) == offered.data();
}

std::optional<QByteArray> TDesktopClipboard::Objects() const
{
  const QMimeData* data = Offered();
  // Only the program's own type is read as a block; no other format is parsed as objects.
  if (!HoldsObjects(data)) return std::nullopt;
  return data->data(TObjectsMimeData::kObjectsType);
}

std::optional<TPicture> TDesktopClipboard::Picture() const
{
  return PictureOf(Offered());
}

TClipboardText TDesktopClipboard::Text() const
{
  const QMimeData* data = Offered();
  TClipboardText text;
  if (!data) return text;
  // Both forms are kept when offered, and the caller chooses between them.
  if (data->hasHtml()) text.Html = data->html();
  if (data->hasText()) text.Plain = data->text();
  return text;
}

bool TDesktopClipboard::HoldsObjects(const QMimeData* data)
{
  return data && data->hasFormat(TObjectsMimeData::kObjectsType);
}

bool TDesktopClipboard::HoldsPicture(const QMimeData* data)
{
  if (!data) return false;
  for (const QString& type : kPictureTypes)
    if (data->hasFormat(type)) return true;
  if (data->hasImage()) return true;
  // A named file counts by its suffix alone, and only when it is on this machine; it is not opened
  // here.
  for (const QString& path : LocalFiles(data->urls()))
    if (IsPictureFile(path)) return true;
  return false;
}

bool TDesktopClipboard::HoldsText(const QMimeData* data)
{
  return data && (data->hasText() || data->hasHtml());
}

QStringList TDesktopClipboard::LocalFiles(const QList<QUrl>& urls)
{
  QStringList files;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

bool TDesktopClipboard::IsModelFile(const QString& path)
{
  return QFileInfo(path).suffix().compare(QLatin1String("mdl"), Qt::CaseInsensitive) == 0;
}

bool TDesktopClipboard::IsPictureFile(const QString& path)
{
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (suffix.isEmpty()) return false;
  // Suffixes are lowercased first, so "Photo.JPG" looks up "jpg"; wmf and emf are accepted by
  // name, beside the formats the image plugins report.
  if (suffix == "wmf" || suffix == "emf") return true;
  return QImageReader::supportedImageFormats().contains(suffix);
}

std::optional<TPicture> TDesktopClipboard::PictureOf(const QMimeData* data)
{
  if (!data) return std::nullopt;
  for (const QString& type : kPictureTypes) {
    if (!data->hasFormat(type)) continue;
    const QByteArray bytes = data->data(type);
    // Empty data and data over the loader's byte limit are skipped, as is data that fails to
    // decode, so the next format of the same offer is still tried.
    if (bytes.isEmpty() || bytes.size() > TPictureLoader::kMaxFileBytes) continue;
    if (std::optional<TPicture> picture = TPictureLoader::FromBytes(bytes)) return picture;
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) return TPicture::FromImage(image);
  }
  for (const QString& path : LocalFiles(data->urls()))
    if (IsPictureFile(path))
      if (std::optional<TPicture> picture = TPictureLoader::FromFile(path)) return picture;
  return std::nullopt;
}
