/*
 * Implements the export subcommand. Parse turns the options into a TRequest before any model is
 * read. The kind comes from --format, else from the output's extension, and Fits rejects options
 * that do not apply to that kind. ExportOne opens the model and produces the saved model bytes, a
 * report, an HTML page or picture bytes, writing them through TVerbFiles. Stream errors inside it
 * are reported for that file. With --out-dir, each operand is exported into the folder under its
 * base name, and the status is 1 if any model failed.
 */
#include "app/exportverb.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <optional>
#include <set>

#include "app/consoleoutput.h"
#include "app/verbfiles.h"
#include "document/modeldocument.h"
#include "document/modelpainter.h"
#include "io/modelfile.h"
#include "io/pictures/modelpictures.h"
#include "io/pictures/svgpicture.h"
#include "io/publishing/htmlexport.h"
#include "io/publishing/textreport.h"
#include "platform/pictures/jpegcodec.h"
#include "platform/streams/streamerror.h"

namespace {

// This limit on each picture side applies both when parsing --width and --height and when a side
// is derived in PictureSize.
constexpr int kMaxSide = 30000;

// What export writes, by the name --format takes and the extensions that choose it.
struct TKind {
  QString Name;
  QStringList Extensions;
};

// A function-local static, built once on first use. Each kind's Name is also listed among its own
// extensions, so one lookup serves both --format and file suffixes.
const std::vector<TKind>& Kinds()
{
  static const std::vector<TKind> kinds = {
      {QStringLiteral("png"), {QStringLiteral("png")}},
      {QStringLiteral("jpg"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
      {QStringLiteral("bmp"), {QStringLiteral("bmp")}},
      {QStringLiteral("svg"), {QStringLiteral("svg")}},
      {QStringLiteral("pdf"), {QStringLiteral("pdf")}},
      {QStringLiteral("mdl"), {QStringLiteral("mdl")}},
      {QStringLiteral("html"), {QStringLiteral("html"), QStringLiteral("htm")}},
      {QStringLiteral("rtf"), {QStringLiteral("rtf")}},
      {QStringLiteral("txt"), {QStringLiteral("txt")}}};
  return kinds;
}

// The kind a --format value or an extension names; empty for none.
QString KindNamed(const QString& word)
{
  // The match ignores case: "JPEG" becomes "jpeg", which is in the jpg list, so the result is
  // "jpg". This also makes --format jpeg valid.
  const QString lower = word.toLower();
  for (const TKind& kind : Kinds())
    if (kind.Extensions.contains(lower)) return kind.Name;
  return {};
}

QString Extensions()
{
  // This builds ".png .jpg .jpeg .bmp ..." for the usage message when an output's extension names
  // no kind.
  QStringList all;
  for (const TKind& kind : Kinds())
    for (const QString& extension : kind.Extensions)
      all << QLatin1Char('.') + extension;
  return all.join(QLatin1Char(' '));
}

bool IsReport(const QString& kind)
{
  return kind == QLatin1String("rtf") || kind == QLatin1String("txt");
}

bool IsPicture(const QString& kind)
{
  // html counts as a picture because the page carries one, so --width and --height are accepted
  // for it.
  return !IsReport(kind) && kind != QLatin1String("mdl");
}

// Pictures made whole in memory are kept to the page picture's size; PNG is written in bands
// and vectors have no pixels, so only the side limit applies to them.
bool IsBoundedPicture(const QString& kind)
{
  return kind == QLatin1String("jpg") || kind == QLatin1String("bmp") ||
         kind == QLatin1String("html");
}

// What the options asked, checked before any model is read.
struct TRequest {
  QString Format;
  QString OutDir;
  // A width or height of 0 means it was not given. Order and Pages are optional so that Fits can
  // tell whether they were asked for.
  int Width = 0;
  int Height = 0;
  std::optional<TListingOrder> Order;
  bool Summary = false;
  bool SeparatePages = false;
  std::optional<TPageList> Pages;
  bool Force = false;
};

// The picture size: what was asked, the other side following the model's proportions, or the
// default box kept to them.
QSize PictureSize(TModelDocument& document, int width, int height)
{
  const QSizeF extent = TModelPainter(document).ContentExtent();
  // An empty content extent falls back to 4:3, which also avoids dividing by a zero height.
  const double aspect = extent.isEmpty() ? 4.0 / 3.0 : extent.width() / extent.height();
  const auto side = [](double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxSide);
  };
  // When both sides are given, they are used as they are, even if that stretches the model.
  if (width > 0 && height > 0) return {width, height};
  // A width of 800 with aspect 2 gives a height of 400. Derived sides are rounded and clamped to
  // 1..kMaxSide.
  if (width > 0) return {width, side(width / aspect)};
  if (height > 0) return {side(height * aspect), height};
  // The default box shrinks one side. Aspect 2 is wider than 4:3, so the height becomes 800;
  // aspect 0.5 makes the width 600, with the height staying 1200.
  QSize size(1600, 1200);
  if (aspect > 1600.0 / 1200.0)
    size.setHeight(side(1600 / aspect));
  else
    size.setWidth(side(1200 * aspect));
  return size;
}

QByteArray VectorPicture(TModelDocument& document, QSize size, bool pdf)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The horizontal screen dpi is used for both axes. The PDF page measures pixels over dpi, so
  // 1600 pixels at 96 dpi gives 16.67 inches.
  const double dpi = document.ScreenDpiX;
  if (pdf) {
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(dpi));
    writer.setPageSize(QPageSize(QSizeF(size.width() / dpi, size.height() / dpi), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The painter is destroyed at the end of this block, before the writer, which ends the
    // painting and completes the PDF in the buffer before it is returned.
    QPainter painter(&writer);
    TModelPainter(document).RenderToDevice(painter, size, dpi, dpi);
  } else {
    // The SVG is passed the model file's name without its folder.
    bytes = TSvgPicture::Write(document, size, dpi, QFileInfo(document.FileName).fileName());
  }
  return bytes;
}

QByteArray RasterPicture(TModelDocument& document, QSize size, const QString& kind)
{
  // PNG goes its own way and never builds the whole image here.
  if (kind == QLatin1String("png")) return TModelPictures::Png(document, size);
  const QImage image = TModelFile::ModelPicture(document, size);
  // A null image is taken as an allocation failure for that size.
  if (image.isNull())
    throw EStreamError(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                           .arg(size.width())
                           .arg(size.height()));
  if (kind == QLatin1String("jpg")) return TJpegCodec::Encode(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "bmp");
  if (!writer.write(image))
    throw EStreamError(QStringLiteral("Unable to write the picture: %1").arg(writer.errorString()));
  return bytes;
}

// The bytes of a report, or none after saying why not.
std::optional<QByteArray> Report(TModelDocument& document, const TRequest& r, const QString& kind,
                                 const QString& model)
{
  TReportOptions report;
  // A report lists by position unless --order asked for numbers, and covers the whole model unless
  // --pages was given.
  report.Order = r.Order.value_or(TListingOrder::ByPosition);
  report.IncludeSummary = r.Summary;
  report.Range = r.Pages ? TReportRange::Pages : TReportRange::WholeModel;
  report.SeparatePages = r.SeparatePages;
  if (r.Pages) report.Pages = *r.Pages;
  QString notice;
  // A problem stops the report and is reported as a file error. A notice is only printed, and the
  // report is still made.
  if (const QString problem = TTextReport::Problem(document, report, &notice); !problem.isEmpty()) {
    console::FileError(model, problem);
    return std::nullopt;
  }
  if (!notice.isEmpty()) console::Notice(model, notice);
  const QByteArray rtf = TTextReport::ReportRtf(document, report);
  // A text report is made from the RTF, so both kinds share one layout.
  return kind == QLatin1String("txt") ? TTextReport::PlainTextBytes(rtf) : rtf;
}

// Writes one model as one kind to out; false after saying why not.
bool ExportOne(const TRequest& r, const QString& model, const QString& out, const QString& kind)
{
  // Each call opens its own document, so several models exported with --out-dir share no state.
  TModelDocument document;
  console::TConsoleObserver observer;
  if (!TVerbFiles::OpenModel(document, observer, model)) return false;
  const QString shownOut = console::Shown(out, true);
  observer.SetFile(shownOut);
  try {
    if (kind == QLatin1String("mdl")) {
      document.ReadOnly = false;
      return TVerbFiles::Write(out, TModelFile::SavedModelBytes(document));
    }
    if (IsReport(kind)) {
      const std::optional<QByteArray> bytes =
          Report(document, r, kind, console::Shown(model, false));
      return bytes && TVerbFiles::Write(out, *bytes);
    }
    // The size is worked out first, then bounded for the kinds made whole in memory, with a notice
    // giving the old and new sizes. The megapixel figure uses integer division.
    QSize size = PictureSize(document, r.Width, r.Height);
    if (IsBoundedPicture(kind)) {
      const QSize bounded = THtmlExport::BoundedPictureSize(document, size);
      if (bounded != size)
        console::Notice(shownOut, QStringLiteral("a picture of %1 x %2 pixels is more than the %3 "
                                                 "megapixels allowed; it is made %4 x %5")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(THtmlExport::kMaxPicturePixels / 1'000'000)
                                      .arg(bounded.width())
                                      .arg(bounded.height()));
      size = bounded;
    }
    if (kind == QLatin1String("html")) {
      const QFileInfo info(out);
      // The picture takes the page's base name in the page's folder, so "out/page.html" pairs with
      // "out/page.jpg".
      const QString picture = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
      // The picture's name was not given: an existing file of that name is replaced only
      // beside the page it belongs to, or when asked to.
      if (!r.Force && QFileInfo::exists(picture) && !QFileInfo::exists(out)) {
        console::FileError(out, QStringLiteral("not written: its picture would replace \"%1\", "
                                               "which was not named (--force replaces it)")
                                    .arg(QFileInfo(picture).fileName()));
        return false;
      }
      THtmlPageStyle style;
      style.Order = r.Order.value_or(TListingOrder::ByPosition);
      THtmlExport::ExportHtml(document, out, size, style);
      return true;
    }
    // SVG and PDF are drawn as vectors; PNG, JPEG and BMP as pixels.
    const QByteArray bytes = kind == QLatin1String("svg") || kind == QLatin1String("pdf")
                                 ? VectorPicture(document, size, kind == QLatin1String("pdf"))
                                 : RasterPicture(document, size, kind);
    // Empty bytes are treated as a failure, so no empty file is written.
    if (bytes.isEmpty()) throw EStreamError(QStringLiteral("Unable to write the picture"));
    return TVerbFiles::Write(out, bytes);
  } catch (const EStreamError& error) {
    console::FileError(shownOut, error.Message());
    return false;
  }
}

// Reads the options; a usage message when they make no sense.
QString Parse(const TVerbArguments& args, TRequest& r)
{
  // Value is read even when --format is absent. Only a given value that names no kind is refused.
  r.Format = args.Value(QStringLiteral("--format"));
  if (args.Has(QStringLiteral("--format")) && KindNamed(r.Format).isEmpty())
    return QStringLiteral("--format needs one of png, jpg, bmp, svg, pdf, mdl, html, rtf, txt");
  r.OutDir = args.Value(QStringLiteral("--out-dir"));
  for (const char* name : {"--width", "--height"}) {
    const QString option = QLatin1String(name);
    if (!args.Has(option)) continue;
    bool ok = false;
    // The value must parse fully as an int within 1..kMaxSide, so "0", "30001" and "12px" are all
    // refused.
    const int value = args.Value(option).toInt(&ok);
    if (!ok || value < 1 || value > kMaxSide)
      return QStringLiteral("%1 needs a whole number from 1 to %2").arg(option).arg(kMaxSide);
    (option == QLatin1String("--width") ? r.Width : r.Height) = value;
  }
  if (args.Has(QStringLiteral("--order"))) {
    const QString order = args.Value(QStringLiteral("--order"));
    if (order != QLatin1String("position") && order != QLatin1String("number"))
      return QStringLiteral("--order needs 'position' or 'number'");
    r.Order =
        order == QLatin1String("number") ? TListingOrder::ByNumber : TListingOrder::ByPosition;
  }
  r.Summary = args.Has(QStringLiteral("--summary"));
  r.SeparatePages = args.Has(QStringLiteral("--separate-pages"));
  if (args.Has(QStringLiteral("--pages"))) {
    // An empty result from TPageList::Parse means the text was not a page list.
    r.Pages = TPageList::Parse(args.Value(QStringLiteral("--pages")));
    if (!r.Pages)
      return QStringLiteral(
                 "--pages '%1' is not a page range: give pages from 1, as in 3, 2-5 or "
                 "1,3-5")
          .arg(args.Value(QStringLiteral("--pages")));
  }
  // A page list already gives one heading per page, so the two options cannot be combined.
  if (r.SeparatePages && r.Pages)
    return QStringLiteral("--pages and --separate-pages cannot be combined");
  r.Force = args.Has(QStringLiteral("--force"));
  return {};
}

// Whether the options fit the kind written; a usage message when they do not.
QString Fits(const TRequest& r, const QString& kind)
{
  // Options that were not given pass. Each check fires only when its option was set and the kind
  // cannot use it.
  if ((r.Width > 0 || r.Height > 0) && !IsPicture(kind))
    return QStringLiteral("--width and --height are for pictures and pages, not .%1").arg(kind);
  // Ordering applies to reports and to HTML pages, which list the objects too.
  if (r.Order && !IsReport(kind) && kind != QLatin1String("html"))
    return QStringLiteral("--order is for pages and reports, not .%1").arg(kind);
  if ((r.Summary || r.Pages || r.SeparatePages) && !IsReport(kind))
    return QStringLiteral(
               "--summary, --pages and --separate-pages are for reports (.rtf, .txt), "
               "not .%1")
        .arg(kind);
  return {};
}

int Export(const TVerbArguments& args)
{
  TRequest r;
  if (const QString problem = Parse(args, r); !problem.isEmpty()) return console::Usage(problem);
  const QStringList& operands = args.Operands();
  // Several models into a folder, each named after its model.
  if (args.Has(QStringLiteral("--out-dir"))) {
    // In folder mode every output is named by the kind, so --format is required.
    if (r.Format.isEmpty())
      return console::Usage(QStringLiteral("--out-dir needs --format to name what is written"));
    if (operands.isEmpty()) return console::Usage(QStringLiteral("export needs a model file"));
    // Standard input has no file name to name the output after.
    if (operands.contains(QStringLiteral("-")))
      return console::Usage(QStringLiteral("with --out-dir every model needs a file name"));
    const QString kind = KindNamed(r.Format);
    if (const QString problem = Fits(r, kind); !problem.isEmpty()) return console::Usage(problem);
    if (!QFileInfo(r.OutDir).isDir()) {
      console::FileError(r.OutDir, QStringLiteral("no such folder"));
      return 1;
    }
    int status = 0;
    std::set<QString> written;
    for (const QString& model : operands) {
      // completeBaseName drops only the last suffix: "a.b.mdl" exported as png becomes
      // "DIR/a.b.png".
      const QString out =
          QDir(r.OutDir).filePath(QFileInfo(model).completeBaseName() + QLatin1Char('.') + kind);
      // Two models of the same name would write one file; the second is not written.
      if (!written.insert(QFileInfo(out).absoluteFilePath()).second) {
        console::FileError(model, QStringLiteral("not written: \"%1\" was already written from "
                                                 "another model of the same name")
                                      .arg(out));
        status = 1;
        continue;
      }
      if (!ExportOne(r, model, out, kind)) status = 1;
    }
    return status;
  }
  // The single form takes exactly two operands: the model and the output.
  if (operands.size() != 2)
    return console::Usage(
        QStringLiteral("export needs a model file and an output file (or "
                       "several models and --out-dir)"));
  const QString out = operands[1];
  QString kind = KindNamed(r.Format);
  if (kind.isEmpty()) {
    // Standard output has no extension to choose a kind from.
    if (out == QLatin1String("-"))
      return console::Usage(QStringLiteral("writing to standard output needs --format"));
    kind = KindNamed(QFileInfo(out).suffix());
    if (kind.isEmpty())
      return console::Usage(
          QStringLiteral("cannot tell what to write from '%1': give it one of the extensions %2, "
                         "or use --format")
              .arg(out, Extensions()));
  }
  // A page needs a file name, since its picture's name is derived from it.
  if (kind == QLatin1String("html") && out == QLatin1String("-"))
    return console::Usage(
        QStringLiteral("an HTML page is written with its picture beside it: "
                       "give it a file name"));
  if (const QString problem = Fits(r, kind); !problem.isEmpty()) return console::Usage(problem);
  // A successful export returns 0; a failed one returns 1.
  return ExportOne(r, operands[0], out, kind) ? 0 : 1;
}

}  // namespace

// Returns the help text together with Export as the handler that runs the subcommand.
TCommandLine::TSubcommand ExportSubcommand()
{
  TVerbHelp help;
  help.Name = QStringLiteral("export");
  help.Synopses = {QStringLiteral("[OPTIONS] MODEL OUT"),
                   QStringLiteral("[OPTIONS] --format KIND --out-dir DIR MODEL..."),
                   QStringLiteral("[OPTIONS] --format KIND MODEL -")};
  help.Summary = QStringLiteral("write a model as a picture, a model file, a web page or a report");
  help.Description = QStringLiteral(
      "Writes the whole model MODEL to OUT. What is written follows OUT's extension, or "
      "--format, which also overrides it: .png .jpg (.jpeg) .bmp a picture, by default 1600 x "
      "1200 pixels kept to the model's proportions; .svg .pdf the same in vectors; .mdl the "
      "model in the current model format (a model of the earlier version is converted); .html "
      "(.htm) a web page listing the model's objects, with its picture beside it as a .jpg of "
      "the same name; .rtf .txt a report of the model's objects with their numbers, texts and "
      "notes.\n\n"
      "MODEL may be - to read the model from standard input, and OUT - to write to standard "
      "output (with --format; not for pages, which have a picture beside them). With "
      "--out-dir, every MODEL named is written into DIR under its own name with the "
      "extension of KIND.\n\n"
      "Files are written whole or not at all; an existing file is replaced only when it is an "
      "ordinary file (through a symbolic link, the file it names). A page's picture replaces "
      "a file of its name only beside the page it belongs to, or with --force. Models larger "
      "than 1 GiB (64 MiB for the earlier text version) are not read.");
  help.Options = {
      {QStringLiteral("--format"), QStringLiteral("KIND"),
       QStringLiteral("what to write: png, jpg, bmp, svg, pdf, mdl, html, rtf or txt")},
      {QStringLiteral("--out-dir"), QStringLiteral("DIR"),
       QStringLiteral("write each model into the folder DIR (it must exist)")},
      {QStringLiteral("--width"), QStringLiteral("N"),
       QStringLiteral("picture width in pixels, 1 to 30000; the height follows the model "
                      "unless given")},
      {QStringLiteral("--height"), QStringLiteral("N"),
       QStringLiteral("picture height in pixels, 1 to 30000. JPEG, BMP and page pictures are "
                      "kept within 24 megapixels, made smaller with a notice")},
      {QStringLiteral("--order"), QStringLiteral("position|number"),
       QStringLiteral("pages and reports list the objects top to bottom and left to right "
                      "(position, the default) or by number")},
      {QStringLiteral("--summary"), QString(),
       QStringLiteral("reports begin with the model's summary (creator, saver, keywords)")},
      {QStringLiteral("--pages"), QStringLiteral("LIST"),
       QStringLiteral("report these pages of the model, each under its own heading: 3, 2-5 or "
                      "1,3-5")},
      {QStringLiteral("--separate-pages"), QString(),
       QStringLiteral("report every page of the model under its own heading")},
      {QStringLiteral("--force"), QString(),
       QStringLiteral("let a new page's picture replace a file of the same name")}};
  // The exit status is 1 when any model fails, even if others were written.
  help.ExitStatus = QStringLiteral(
      "a model could not be read, or a file not written; with "
      "--out-dir, the other models are still written");
  return {help, Export};
}
