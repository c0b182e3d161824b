/*
 * Gathers the verbs that run without a window into one list: dump, defined here, then export,
 * print, the publishing verbs and find, in that order. Dump opens a model and writes it as JSON to
 * standard output; a failure to open the model or to write gives exit status 1.
 */
#include "app/headlesscommands.h"

#include <QFile>
#include <cstdio>
#include <optional>

#include "app/consoleoutput.h"
#include "app/exportverb.h"
#include "app/find/findverb.h"
#include "app/printing/printverb.h"
#include "app/publishing/publishingverbs.h"
#include "app/verbfiles.h"
#include "document/modeldocument.h"
#include "io/modeldump.h"
#include "platform/streams/streamerror.h"

namespace {

int Dump(const TVerbArguments& args)
{
  // Exactly one operand, the model file, is needed.
  if (args.Operands().size() != 1)
    return console::Usage(QStringLiteral("dump needs exactly one model file"));
  const QString model = args.Operands().front();
  TModelDocument document;
  console::TConsoleObserver observer;
  // OpenModel gives the version the file was read as, or nothing when it could not be opened; the
  // observer has already reported the failure, so only the status is left.
  const std::optional<double> version = TVerbFiles::OpenModel(document, observer, model);
  if (!version) return 1;
  QFile out;
  try {
    // Standard output is opened through QFile, and a failure to open it is reported the same way
    // as a failed write.
    if (!out.open(stdout, QIODevice::WriteOnly))
      throw EStreamError(QStringLiteral("Unable to write the dump: %1").arg(out.errorString()));
    // Files that are not of the current format were opened as the earlier version.
    TModelDump::WriteJson(document, *version >= 2.0 ? *version : 1.0, out);
  } catch (const EStreamError& error) {
    // The error names standard output as "-", the way the command line names it.
    console::FileError(console::Shown(QStringLiteral("-"), true), error.Message());
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<TCommandLine::TSubcommand> HeadlessCommands()
{
  TVerbHelp dump;
  dump.Name = QStringLiteral("dump");
  dump.Synopses = {QStringLiteral("[OPTIONS] MODEL")};
  dump.Summary = QStringLiteral(
      "print a model as JSON: its header and every object's stored "
      "fields");
  dump.Description = QStringLiteral(
      "Prints the model file MODEL (- for standard input) on standard output as JSON: the "
      "version, the header, the view it opens on and every object with its stored fields, "
      "its text and notes as plain text with their style. Models of the earlier text version "
      "are converted as opening them converts them, and given as version 1.");
  std::vector<TCommandLine::TSubcommand> commands{
      {dump, Dump}, ExportSubcommand(), PrintSubcommand()};
  for (TCommandLine::TSubcommand& verb : TPublishingVerbs::Commands())
    commands.push_back(std::move(verb));
  commands.push_back(FindSubcommand());
  return commands;
}
