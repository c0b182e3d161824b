/*
 * The command-line form of the window's search. Find builds a TWebSearchRequest from two operands
 * and some flags, runs TWebSearch::Run on the calling thread with a sink that prints each match as
 * soon as it is found, and turns the result into an exit status. FindSubcommand pairs Find with
 * its help text.
 */
#include "app/find/findverb.h"

#include "app/consoleoutput.h"
#include "app/verbfiles.h"
#include "io/search/websearch.h"

namespace {

// Prints each match as it is found, and names the models that could not be read.
class TPrintingSink : public IFindSink {
 public:
  void Found(const TFindMatch& match) override
  {
    // The format is the shown path, a colon, the number, a colon and a space, then the text, for
    // example "plans/a:12: Budget" followed by " (notes)" when the match is in the notes.
    QString line =
        QStringLiteral("%1:%2: %3").arg(match.ModelShown).arg(match.Number).arg(match.ObjectText);
    if (match.InNotes) line += QStringLiteral(" (notes)");
    console::Print(stdout, line);
  }
  void Unreadable(const QString& shown, const QString& message, bool first) override
  {
    // Only the failure of MODEL itself changes the exit status; other unreadable models are
    // reported and skipped.
    if (first) rootFailed = true;
    console::FileError(shown, message);
  }
  bool rootFailed = false;
};

int Find(const TVerbArguments& args)
{
  const QStringList& operands = args.Operands();
  // Exactly two operands are needed: the model, then the text.
  if (operands.size() != 2)
    return console::Usage(QStringLiteral("find needs a model file and the text to find"));
  const QString root = operands[0];
  // Standard input has no folder for links to start from, so it is refused.
  if (root == QLatin1String("-"))
    return console::Usage(
        QStringLiteral("find follows links from the model's own folder: give the model as a "
                       "file"));
  TWebSearchRequest request;
  request.Options.Text = operands[1];
  request.Options.MatchCase = args.Has(QStringLiteral("--case"));
  request.Options.WholeWords = args.Has(QStringLiteral("--words"));
  // Notes are searched and links followed unless the flags turn them off.
  request.Options.InNotes = !args.Has(QStringLiteral("--no-notes"));
  request.FollowLinks = !args.Has(QStringLiteral("--no-links"));
  // Blankness is judged by TTextMatcher with the options in force, not by trimming here.
  if (TTextMatcher(request.Options).IsEmpty())
    return console::Usage(QStringLiteral("find needs a text that is not blank"));
  // The root is shown as it was given and has no texts, so it is read from its file.
  request.Roots.push_back({root, root, std::nullopt});
  TPrintingSink sink;
  const TWebSearchSummary summary = TWebSearch::Run(request, sink);
  // An unreadable root gives 2 and is checked first, so no notice about the model limit follows
  // it.
  if (sink.rootFailed) return 2;
  // When the search stops at the model limit, a notice says so; the matches already printed stand.
  if (summary.ModelsCut)
    console::Notice(root, QStringLiteral("stopped after %1 models; more are linked")
                              .arg(TWebSearchRequest::kMaxModels));
  // A search that found nothing exits with 1.
  return summary.Matches > 0 ? 0 : 1;
}

}  // namespace

TCommandLine::TSubcommand FindSubcommand()
{
  TVerbHelp help;
  help.Name = QStringLiteral("find");
  help.Synopses = {QStringLiteral("[OPTIONS] MODEL TEXT")};
  help.Summary = QStringLiteral(
      "print the objects of a model, and of every model its gateways reach, whose text or "
      "notes hold TEXT");
  help.Description =
      QStringLiteral(
          "Looks for TEXT in the text and notes of every object of MODEL and, unless --no-links "
          "is given, of every model its gateways lead to (a relative link from the linking "
          "model's folder), each model once, at most %1 models. Letters of every script are "
          "compared without their case unless --case is given.\n\n"
          "Prints one line for each object whose text or notes hold TEXT, as grep does: the "
          "model's path as reached from MODEL, a colon, the object's number, a colon, a space and "
          "the object's text on one line, with \" (notes)\" after a match found in the notes. "
          "Models that cannot be read are named on standard error and skipped.")
          .arg(TWebSearchRequest::kMaxModels);
  // None of the options takes a value; the empty second field says so.
  help.Options = {
      {QStringLiteral("--case"), QString(), QStringLiteral("letters must match in case too")},
      {QStringLiteral("--words"), QString(),
       QStringLiteral("TEXT must stand as whole words, not inside longer ones")},
      {QStringLiteral("--no-notes"), QString(), QStringLiteral("leave the notes out")},
      {QStringLiteral("--no-links"), QString(),
       QStringLiteral("search MODEL only, not the models its gateways reach")}};
  help.ExitStatusText = QStringLiteral(
      "0 when something matched; 1 when nothing did; 2 when MODEL could not be read or the "
      "arguments are wrong.");
  // Find is the handler run for the verb.
  return {help, Find};
}
