/*
 * Publishes a model as an HTML page with a JPEG picture beside it. PageLines builds the page: an
 * image, an optional image map whose areas callers can take from PictureBox and PictureOutline,
 * and a nested definition list of the objects. PageBytes joins the lines, and PictureBytes renders
 * and encodes the picture at a size bounded by BoundedPictureSize. ExportHtml makes both in
 * memory, then writes the picture and then the page, each through an atomic replace, and restores
 * the earlier picture if the page fails. Text passes through Escape, so the page holds only ASCII;
 * links pass through LinkUrl.
 */
#include "io/publishing/htmlexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cmath>
#include <unordered_set>

#include "document/modeldocument.h"
#include "document/modelpainter.h"
#include "geometry/outline.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "model/layers/gateway.h"
#include "model/layers/pointed.h"
#include "platform/measurecanvas.h"
#include "platform/pictures/jpegcodec.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

// Written in every page's footer, both as the link target and as its visible text.
const QString THtmlExport::kHomePage = QStringLiteral("https://mindorra.org/");

namespace {

// Depths 0 to 64 are written; deeper members are dropped, which bounds recursion for clusters
// nested very deeply.
constexpr int kMaxNesting = 64;

bool IsModelLink(const QString& link)
{
  return link.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive);
}

QString VersionText()
{
  // Two decimals whatever the locale: "v2.01".
  return QStringLiteral("v%1").arg(TModelStream::kVersion, 0, 'f', 2);
}

// Only a gateway with a non-empty link gets a page; the style's ModelPage function, when set,
// replaces the default .mdl-to-.htm mapping.
std::optional<QString> PageOf(const CGPObject& object, const THtmlPageStyle& style)
{
  const auto* gateway = dynamic_cast<const TGateway*>(&object);
  if (!gateway || gateway->Link.isEmpty()) return std::nullopt;
  if (style.ModelPage) return style.ModelPage(gateway->Link);
  return THtmlExport::ModelPageOf(gateway->Link);
}

void WriteEntry(const CGPObject& object, QStringList& lines, const THtmlPageStyle& style,
                std::unordered_set<const CGPObject*>& written, int depth)
{
  // The written set makes each object appear at most once, even when it is reached through more
  // than one cluster or through a cycle of memberships.
  if (depth > kMaxNesting || !written.insert(&object).second) return;
  QStringList text = TObjectListing::PlainLines(object.Text);
  if (text.isEmpty()) text << QStringLiteral("Text");
  for (QString& line : text)
    line = THtmlExport::Escape(line);
  // Each term starts with the object's serial and a tab, e.g. "12)\tText" for an object with
  // serial 12 and no text.
  text.front() = QStringLiteral("%1)\t").arg(object.Serial) + text.front();
  // The anchor sits inside the term, so the list stays properly nested.
  if (const std::optional<QString> page = PageOf(object, style)) {
    // The anchor opens before the first line and closes after the last, so multi-line text is one
    // link.
    text.front() =
        QStringLiteral("<A HREF=\"%1\">").arg(THtmlExport::Escape(THtmlExport::LinkUrl(*page))) +
        text.front();
    text.back() += QStringLiteral("</A>");
  }
  text.front().prepend(QStringLiteral("<DT>"));
  lines << text;
  // A cluster's members go into a nested list inside its description, one level deeper.
  if (TObjectListing::IsCluster(object)) {
    lines << QStringLiteral("<DD>") << QStringLiteral("<DL>");
    for (const CGPObject* member : TObjectListing::Members(object))
      WriteEntry(*member, lines, style, written, depth + 1);
    lines << QStringLiteral("</DL>") << QStringLiteral("</DD>");
  }
  const QStringList notes = TObjectListing::PlainLines(object.Notes);
  if (!notes.isEmpty()) {
    // Notes form a description after the term and any members; only the first note line carries
    // the opening tag and tab.
    lines << QStringLiteral("<DD>\t") + THtmlExport::Escape(notes.front());
    for (qsizetype i = 1; i < notes.size(); ++i)
      lines << THtmlExport::Escape(notes[i]);
  }
}

}  // namespace

QString THtmlExport::Escape(const QString& text)
{
  QString out;
  out.reserve(text.size());
  // Works on code points, so a character outside the basic plane becomes a single reference:
  // 0x1F600 gives "&#128512;", and é gives "&#233;".
  for (const char32_t c : text.toUcs4()) {
    switch (c) {
      case U'&':
        out += QLatin1String("&amp;");
        break;
      case U'<':
        out += QLatin1String("&lt;");
        break;
      case U'>':
        out += QLatin1String("&gt;");
        break;
      case U'"':
        out += QLatin1String("&quot;");
        break;
      default:
        // Tab and printable ASCII pass as they are; code points 0x7F to 0x9F and other controls
        // are dropped.
        if (c == U'\t' || (c >= 0x20 && c < 0x7F))
          out += QChar(static_cast<char16_t>(c));
        else if (c >= 0xA0 && !(c >= 0xD800 && c <= 0xDFFF))
          out += QStringLiteral("&#%1;").arg(static_cast<unsigned>(c));
        // Other control characters have no place in a page.
    }
  }
  return out;
}

QString THtmlExport::LinkUrl(const QString& link)
{
  QString path = link;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool drive = path.size() > 2 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
                     path[2] == QLatin1Char('/');
  if (IsWebAddress(path)) {
    // A browser takes an address without a scheme for a file beside the page.
    if (path.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
      path.prepend(QLatin1String("http://"));
    // Web addresses keep their own structure and are only percent-encoded where the URL needs it.
    return QString::fromLatin1(QUrl(path).toEncoded());
  }
  QString prefix;
  if (drive)
    prefix = QStringLiteral("file:///");
  else if (path.startsWith(QLatin1String("//")))
    prefix = QStringLiteral("file:");
  else if (path.startsWith(QLatin1Char('/')))
    prefix = QStringLiteral("file://");
  // A colon in a relative path would otherwise read as a scheme.
  return prefix + QString::fromLatin1(QUrl::toPercentEncoding(path, drive ? "/:" : "/"));
}

bool THtmlExport::IsWebAddress(const QString& link)
{
  static const char* const kSchemes[] = {"http://", "https://", "ftp://", "mailto:"};
  for (const char* scheme : kSchemes)
    if (link.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
  return link.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

std::optional<QString> THtmlExport::ModelPageOf(const QString& link)
{
  if (!IsModelLink(link)) return std::nullopt;
  // Drops the last four characters, whatever their case: "dir/x.MDL" gives "dir/x.htm".
  return link.left(link.size() - 4) + QStringLiteral(".htm");
}

void THtmlExport::WriteHtmlEntry(const CGPObject& object, QStringList& lines,
                                 const THtmlPageStyle& style)
{
  // Each call starts with an empty set, so objects written by an earlier call are written again.
  std::unordered_set<const CGPObject*> written;
  WriteEntry(object, lines, style, written, 0);
}

std::vector<CGPObject*> THtmlExport::ListedObjects(TModelDocument& document, TListingOrder order)
{
  std::vector<CGPObject*> listed;
  for (CGPObject* object : document.Objects)
    if (!TObjectListing::ClusterOf(*object)) listed.push_back(object);
  TObjectListing::Sort(listed, order);
  return listed;
}

QStringList THtmlExport::PageLines(TModelDocument& document, const QString& path,
                                   const QString& pictureName, const THtmlPageStyle& style,
                                   const std::function<void(int)>& progress)
{
  // Progress is 0 at the start, then the share of listed top-level objects written, reaching 100
  // after the last.
  if (progress) progress(0);
  const QString name = QFileInfo(path).completeBaseName();
  QStringList lines;
  lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
        << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
        << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">")
        << QStringLiteral("<TITLE>Mindorra - %1</TITLE>").arg(Escape(name))
        << QStringLiteral("</HEAD>") << QString() << QStringLiteral("<BODY>")
        << QStringLiteral("<CENTER>");
  const QString image =
      QStringLiteral("<IMG SRC=\"%1\" ALT=\"CGP Model Image\"").arg(Escape(LinkUrl(pictureName)));
  if (style.MapAreas.empty()) {
    lines << image + QLatin1Char('>');
  } else {
    lines << image + QStringLiteral(" USEMAP=\"#model\">")
          << QStringLiteral("<MAP NAME=\"model\">");
    for (const THtmlMapArea& area : style.MapAreas) {
      const QRect& r = area.Box;
      QStringList coords;
      if (area.Corners.isEmpty()) {
        // QRect's right() and bottom() are the last pixel inside, so one is added to give the
        // outer edges an image map expects: a box at 10,20 of size 5 by 5 gives "10,20,15,25".
        coords << QString::number(r.left()) << QString::number(r.top())
               << QString::number(r.right() + 1) << QString::number(r.bottom() + 1);
      } else {
        for (const QPoint& p : area.Corners)
          coords << QString::number(p.x()) << QString::number(p.y());
      }
      // The title serves as both ALT and TITLE; href and title are escaped, as they come from the
      // caller.
      lines << QStringLiteral(
                   "<AREA SHAPE=\"%1\" COORDS=\"%2\" HREF=\"%3\" ALT=\"%4\" "
                   "TITLE=\"%4\">")
                   .arg(area.Corners.isEmpty() ? QStringLiteral("rect") : QStringLiteral("poly"),
                        coords.join(QLatin1Char(',')), Escape(area.Href), Escape(area.Title));
    }
    lines << QStringLiteral("</MAP>");
  }
  lines << QStringLiteral("</CENTER>") << QStringLiteral("<P>")
        << QStringLiteral("<H2>Model Contents</H2>") << QStringLiteral("<DL>");
  const std::vector<CGPObject*> listed = ListedObjects(document, style.Order);
  std::unordered_set<const CGPObject*> written;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    WriteEntry(*listed[i], lines, style, written, 0);
    if (progress) progress(static_cast<int>(std::lround(100.0 * (i + 1) / listed.size())));
  }
  lines << QStringLiteral("</DL>") << QStringLiteral("<HR>") << QStringLiteral("<CENTER>")
        << QStringLiteral("<SMALL>")
        << QStringLiteral("Created By <B>Mindorra %1</B><BR>").arg(VersionText())
        << QStringLiteral("See our home page at <A HREF=\"%1\">%1</A>").arg(kHomePage)
        << QStringLiteral("</SMALL>") << QStringLiteral("</CENTER>") << QStringLiteral("</BODY>")
        << QStringLiteral("</HTML>");
  return lines;
}

QByteArray THtmlExport::PageBytes(const QStringList& lines)
{
  // Escape() leaves nothing beyond ASCII, so Latin-1 is exact.
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QSize THtmlExport::BoundedPictureSize(TModelDocument& document, QSize asked)
{
  QSize size = asked;
  // With no size given, the model's aspect ratio picks one: wider than 4:3 fixes the width at 1600
  // (aspect 2 gives 1600 by 800), otherwise the height at 1200 (aspect 1 gives 1200 by 1200); an
  // empty model counts as 4:3.
  if (size.width() < 1 || size.height() < 1) {
    const QSizeF extent = TModelPainter(document).ContentExtent();
    const double aspect = extent.isEmpty() ? 4.0 / 3.0 : extent.width() / extent.height();
    size = aspect > 4.0 / 3.0 ? QSize(1600, std::max(1, int(std::lround(1600 / aspect))))
                              : QSize(std::max(1, int(std::lround(1200 * aspect))), 1200);
  }
  const double pixels = double(size.width()) * double(size.height());
  // Both sides shrink by the square root of the excess, keeping the aspect; flooring keeps the
  // product at or under kMaxPicturePixels, and each side stays at least 1.
  if (pixels > double(kMaxPicturePixels)) {
    const double scale = std::sqrt(double(kMaxPicturePixels) / pixels);
    size = QSize(std::max(1, int(std::floor(size.width() * scale))),
                 std::max(1, int(std::floor(size.height() * scale))));
  }
  return size;
}

QByteArray THtmlExport::PictureBytes(TModelDocument& document, QSize size)
{
  const QImage image = TModelFile::ModelPicture(document, size);
  // A null image is taken to mean the picture could not be allocated at that size.
  if (image.isNull())
    throw EStreamError(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                           .arg(size.width())
                           .arg(size.height()));
  const QByteArray bytes = TJpegCodec::Encode(image);
  if (bytes.isEmpty()) throw EStreamError(QStringLiteral("Unable to encode the JPEG picture"));
  return bytes;
}

namespace {

// Where the model painter puts the model in a whole-model picture: offsets and zoom.
struct TFraming {
  double Left = 0.0;
  double Top = 0.0;
  double Zoom = 100.0;
};

std::optional<TFraming> Framing(TModelDocument& document, QSize size)
{
  TPixelRect u;
  // No objects or an empty size gives no framing, so callers return an empty box or outline.
  if (!TModelPainter::ObjectsBox(document, u) || size.isEmpty()) return std::nullopt;
  const double ppi = kModelPixelsPerInch;
  // Adds one inch to each side of the objects' box, half an inch of margin on each edge.
  const double ew = u.Width() + ppi;
  const double eh = u.Height() + ppi;
  TFraming f;
  // The zoom, in percent, is the smaller of the two fits, so the whole framed box fits in both
  // directions.
  f.Zoom = std::min(size.width() / ew * 100.0, size.height() / eh * 100.0);
  // Left and Top are in inches: the box's corner less the half-inch margin, moved further out by
  // half the unused width or height so the model is centred along the direction that has room to
  // spare.
  f.Left = u.Left / ppi - 0.5 - (size.width() - f.Zoom * ew / 100.0) / 2.0 / ppi / f.Zoom * 100.0;
  f.Top = u.Top / ppi - 0.5 - (size.height() - f.Zoom * eh / 100.0) / 2.0 / ppi / f.Zoom * 100.0;
  return f;
}

}  // namespace

QRect THtmlExport::PictureBox(TModelDocument& document, const CGPObject& object, QSize size)
{
  const std::optional<TFraming> f = Framing(document, size);
  if (!f) return {};
  TMeasureCanvas measure;
  // The negated offsets place the box in picture pixels; the result is cut to the picture, so a
  // box partly outside still yields a usable area.
  return object.GetScreenBox(measure.Canvas(), -f->Left, -f->Top, f->Zoom)
      .Normalized()
      .ToQRect()
      .intersected(QRect(QPoint(0, 0), size));
}

QPolygon THtmlExport::PictureOutline(TModelDocument& document, const CGPObject& object, QSize size)
{
  const auto* shape = dynamic_cast<const TPointed*>(&object);
  const std::optional<TFraming> f = Framing(document, size);
  // Only outlined shapes with at least three points give a polygon; the rest get an empty polygon.
  if (!shape || !f || shape->Outline.size() < 3) return {};
  TMeasureCanvas measure;
  QPolygon polygon = OutlinePath(measure.Canvas(), shape->Outline, shape->Angle, f->Zoom, -f->Left,
                                 -f->Top, shape->Centre())
                         .toFillPolygon()
                         .toPolygon();
  // A closed polygon repeats its first corner at the end; the map closes it by itself.
  if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.removeLast();
  // Curved outlines flatten into many corners; a box serves them as well.
  if (polygon.size() < 3 || polygon.size() > kMaxAreaCorners) return {};
  // Corners are clamped into the picture, from 0 up to the width and height themselves.
  for (QPoint& p : polygon)
    p = QPoint(std::clamp(p.x(), 0, size.width()), std::clamp(p.y(), 0, size.height()));
  return polygon;
}

void THtmlExport::ExportHtml(TModelDocument& document, const QString& path, QSize pictureSize,
                             const THtmlPageStyle& style, const std::function<void(int)>& progress)
{
  const QFileInfo info(path);
  // The picture takes the page's base name with a .jpg suffix, in the same folder, so the page can
  // refer to it by bare file name.
  const QString picturePath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
  const QString pictureName = QFileInfo(picturePath).fileName();
  // Everything is made in memory first, so a failure writes nothing.
  const QByteArray picture = PictureBytes(document, BoundedPictureSize(document, pictureSize));
  const QByteArray page = PageBytes(PageLines(document, path, pictureName, style, progress));
  std::optional<QByteArray> oldPicture;
  if (QFileInfo(picturePath).isFile()) {
    try {
      // The old picture is kept in memory so it can be put back if the page write fails; its read
      // is bounded by four bytes per allowed pixel.
      oldPicture = TWholeFile::ReadAll(picturePath, kMaxPicturePixels * 4);
    } catch (const EStreamError&) {
      // An unreadable old picture cannot be put back; the page's own write still decides.
    }
  }
  try {
    // The picture is written first, so a page that was written always has its picture beside it.
    TWholeFile::WriteAtomically(picturePath, picture);
  } catch (const EStreamError& error) {
    // The user asked for the page: the message names it, and the picture as the cause.
    throw EStreamError(QStringLiteral("Cannot save \"%1\": its picture was not written (%2)")
                           .arg(info.fileName(), error.Message()));
  }
  try {
    TWholeFile::WriteAtomically(path, page);
  } catch (const EStreamError&) {
    // The page failed: leave the picture as it was before.
    try {
      // If there was no earlier picture, the new one is removed; a failure while restoring is
      // swallowed, so the page's own error is the one rethrown.
      if (oldPicture)
        TWholeFile::WriteAtomically(picturePath, *oldPicture);
      else
        QFile::remove(picturePath);
    } catch (const EStreamError&) {
    }
    throw;
  }
}
