// The arguments of a command-line verb, read the way Linux tools read theirs: "--opt value"
// and "--opt=value", "--" ends the options, "-" alone is an operand (standard input or
// output); and the verb's --help, made from the same list of options.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// One option of a verb as --help lists it.
struct TVerbOption {
  QString Name;     // "--width"
  QString Value;    // what follows it ("N"); empty for a switch
  QString Meaning;  // one sentence
};

// What --help says of a verb, besides its options.
struct TVerbHelp {
  QString Name;
  QStringList Synopses;  // what follows "mindorra NAME", one form each
  QString Summary;       // one line for "mindorra --help"
  QString Description;   // paragraphs, separated by empty lines
  std::vector<TVerbOption> Options;
  QString ExitStatus;  // what "the work failed" means for this verb
  // The whole exit status sentence, for a verb whose statuses mean other things (grep's).
  QString ExitStatusText;
};

class TVerbArguments {
 public:
  // The options every verb takes: --quiet and --help.
  static std::vector<TVerbOption> CommonOptions();

  // Reads args against the options; a message naming the mistake when they make no sense.
  static std::optional<TVerbArguments> Parse(const std::vector<TVerbOption>& options,
                                             const QStringList& args, QString& error);

  bool Has(const QString& name) const;
  // The value given last, or the fallback.
  QString Value(const QString& name, const QString& fallback = QString()) const;
  // Of the names given, the one given last (for pairs such as --header and --no-header); empty
  // when none was.
  QString Last(const QStringList& names) const;
  const QStringList& Operands() const { return operands_; }

  // The verb's help: synopsis, description, every option with its meaning, exit statuses.
  // Lines stay within width characters.
  static QString HelpText(const TVerbHelp& help, int width = 79);
  // Text broken into lines of at most width characters, each started by indent spaces; the
  // first by start instead, when given.
  static QString Wrap(const QString& text, int width, int indent, const QString& start = {});

 private:
  std::vector<std::pair<QString, QString>> given_;  // name, value, in the order given
  QStringList operands_;
};
