/*
 * Implements the `publish` subcommand. Publish reads --order, --width and --height, checks the two
 * operands, and runs TSitePublisher. Each page is named on standard output, and what was left out
 * goes to standard error. It returns 0 only when no linked model failed. Commands pairs Publish
 * with its help text as the single subcommand.
 */
#include "app/publishing/publishingverbs.h"

#include <QFileInfo>

#include "app/consoleoutput.h"
#include "app/verbfiles.h"
#include "io/publishing/htmlexport.h"
#include "io/publishing/sitepublisher.h"
#include "platform/streams/streamerror.h"

namespace {

using console::Print;

int Publish(const TVerbArguments& args)
{
  // The order defaults to by position. Any --order value other than "position" or "number" is a
  // usage error.
  TListingOrder order = TListingOrder::ByPosition;
  if (args.Has(QStringLiteral("--order"))) {
    const QString value = args.Value(QStringLiteral("--order"));
    if (value != QLatin1String("position") && value != QLatin1String("number"))
      return console::Usage(QStringLiteral("--order needs 'position' or 'number'"));
    order = value == QLatin1String("number") ? TListingOrder::ByNumber : TListingOrder::ByPosition;
  }
  // A default QSize is -1 x -1, and only the given sides are set. "--width 800" alone gives 800 x
  // -1.
  QSize picture;
  for (const char* name : {"--width", "--height"}) {
    const QString option = QLatin1String(name);
    if (!args.Has(option)) continue;
    bool ok = false;
    // Non-numeric text fails toInt. Numbers outside 1 to 30000 are also rejected.
    const int n = args.Value(option).toInt(&ok);
    if (!ok || n < 1 || n > 30000)
      return console::Usage(QStringLiteral("%1 needs a whole number from 1 to 30000").arg(option));
    if (option == QLatin1String("--width"))
      picture.setWidth(n);
    else
      picture.setHeight(n);
  }
  const QStringList& operands = args.Operands();
  if (operands.size() != 2)
    return console::Usage(QStringLiteral("publish needs a model file and an output folder"));
  const QString root = operands[0];
  const QString folder = operands[1];
  // "-" is rejected because links are followed from the model's folder, and input read through "-"
  // has no file to name one.
  if (root == QLatin1String("-"))
    return console::Usage(
        QStringLiteral("publish follows links from the model's own folder: "
                       "give the model as a file"));
  // A root that fails this check ends the command with status 1, before any page is written.
  if (!TVerbFiles::IsModelFile(root, true)) return 1;
  // The notice appears only when both sides are given. An unset side is -1, which makes the
  // product negative or 1, never above the limit. The megapixel figure uses integer division.
  if (qint64(picture.width()) * picture.height() > THtmlExport::kMaxPicturePixels)
    console::Notice(folder, QStringLiteral("pictures of %1 x %2 pixels are more than the %3 "
                                           "megapixels allowed; they are made smaller")
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(THtmlExport::kMaxPicturePixels / 1'000'000));
  try {
    // The callback names each page as it is written, unless quiet.
    const TSiteResult result =
        TSitePublisher::Publish(root, folder, picture, order, [](const QString& page) {
          if (!console::Quiet()) Print(stdout, QStringLiteral("writing ") + page);
        });
    // What was left out: models that failed are errors, links not followed are notices.
    for (const QString& problem : result.Problems)
      if (result.Failures.contains(problem) || !console::Quiet()) console::PrintError(problem);
    if (!console::Quiet())
      Print(stdout, QStringLiteral("%1 page(s) written; start at %2")
                        .arg(result.Pages.size())
                        .arg(result.IndexPath));
    // Notices alone do not change the status; only failed models do.
    return result.Failures.isEmpty() ? 0 : 1;
  } catch (const EStreamError& error) {
    // An error that ends the whole run is reported against the root model.
    console::FileError(root, error.Message());
    return 1;
  }
}

}  // namespace

std::vector<TCommandLine::TSubcommand> TPublishingVerbs::Commands()
{
  TVerbHelp help;
  help.Name = QStringLiteral("publish");
  help.Synopses = {QStringLiteral("[OPTIONS] MODEL OUTDIR")};
  help.Summary = QStringLiteral(
      "write a model and every model it links to as a site of web "
      "pages");
  help.Description = QStringLiteral(
      "Writes MODEL and every model its gateways lead to, inside MODEL's folder and the "
      "folders below it, as linked web pages in OUTDIR (made when missing), each with its "
      "picture as an image map whose areas lead to the linked pages and web addresses, and an "
      "index.html that names the first page and lists what was left out. Pages of the same "
      "names in OUTDIR are replaced.\n\n"
      "Each page is named on standard output as it is written. What is left out is said on "
      "standard error: models that could not be read and pages that could not be written as "
      "errors, after all the rest was written; links that lead outside MODEL's folder as "
      "notices.");
  help.Options = {
      {QStringLiteral("--order"), QStringLiteral("position|number"),
       QStringLiteral("pages list the objects top to bottom and left to right (position, the "
                      "default) or by number")},
      {QStringLiteral("--width"), QStringLiteral("N"),
       QStringLiteral("width of the pages' pictures in pixels, 1 to 30000")},
      {QStringLiteral("--height"), QStringLiteral("N"),
       QStringLiteral("height of the pages' pictures in pixels, 1 to 30000; pictures are kept "
                      "within 24 megapixels")}};
  help.ExitStatus = QStringLiteral(
      "MODEL could not be read, or a linked model could not be "
      "read or its page written");
  // The single subcommand: the help text paired with Publish.
  return {{help, Publish}};
}
