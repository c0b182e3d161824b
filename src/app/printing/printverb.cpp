/*
 * Implements the print verb of the command line. Parse turns the arguments into a TRequest or a
 * usage message. Print opens the model and overrides its print settings in memory only. If asked,
 * it selects objects by number. It then plans and runs a print job into a PDF held in memory and
 * writes that to the output file or to standard output. PaperNamed and ApplyPaper turn a paper
 * name and an orientation into the model's paper size. PrintSubcommand pairs the help text with
 * Print.
 */
#include "app/printing/printverb.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <optional>

#include "app/consoleoutput.h"
#include "app/verbfiles.h"
#include "document/modeldocument.h"
#include "io/publishing/printjob.h"
#include "platform/streams/streamerror.h"

namespace {

// The quarter inch at each edge of a sheet that a printer keeps; PDF sheets keep it too.
constexpr double kSheetEdge = 0.25;

// What the command line asks of the model and the job.
struct TRequest {
  // Operands: the model file and the output, where "-" means standard output for the output.
  QString Model;
  QString Out;
  TPrintOptions Options;
  std::optional<TPageList> Objects;  // by number, for the selection
  std::optional<bool> Header;        // unset: as the model says
  std::optional<bool> Footer;
  std::optional<QString> Comments;
  std::optional<bool> Reverse;
  std::optional<QSizeF> Paper;  // printable area, inches, portrait
  std::optional<bool> Landscape;
};

// Scans every QPageSize id for a valid size whose key matches the name case-insensitively, and
// returns its portrait inches less the edge on each side. For example, 8.5 by 11 inches gives 8 by
// 10.5. An unknown name gives nullopt.
std::optional<QSizeF> PaperNamed(const QString& name)
{
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
    if (size.isValid() && size.key().compare(name, Qt::CaseInsensitive) == 0) {
      const QSizeF inches = size.size(QPageSize::Inch);
      return QSizeF(inches.width() - 2 * kSheetEdge, inches.height() - 2 * kSheetEdge);
    }
  }
  return std::nullopt;
}

// Reads the arguments; a usage message when they make no sense.
QString Parse(const TVerbArguments& args, TRequest& r)
{
  // Refused before anything else is read, since a file keeps no selection.
  if (args.Has(QStringLiteral("--selected")))
    return QStringLiteral(
        "--selected has no selection to print from a file: name the objects "
        "by number with --objects, as in --objects 3,7-9");
  // With no range flag, or with --whole, the range stays the whole model.
  r.Options.Range = TPrintRange::WholeModel;
  // Of the four range flags, the one Last returns decides the range.
  const QString range = args.Last({QStringLiteral("--view"), QStringLiteral("--whole"),
                                   QStringLiteral("--pages"), QStringLiteral("--objects")});
  if (range == QLatin1String("--view")) r.Options.Range = TPrintRange::CurrentView;
  if (range == QLatin1String("--pages")) {
    const std::optional<TPageList> pages = TPageList::Parse(args.Value(range));
    if (!pages)
      return QStringLiteral(
                 "--pages '%1' is not a page range: give pages from 1, as in 3, 2-5 or "
                 "1,3-5")
          .arg(args.Value(range));
    r.Options.Range = TPrintRange::Pages;
    r.Options.Pages = *pages;
  }
  if (range == QLatin1String("--objects")) {
    r.Objects = TPageList::Parse(args.Value(range));
    if (!r.Objects)
      return QStringLiteral(
                 "--objects '%1' names no objects: give their numbers, as in 3 or "
                 "3,7-9")
          .arg(args.Value(range));
    r.Options.Range = TPrintRange::Selected;
  }
  // Fitting to one sheet is on unless --no-fit is given.
  r.Options.FitToOnePage = !args.Has(QStringLiteral("--no-fit"));
  r.Options.IncludeBlankPages = args.Has(QStringLiteral("--blank-pages"));
  r.Options.Frames = args.Has(QStringLiteral("--frames"));
  // The last of each on/off pair wins. With neither given, the field stays unset and the model's
  // own setting is used.
  if (const QString h = args.Last({QStringLiteral("--header"), QStringLiteral("--no-header")});
      !h.isEmpty())
    r.Header = h == QLatin1String("--header");
  if (const QString f = args.Last({QStringLiteral("--footer"), QStringLiteral("--no-footer")});
      !f.isEmpty())
    r.Footer = f == QLatin1String("--footer");
  if (args.Has(QStringLiteral("--comments"))) {
    r.Comments = args.Value(QStringLiteral("--comments"));
    // Comments are printed in the footer; asking for them asks for it, unless refused.
    if (!r.Footer) r.Footer = true;
  }
  if (args.Has(QStringLiteral("--copies"))) {
    bool ok = false;
    const int n = args.Value(QStringLiteral("--copies")).toInt(&ok);
    // Anything that is not a whole number from 1 to kMaxCopies, such as "0", "abc" or "2.5", is
    // refused.
    if (!ok || n < 1 || n > TPrintOptions::kMaxCopies)
      return QStringLiteral("--copies needs a whole number from 1 to %1")
          .arg(TPrintOptions::kMaxCopies);
    r.Options.Copies = n;
  }
  if (const QString o = args.Last({QStringLiteral("--reverse"), QStringLiteral("--in-order")});
      !o.isEmpty())
    r.Reverse = o == QLatin1String("--reverse");
  if (args.Has(QStringLiteral("--paper"))) {
    r.Paper = PaperNamed(args.Value(QStringLiteral("--paper")));
    if (!r.Paper)
      return QStringLiteral(
                 "--paper '%1' is no paper size known here: A4, A3, A5, Letter, "
                 "Legal, Tabloid, B5 and the other ISO and US sizes")
          .arg(args.Value(QStringLiteral("--paper")));
  }
  if (const QString o = args.Last({QStringLiteral("--landscape"), QStringLiteral("--portrait")});
      !o.isEmpty())
    r.Landscape = o == QLatin1String("--landscape");
  // Exactly two operands are needed; flag values are read through Value and are not counted here.
  if (args.Operands().size() != 2) return QStringLiteral("print needs a model file and a PDF file");
  r.Model = args.Operands()[0];
  r.Out = args.Operands()[1];
  // The suffix check ignores case, so "OUT.PDF" is accepted; "-" skips the check.
  if (r.Out != QLatin1String("-") && QFileInfo(r.Out).suffix().toLower() != QLatin1String("pdf"))
    return QStringLiteral("print writes PDF files only (OUT.pdf, or - for standard output)");
  return {};
}

// The paper and orientation asked for, on the model's page counts.
void ApplyPaper(TModelDocument& d, const TRequest& r)
{
  // Without --paper, the model's own paper is used. With --paper, the orientation defaults to the
  // model's orientation; without it, to the paper's shape.
  QSizeF paper = r.Paper.value_or(QSizeF(d.PaperWidth, d.PaperHeight));
  bool landscape =
      r.Landscape.value_or(r.Paper ? d.Orientation == 1 : paper.width() > paper.height());
  // Only when paper or orientation was asked for are the sides reordered and written back. For
  // example, the model's 8 by 10.5 with --landscape becomes 10.5 by 8 with orientation 1. With
  // neither, the model is left as it is.
  if (r.Paper || r.Landscape) {
    const double shorter = std::min(paper.width(), paper.height());
    const double longer = std::max(paper.width(), paper.height());
    paper = landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
    d.PaperWidth = paper.width();
    d.PaperHeight = paper.height();
    d.Orientation = landscape ? 1 : 0;
  }
}

int Print(const TVerbArguments& args)
{
  TRequest request;
  // A usage problem goes to console::Usage, and its result is the exit status.
  if (const QString problem = Parse(args, request); !problem.isEmpty())
    return console::Usage(problem);

  TModelDocument document;
  console::TConsoleObserver observer;
  // A model that cannot be opened ends with status 1.
  if (!TVerbFiles::OpenModel(document, observer, request.Model)) return 1;
  const QString model = console::Shown(request.Model, false);
  // The settings given here apply to this printout only; the model file is not touched.
  if (request.Header) document.PrintHeader = *request.Header;
  if (request.Footer) document.PrintFooter = *request.Footer;
  if (request.Comments) document.FooterComments = *request.Comments;
  if (request.Reverse) document.ReversePrintOrder = *request.Reverse;
  ApplyPaper(document, request);
  if (request.Objects) {
    int found = 0;
    for (CGPObject* object : document.Objects) {
      // Every object's selection is replaced, so a selection stored in the file never adds to the
      // one asked for.
      object->Selected = request.Objects->Contains(object->Number);
      found += object->Selected ? 1 : 0;
    }
    // If no object carries any of the numbers, nothing is printed and the status is 1.
    if (found == 0) {
      console::FileError(
          model, QStringLiteral("no object has the number %1").arg(request.Objects->Numbers()));
      return 1;
    }
  }
  try {
    // Margins too large for the paper are shrunk, with a notice, before the page is updated and
    // the main view chosen.
    if (TPrintJob::ClampMargins(document))
      console::Notice(model, QStringLiteral("The margins did not leave room to print; they were "
                                            "made smaller."));
    TPrintJob::UpdatePage(document);
    TPrintJob::ViewMainView(document);

    TPrintJob job(document, request.Options);
    // A job that cannot be planned reports its error against the model and ends with status 1.
    if (!job.Plan()) {
      console::FileError(model, job.Error());
      return 1;
    }
    for (const QString& notice : job.Notices())
      console::Notice(model, notice);
    QByteArray bytes;
    {
      // The PDF is built in memory. The inner scope destroys surface, writer and buffer before the
      // bytes are checked, so all they write is already in bytes.
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setTitle(QFileInfo(document.FileName).completeBaseName());
      writer.setCreator(QStringLiteral("Mindorra"));
      TPrintJob::PreparePdfWriter(writer, document);
      TPagedSurface surface(writer);
      job.Run(surface);
    }
    // An empty result is raised as a stream error and reported against the output name below.
    if (bytes.isEmpty()) throw EStreamError(QStringLiteral("Unable to write the PDF file."));
    // Status 0 only when writing the bytes to the file or to standard output succeeds.
    return TVerbFiles::Write(request.Out, bytes) ? 0 : 1;
  } catch (const EStreamError& error) {
    // Stream errors are reported against the output's shown name, not the model's.
    console::FileError(console::Shown(request.Out, true), error.Message());
    return 1;
  }
}

}  // namespace

// Returns the help for "print" together with Print as its handler; the option texts must match
// what Parse accepts.
TCommandLine::TSubcommand PrintSubcommand()
{
  TVerbHelp help;
  help.Name = QStringLiteral("print");
  help.Synopses = {QStringLiteral("[OPTIONS] MODEL OUT.pdf")};
  help.Summary = QStringLiteral("print a model to a PDF file, as the Print dialog prints it");
  help.Description = QStringLiteral(
      "Prints the model MODEL (- for standard input) to the PDF file OUT.pdf (- for standard "
      "output), on the model's paper unless --paper is given: by default the whole model fitted "
      "to one sheet. Pages are numbered as the model lays them out, row by row. Header, "
      "footer, comments and page order are the model's unless given here; the model file is "
      "not changed.");
  help.Options = {
      {QStringLiteral("--whole"), QString(),
       QStringLiteral("the whole model, fitted to one sheet (the default)")},
      {QStringLiteral("--no-fit"), QString(),
       QStringLiteral("with --whole: every page of the model on a sheet of its own")},
      {QStringLiteral("--view"), QString(), QStringLiteral("the view the model opens on")},
      {QStringLiteral("--pages"), QStringLiteral("LIST"),
       QStringLiteral("these pages, each on a sheet: 3, 2-5 or 1,3-5")},
      {QStringLiteral("--objects"), QStringLiteral("LIST"),
       QStringLiteral("only the objects of these numbers, fitted to one sheet: 3 or 3,7-9")},
      {QStringLiteral("--selected"), QString(),
       QStringLiteral("not for files, which keep no selection: use --objects")},
      {QStringLiteral("--blank-pages"), QString(),
       QStringLiteral("also print pages on which no object stands")},
      {QStringLiteral("--frames"), QString(), QStringLiteral("outline what is printed")},
      {QStringLiteral("--header"), QString(),
       QStringLiteral("print the header: the model's name and the page number")},
      {QStringLiteral("--no-header"), QString(), QStringLiteral("leave the header out")},
      {QStringLiteral("--footer"), QString(), QStringLiteral("print the footer with the comments")},
      {QStringLiteral("--no-footer"), QString(), QStringLiteral("leave the footer out")},
      {QStringLiteral("--comments"), QStringLiteral("TEXT"),
       QStringLiteral("the footer's comments (and the footer, unless --no-footer)")},
      {QStringLiteral("--copies"), QStringLiteral("N"),
       QStringLiteral("copies, 1 to 100, one after another")},
      {QStringLiteral("--reverse"), QString(), QStringLiteral("pages in descending order")},
      {QStringLiteral("--in-order"), QString(), QStringLiteral("pages in ascending order")},
      {QStringLiteral("--paper"), QStringLiteral("NAME"),
       QStringLiteral("the paper: A4, A3, A5, Letter, Legal, Tabloid, B5 or another ISO or US "
                      "size; the model's pages are measured again on it")},
      {QStringLiteral("--landscape"), QString(), QStringLiteral("the paper turned sideways")},
      {QStringLiteral("--portrait"), QString(), QStringLiteral("the paper upright")}};
  // Describes when the status is 1; usage errors are reported separately by console::Usage.
  help.ExitStatus = QStringLiteral(
      "the model could not be read, there was nothing to print, or "
      "the PDF could not be written");
  return {help, Print};
}
