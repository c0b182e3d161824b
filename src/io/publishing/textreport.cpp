/*
 * Builds a report of a model's objects as RTF. Each entry is one object, and a cluster's members
 * are nested under it. The lines start with a title, then an optional summary, then entries
 * written by TEntryWriter for the chosen range. The pages range uses TPageFinder, which measures
 * every object once and is reused for every page. EscapeRtf leaves the report ASCII only. The
 * plain-text form is made by reading that RTF back and is written with CRLF line ends in UTF-8.
 */
#include "io/publishing/textreport.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <unordered_set>

#include "document/modeldocument.h"
#include "platform/measurecanvas.h"
#include "platform/streams/datetimevalue.h"
#include "platform/streams/wholefile.h"
#include "platform/text/ansicodepage.h"
#include "platform/text/rtfreader.h"

namespace {

// Indent step in RTF twips (a twentieth of a point), used for each nesting level.
constexpr int kIndentStep = 1000;
constexpr char kRtfHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}";
// Bounds the depth of cluster nesting, in addition to written_, which stops an object from
// appearing twice.
constexpr int kMaxNesting = 64;

// The stored value is a count of days, shown in the user's locale short format.
QString DateText(double days)
{
  return QLocale().toString(TDateTimeValue::ToDateTime(days), QLocale::ShortFormat);
}

// The Last Saved line appears only for a model that has a name. The block always ends with an
// empty paragraph.
QStringList SummaryLines(const TModelDocument& d)
{
  auto e = &TTextReport::EscapeRtf;
  QStringList lines;
  lines << QStringLiteral("Created By: \\tab %1 on %2\\par")
               .arg(e(d.CreatedBy), e(DateText(d.CreatedTime)));
  if (d.Named)
    lines << QStringLiteral("Last Saved By: \\tab %1 on %2\\par")
                 .arg(e(d.SavedBy), e(DateText(d.SavedTime)));
  if (!d.Keywords.isEmpty()) lines << QStringLiteral("Keywords: \\tab %1\\par").arg(e(d.Keywords));
  lines << QStringLiteral("\\par");
  return lines;
}

// Each line is escaped on its own and joined with \line, a break inside one paragraph.
QString Joined(const QStringList& plainLines)
{
  QStringList escaped;
  for (const QString& line : plainLines)
    escaped << TTextReport::EscapeRtf(line);
  return escaped.join(QStringLiteral("\\line "));
}

class TEntryWriter {
 public:
  TEntryWriter(QStringList& lines, TListingOrder order) : lines_(lines), order_(order) {}

  // An object reached twice, for example as a member of two clusters, is written only the first
  // time. An object with no text, no notes and no members writes nothing, yet it still counts as
  // written.
  void Write(const CGPObject& object, int depth)
  {
    if (depth > kMaxNesting || !written_.insert(&object).second) return;
    const QStringList text = TObjectListing::PlainLines(object.Text);
    const QStringList notes = TObjectListing::PlainLines(object.Notes);
    const bool cluster = TObjectListing::IsCluster(object);
    if (text.isEmpty() && notes.isEmpty() && !cluster) return;
    // Hanging indent: the first line starts one step left of the body. At depth 2 the entry is
    // \fi-1000\li2000, so the class name starts at 1000 and the title after the tab. A positive
    // field width right-aligns the class name to 8 characters and pads the number to 3.
    lines_ << QStringLiteral("\\fi-%1\\li%2 %3 %4)\t%5\\par")
                  .arg(kIndentStep)
                  .arg(depth * kIndentStep)
                  .arg(TTextReport::EscapeRtf(object.ClassDisplayName()), 8)
                  .arg(object.Number, 3)
                  .arg(text.isEmpty() ? QStringLiteral("No Title") : Joined(text));
    lines_ << QStringLiteral("\\par");
    if (!notes.isEmpty()) {
      lines_ << QStringLiteral("\\fi0\\li%1 %2\\par").arg(depth * kIndentStep).arg(Joined(notes));
      lines_ << QStringLiteral("\\par");
    }
    // Members are sorted in the same order and written one level deeper.
    if (cluster) {
      std::vector<CGPObject*> members = TObjectListing::Members(object);
      TObjectListing::Sort(members, order_);
      for (const CGPObject* member : members)
        Write(*member, depth + 1);
    }
  }

 private:
  QStringList& lines_;
  TListingOrder order_;
  std::unordered_set<const CGPObject*> written_;
};

// Every object's screen box at 100 %, measured once for all the pages of a report, so that a
// page costs only the objects that meet it.
class TPageFinder {
 public:
  // The boxes are indexed like document.Objects at construction. The finder must not be used after
  // objects are added or removed.
  explicit TPageFinder(TModelDocument& document) : document_(document)
  {
    boxes_.reserve(document.Objects.size());
    for (CGPObject* object : document.Objects)
      boxes_.push_back(object->GetScreenBox(measure_.Canvas(), 0, 0, 100).Normalized().ToQRect());
  }

  // The objects whose screen box at 100 % meets the page, and whose hit region does too.
  std::vector<CGPObject*> On(int page)
  {
    // The cheap box test comes first. The object's region is built only for objects whose box
    // meets the page.
    const QRect pixels = TTextReport::PagePixels(document_, page);
    std::vector<CGPObject*> found;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      CGPObject* object = document_.Objects[i];
      if (boxes_[i].intersects(pixels) &&
          object->CreateRegion(measure_.Canvas(), 0, 0, 100).intersects(pixels))
        found.push_back(object);
    }
    return found;
  }

 private:
  TModelDocument& document_;
  TMeasureCanvas measure_;
  std::vector<QRect> boxes_;
};

// Progress starts at 0, then reports a percentage after each top-level object. With 4 objects it
// reports 25, 50, 75 and 100. An empty list reports only 0, with no division. For page reports,
// progress starts again on each page.
void WriteList(QStringList& lines, std::vector<CGPObject*> objects, TListingOrder order,
               const std::function<void(int)>& progress)
{
  TObjectListing::Sort(objects, order);
  if (progress) progress(0);
  TEntryWriter writer(lines, order);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    writer.Write(*objects[i], 1);
    if (progress) progress(static_cast<int>(std::lround(100.0 * (i + 1) / objects.size())));
  }
}

// The pages a report covers, ascending.
std::vector<int> ReportPages(const TModelDocument& document, const TReportOptions& options)
{
  // With separate pages, the whole model covers pages 1 through PageCount. Otherwise the chosen
  // pages are limited to those that exist.
  const int count = document.PageCount();
  if (options.Range == TReportRange::WholeModel && options.SeparatePages)
    return TPageList::Range(1, count).Within(count);
  return options.Pages.Within(count);
}

}  // namespace

QString TTextReport::EscapeRtf(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (c == U'\\' || c == U'{' || c == U'}') {
      out += QLatin1Char('\\');
      out += QChar(static_cast<char16_t>(c));
    } else if (c == U'\t') {
      out += QLatin1String("\\tab ");
    } else if (c == U'\n' || c == QChar::LineSeparator) {
      out += QLatin1String("\\line ");
    } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
      // Control characters are not text.
    } else if (c < 0x80) {
      out += QChar(static_cast<char16_t>(c));
    } else if (const int byte = TAnsiCodePage::ByteOf(c); byte >= 0x80) {
      out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
    } else {
      // \u takes a signed 16-bit value; characters beyond it go as their surrogate pair.
      const QString units = QString::fromUcs4(&c, 1);
      for (const QChar unit : units)
        out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(unit.unicode()));
    }
  }
  return out;
}

// Only a range of pages can be wrong. The notice is filled from the same check, and the other
// ranges return an empty error.
QString TTextReport::Problem(const TModelDocument& document, const TReportOptions& options,
                             QString* notice)
{
  if (options.Range != TReportRange::Pages) return {};
  const TPageList::TCheck check = options.Pages.Check(document.PageCount());
  if (notice) *notice = check.Notice;
  return check.Error;
}

// Pages are numbered row by row, PagesAcross to a row, and a zero count is treated as 1. With 3
// across, page 5 is at column 1, row 1. The rectangle is inclusive: from the floor of the left
// edge to one less than the ceiling of the right edge, in model pixels.
QRect TTextReport::PagePixels(const TModelDocument& document, int page)
{
  const double ppi = kModelPixelsPerInch;
  const int across = std::max(1, document.PagesAcross);
  const int column = (page - 1) % across;
  const int row = (page - 1) / across;
  const QRectF inches(column * document.PageWidth, row * document.PageHeight, document.PageWidth,
                      document.PageHeight);
  return {
      QPoint(int(std::floor(inches.left() * ppi)), int(std::floor(inches.top() * ppi))),
      QPoint(int(std::ceil(inches.right() * ppi)) - 1, int(std::ceil(inches.bottom() * ppi)) - 1)};
}

namespace {

// Members of a cluster are reported under it when the cluster is in the range too.
void LeaveOutMembers(std::vector<CGPObject*>& found)
{
  // Removes an object whose own cluster is also in the list, since TEntryWriter writes it under
  // that cluster.
  const std::unordered_set<const CGPObject*> inRange(found.begin(), found.end());
  std::erase_if(found, [&](const CGPObject* object) {
    const CGPObject* cluster = TObjectListing::ClusterOf(*object);
    return cluster && inRange.contains(cluster);
  });
}

}  // namespace

// For pages, a new finder measures every object for this single page. ReportLines keeps one finder
// for all its pages instead.
std::vector<CGPObject*> TTextReport::ReportObjects(TModelDocument& document, TReportRange range,
                                                   int page)
{
  std::vector<CGPObject*> found;
  switch (range) {
    case TReportRange::CurrentView:
      found.assign(document.VisibleObjects.begin(), document.VisibleObjects.end());
      break;
    case TReportRange::WholeModel:
      found.assign(document.Objects.begin(), document.Objects.end());
      break;
    case TReportRange::Pages:
      found = TPageFinder(document).On(page);
      break;
    case TReportRange::Selected:
      for (CGPObject* object : document.Objects)
        if (object->Selected) found.push_back(object);
      break;
  }
  LeaveOutMembers(found);
  return found;
}

QStringList TTextReport::ReportLines(TModelDocument& document, const TReportOptions& options,
                                     const std::function<void(int)>& progress)
{
  // The whole model split into pages is reported as the pages range, so its title says "Selected
  // Pages". kTitles is indexed by the range's enum value, so its order must follow the enum's
  // declaration.
  TReportRange range = options.Range;
  if (range == TReportRange::WholeModel && options.SeparatePages) range = TReportRange::Pages;
  static const char* const kTitles[] = {" (Current View)", " (Whole Model)", " (Selected Pages)",
                                        " (Selected Cogis)"};
  const QString name = QFileInfo(document.FileName).completeBaseName();
  QStringList lines;
  // The code page and the font table come first, as the object text's RTF declares them.
  lines << QStringLiteral("%1\\qc\\fs24\\b %2%3\\b0\\fs16\\par")
               .arg(QLatin1String(kRtfHeader), EscapeRtf(name),
                    QLatin1String(kTitles[static_cast<int>(range)]));
  // Where the summary goes depends on the range. Pages put it once before all pages, and the
  // selection puts it before the alignment paragraph.
  const QStringList summary = options.IncludeSummary ? SummaryLines(document) : QStringList();
  switch (range) {
    case TReportRange::CurrentView:
    case TReportRange::WholeModel:
      lines << QStringLiteral("\\ql\\par") << summary;
      WriteList(lines, ReportObjects(document, range), options.Order, progress);
      break;
    case TReportRange::Pages: {
      if (options.IncludeSummary) lines << QStringLiteral("\\ql\\par") << summary;
      TPageFinder finder(document);
      for (const int page : ReportPages(document, options)) {
        lines << QStringLiteral("\\ql\\par") << QStringLiteral("\\fi0\\li0 Page %1\\par").arg(page);
        std::vector<CGPObject*> found = finder.On(page);
        LeaveOutMembers(found);
        WriteList(lines, std::move(found), options.Order, progress);
      }
      break;
    }
    case TReportRange::Selected:
      lines << summary << QStringLiteral("\\ql\\par");
      WriteList(lines, ReportObjects(document, range), options.Order, progress);
      break;
  }
  lines << QStringLiteral("}");
  return lines;
}

// Lines are joined with CRLF. Latin-1 conversion loses nothing because every line is ASCII.
QByteArray TTextReport::ReportRtf(TModelDocument& document, const TReportOptions& options,
                                  const std::function<void(int)>& progress)
{
  // EscapeRtf leaves nothing beyond ASCII.
  return ReportLines(document, options, progress).join(QStringLiteral("\r\n")).toLatin1();
}

QByteArray TTextReport::PlainTextBytes(const QByteArray& rtf)
{
  return PlainTextBytes(TRtfReader::PlainText(rtf));
}

// Both separators become newlines, a final newline is added unless the text is empty, and then
// every newline becomes CRLF. For example, "a" + U+2028 + "b" becomes "a\r\nb\r\n".
QByteArray TTextReport::PlainTextBytes(QString text)
{
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // A text file's last line ends like the others.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text.toUtf8();
}

// The file holds the plain-text form, not the RTF, and replaces any old file in one step.
void TTextReport::WriteTextReport(TModelDocument& document, const QString& path,
                                  const TReportOptions& options)
{
  TWholeFile::WriteAtomically(path, PlainTextBytes(ReportRtf(document, options)));
}
