/*
 * Sorts a gateway's link text into a special target, a model file, a local path or a web address,
 * turns that into an icon kind, and builds the icon on first use and keeps it. SetLink is the only
 * place that sets Link, LinkedModel and LinkIconKind together, and it drops the kept icon so that
 * LinkIcon builds it again. Drawing happens only above zoom 30. On a canvas with shared drawing,
 * DrawGatewayIcon draws just the image that PrepareIconImage made, so PrepareIconImage must run
 * first with the same canvas and zoom. Saving writes the link text and a run-time model number,
 * and loading reads them back the same way.
 */
#include "model/layers/gateway.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QUrl>
#include <algorithm>

#include "model/filekind.h"
#include "model/layers/linkedmodels.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "platform/streams/binaryreader.h"
#include "platform/streams/binarywriter.h"

namespace {

QString LocalPath(const QString& link)
{
  // A file: URL goes through QUrl to get a local path. Any other text only has its backslashes
  // turned into slashes, so "C:\a\b.txt" becomes "C:/a/b.txt".
  if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QUrl(link).toLocalFile();
  QString path = link;
  return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QIcon ResourceIcon(const char* name)
{
  return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".png"));
}

QIcon FileIcon(const QString& path)
{
  // If the theme has no icon for the MIME type, the generic icon for that type is tried next, and
  // then the bundled document icon.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  const QIcon document = ResourceIcon("document");
  if (!type.isValid()) return document;
  return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), document));
}

}  // namespace

std::optional<TSpecialLink> TGateway::ParseSpecialLink(const QString& link)
{
  if (link.compare(QLatin1String("CGPTOLASTMODEL"), Qt::CaseInsensitive) == 0)
    return TSpecialLink{TSpecialLink::TKind::LastModel, 0};
  if (link.compare(QLatin1String("CGPTOCONTROLMODEL"), Qt::CaseInsensitive) == 0)
    return TSpecialLink{TSpecialLink::TKind::ControlModel, 0};
  if (link.compare(QLatin1String("CGPTOMAINVIEW"), Qt::CaseInsensitive) == 0)
    return TSpecialLink{TSpecialLink::TKind::MainView, 0};
  // A help topic is the seven letters, any one separator and a decimal context; anything
  // else that merely starts with those letters is an ordinary address.
  if (link.size() < 9 || !link.startsWith(QLatin1String("CGPHELP"), Qt::CaseInsensitive))
    return std::nullopt;
  // This skips the seven letters and the separator at index 7. For example, "CGPHELP 42" gives
  // "42" and so help context 42. Because the length is at least 9, the digit text is never empty.
  const QString digits = link.mid(8);
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const int context = digits.toInt(&ok);
  // toInt fails when the number is too large for an int, as in "CGPHELP:99999999999", so that link
  // counts as an ordinary address.
  if (!ok) return std::nullopt;
  return TSpecialLink{TSpecialLink::TKind::Help, context};
}

bool TGateway::IsPathLink(const QString& link)
{
  return link.contains(QLatin1Char('\\')) || link.startsWith(QLatin1Char('/')) ||
         link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

TLinkIconKind TGateway::ChooseLinkIcon(const QString& link, bool hasLinkedModel)
{
  // An empty link that still has a linked model points to a new model that has not been saved yet.
  if (link.isEmpty()) return hasLinkedModel ? TLinkIconKind::Model : TLinkIconKind::None;
  // This test comes before the path test, so a model file named by a path gets the model icon and
  // not a file icon.
  if (FileKindOf(link) == kFileModel) return TLinkIconKind::Model;
  if (const auto special = ParseSpecialLink(link)) {
    switch (special->Kind) {
      case TSpecialLink::TKind::Help:
        return TLinkIconKind::Help;
      case TSpecialLink::TKind::LastModel:
        return TLinkIconKind::LastModel;
      case TSpecialLink::TKind::ControlModel:
        return TLinkIconKind::ControlModel;
      case TSpecialLink::TKind::MainView:
        return TLinkIconKind::MainView;
    }
  }
  // A path that exists gets its file-type icon, and a path that does not exist gets the fallback.
  // Any other text is taken as a web address.
  if (IsPathLink(link))
    return QFileInfo::exists(LocalPath(link)) ? TLinkIconKind::File : TLinkIconKind::Fallback;
  return TLinkIconKind::Web;
}

void TGateway::SetLink(const QString& link, TModelDocument* linkedModel)
{
  Link = link;
  LinkedModel = linkedModel;
  LinkIconKind = ChooseLinkIcon(link, linkedModel != nullptr);
  // Clearing the kept icon makes the next LinkIcon call build it for the new kind and path.
  icon_.reset();
}

const QIcon& TGateway::LinkIcon() const
{
  if (icon_) return *icon_;
  QIcon icon;
  switch (LinkIconKind) {
    case TLinkIconKind::None:
      break;
    case TLinkIconKind::Application:
      icon = ResourceIcon("application");
      break;
    case TLinkIconKind::Model:
      icon = ResourceIcon("behive");
      break;
    case TLinkIconKind::LastModel:
      icon = ResourceIcon("tolastmodel");
      break;
    case TLinkIconKind::ControlModel:
      icon = ResourceIcon("tocontrolmodel");
      break;
    case TLinkIconKind::MainView:
      icon = ResourceIcon("tomainview");
      break;
    case TLinkIconKind::Help:
      icon = ResourceIcon("help");
      break;
    case TLinkIconKind::File:
      icon = FileIcon(LocalPath(Link));
      break;
    case TLinkIconKind::Web:
      icon = ResourceIcon("globe");
      break;
    case TLinkIconKind::Fallback:
      icon = ResourceIcon("fallback");
      break;
  }
  // A resource or theme lookup that gives a null icon is replaced by the fallback. The None kind
  // stays null, so nothing is drawn for it.
  if (icon.isNull() && LinkIconKind != TLinkIconKind::None) icon = ResourceIcon("fallback");
  icon_ = icon;
  return *icon_;
}

namespace {

QSize IconSize(const TCanvas& canvas, double zoom)
{
  // The icon is 0.16 model units on each side, scaled to pixels and never smaller than one pixel.
  // DrawGatewayIcon centres it by moving back by half of that, 0.08.
  return {std::max(1, RoundHalfEven(0.16 * canvas.ScaleX(zoom))),
          std::max(1, RoundHalfEven(0.16 * canvas.ScaleY(zoom)))};
}

}  // namespace

void TGateway::PrepareIconImage(const TCanvas& canvas, double zoom) const
{
  // The image is cleared first, so an image from a larger zoom or an earlier link is not drawn
  // after the gateway stops qualifying.
  iconImage_ = QImage();
  if (zoom <= 30 || !HasGateway()) return;
  const QIcon& icon = LinkIcon();
  if (!icon.isNull()) iconImage_ = icon.pixmap(IconSize(canvas, zoom)).toImage();
}

void TGateway::DrawGatewayIcon(TCanvas& canvas, double angle, double offsetX, double offsetY,
                               double zoom) const
{
  if (zoom <= 30 || !HasGateway()) return;
  // IconX and IconY are fractions of the width and height. The offset is turned through the
  // object's angle around its centre.
  const TModelPoint centre = RotateOffset(Centre(), IconX * Width, IconY * Height, angle);
  const QPoint topLeft = canvas.ToPixel(centre.X - 0.08, centre.Y - 0.08, offsetX, offsetY, zoom);
  const QRect target(topLeft, IconSize(canvas, zoom));
  // On a canvas with shared drawing, only the prepared image is drawn and LinkIcon is not called.
  // If PrepareIconImage was not called, nothing appears.
  if (canvas.SharedDrawing()) {
    // The raster engine draws a pixmap as its image, so the pixels are the same.
    if (!iconImage_.isNull()) canvas.Painter().drawImage(target, iconImage_);
    return;
  }
  const QIcon& icon = LinkIcon();
  if (icon.isNull()) return;
  canvas.Painter().drawPixmap(target, icon.pixmap(target.size()));
}

void TGateway::Recalculate(TObjectList* list, bool full)
{
  if (full) {
    // Only a full recalculation puts the icon back where IconPositionRule says, before the base
    // class recalculates.
    const TModelPoint position = IconPositionRule();
    IconX = position.X;
    IconY = position.Y;
  }
  TFilled::Recalculate(list, full);
}

void TGateway::SaveToStream(TBinaryWriter& stream) const
{
  TFilled::SaveToStream(stream);
  stream.WriteString(Link);
  // A window has no meaning in a file; a snapshot of this run names it by its number.
  stream.WriteInt32(stream.RunReferences() && LinkedModel ? TLinkedModels::IdOf(LinkedModel) : 0);
}

void TGateway::LoadFromStream(TBinaryReader& stream)
{
  TFilled::LoadFromStream(stream);
  const QString link = stream.ReadString();
  const std::int32_t window = stream.ReadInt32();
  // A link text always wins. A model number is used only when the text is empty and the bytes come
  // from this run. If the model is gone, Find gives null and the gateway is left as it was.
  if (!link.isEmpty()) {
    SetLink(link, nullptr);
  } else if (window != 0 && stream.RunReferences()) {
    // An undo keeps a link to a new model while that model's window is open.
    if (TModelDocument* linked = TLinkedModels::Find(window)) SetLink(QString(), linked);
  }
}
