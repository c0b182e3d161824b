/*
 * Reads the catalogue, adds the shipped clips to a new one, writes it back unless it is read-only,
 * and turns picture files into keys and thumbnails. Open must run before the catalogue is used,
 * and it resets the modified, read-only and problem state each time. Thumbnails decoded for the
 * window are cached by an MD5 of their bytes, so a changed thumbnail is decoded afresh.
 */
#include "app/clipart/clipartgallery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "io/clipart/clipkeys.h"
#include "io/clipart/clipthumbnail.h"
#include "platform/streams/streamerror.h"

namespace {

// The picture kinds taken from the shipped folders; files of any other kind in them are skipped.
const QStringList kPictureNames = {QStringLiteral("*.svg"), QStringLiteral("*.png"),
                                   QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                   QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
                                   QStringLiteral("*.webp")};

}  // namespace

TClipartGallery::TClipartGallery(TOptions options) : options_(std::move(options)) {}

QString TClipartGallery::DefaultCataloguePath(const TDataFolders& folders)
{
  return folders.UserFolder() + QStringLiteral("/Clipart.gal");
}

std::vector<TShippedClip> TClipartGallery::ShippedClips(const TDataFolders& folders)
{
  std::vector<TShippedClip> clips;
  const QString root = folders.ShippedFile(QStringLiteral("clipart"));
  // With no shipped clipart folder there are no clips, so Open adds none.
  if (root.isEmpty()) return clips;
  const QDir dir(root);
  // Each subfolder, in name order, becomes a category; files lying directly in the root are not
  // taken, and deeper folders are not searched.
  for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir folder(dir.filePath(category));
    for (const QString& file : folder.entryList(kPictureNames, QDir::Files, QDir::Name))
      clips.push_back({category, folder.filePath(file)});
  }
  return clips;
}

void TClipartGallery::Open()
{
  // This is checked before loading, because only a catalogue that did not exist yet gets the
  // shipped clips.
  const bool existed = QFileInfo::exists(options_.CataloguePath);
  TClipartCatalogue::TReadResult read = TClipartCatalogue::Load(options_.CataloguePath);
  catalogue_ = std::move(read.Catalogue);
  modified_ = false;
  readOnly_ = !read.Complete;
  problem_.clear();
  // The early return keeps shipped clips out of a damaged catalogue, while what was read stays
  // shown.
  if (readOnly_) {
    problem_ = QStringLiteral(
                   "The clipart catalogue \"%1\" is damaged. %2 The gallery shows the %3 "
                   "clips it could read and keeps the file as it is: changes cannot be made "
                   "until it is mended or removed.")
                   .arg(QDir::toNativeSeparators(options_.CataloguePath), read.Problem)
                   .arg(catalogue_.ClipCount());
    return;
  }
  // An existing catalogue, even an empty one, never gets the shipped clips again.
  if (existed || !options_.AddShippedClips) return;
  for (const TShippedClip& clip : ShippedClips(options_.Folders))
    catalogue_.AddToCategory(KeyOf(clip.Path), MakeThumbnail(clip.Path), clip.Category);
  // When no shipped clips were found, the gallery is not marked modified.
  addedShipped_ = !catalogue_.IsEmpty();
  modified_ = addedShipped_;
}

void TClipartGallery::Save()
{
  if (readOnly_) return;
  const QString folder = QFileInfo(options_.CataloguePath).absolutePath();
  // The user folder is prepared only for a non-empty catalogue that lives in it; a catalogue
  // elsewhere is left to its own folder.
  if (!catalogue_.IsEmpty() && folder == options_.Folders.UserFolder())
    options_.Folders.PrepareUserFolder();
  catalogue_.Save(options_.CataloguePath);
  // If the write throws, this is skipped and the gallery stays modified.
  modified_ = false;
}

QString TClipartGallery::KeyOf(const QString& path) const
{
  return TClipKeys::KeyOf(path, options_.Folders);
}

QString TClipartGallery::PathOf(const QString& key) const
{
  return TClipKeys::PathOf(key, options_.Folders);
}

QByteArray TClipartGallery::MakeThumbnail(const QString& path) const
{
  return TClipThumbnail::ToBmp(TClipThumbnail::FromFile(path, options_.Background));
}

QImage TClipartGallery::ThumbnailImage(const TClipRecord& clip)
{
  // By content, so that a thumbnail remade under the same key is decoded again.
  const QByteArray id = QCryptographicHash::hash(clip.Thumbnail, QCryptographicHash::Md5);
  auto found = decoded_.constFind(id);
  if (found != decoded_.constEnd()) return *found;
  QImage image = TClipThumbnail::FromBmp(clip.Thumbnail);
  // A thumbnail that does not decode gets a blank in the background colour, and the blank is
  // cached under the same hash so the bad bytes are not decoded again.
  if (image.isNull()) image = TClipThumbnail::Blank(options_.Background);
  decoded_.insert(id, image);
  return image;
}
