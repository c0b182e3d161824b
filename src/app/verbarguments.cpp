/*
 * Reads a verb's command line and writes its help. Parse walks the arguments once and sorts them
 * into operands_ and given_. Options are checked against the verb's list, and every occurrence is
 * kept in order in given_, so Has, Value and Last can read it with later occurrences winning.
 * HelpText builds the --help text from the verb's options plus CommonOptions, and relies on Wrap
 * to keep its lines within width.
 */
#include "app/verbarguments.h"

#include <QTextStream>
#include <algorithm>

namespace {

// This is a linear search by exact name; the first match wins.
const TVerbOption* Find(const std::vector<TVerbOption>& options, const QString& name)
{
  for (const TVerbOption& option : options)
    if (option.Name == name) return &option;
  return nullptr;
}

}  // namespace

std::vector<TVerbOption> TVerbArguments::CommonOptions()
{
  // Both have an empty Value, so both are switches. HelpText lists them after the verb's own
  // options.
  return {{QStringLiteral("--quiet"), QString(),
           QStringLiteral("leave out notices (what was bounded or left out); errors are still "
                          "written")},
          {QStringLiteral("--help"), QString(), QStringLiteral("show this help and exit")}};
}

std::optional<TVerbArguments> TVerbArguments::Parse(const std::vector<TVerbOption>& options,
                                                    const QStringList& args, QString& error)
{
  TVerbArguments parsed;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    // After "--", every remaining argument is an operand, even one that starts with '-'.
    if (arg == QLatin1String("--")) {
      parsed.operands_ << args.mid(i + 1);
      break;
    }
    // "-" alone and anything not starting with '-' are operands, so options and operands can come
    // in any order.
    if (arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
      parsed.operands_ << arg;
      continue;
    }
    const qsizetype equals = arg.indexOf(QLatin1Char('='));
    // Only "-h" is accepted in short form; the name is the text before the first '='. For example,
    // "--width=80" gives the name "--width".
    const QString name = arg == QLatin1String("-h") ? QStringLiteral("--help")
                         : equals < 0               ? arg
                                                    : arg.left(equals);
    const TVerbOption* option = Find(options, name);
    if (!option) {
      error = QStringLiteral("unknown option '%1'").arg(name);
      return std::nullopt;
    }
    // A switch given as "--quiet=x" is an error rather than being ignored.
    if (option->Value.isEmpty()) {
      if (equals >= 0) {
        error = QStringLiteral("%1 takes no value").arg(name);
        return std::nullopt;
      }
      parsed.given_.emplace_back(name, QString());
      continue;
    }
    // The value is the text after '=' (which may be empty) or the next argument, whatever it is.
    // For example, "--out -" takes "-" as the value.
    if (equals >= 0) {
      parsed.given_.emplace_back(name, arg.mid(equals + 1));
    } else if (i + 1 < args.size()) {
      parsed.given_.emplace_back(name, args[++i]);
    } else {
      // For an option whose Value is "N", the message reads "--width needs a value (--width N)".
      error = QStringLiteral("%1 needs a value (%1 %2)").arg(name, option->Value);
      return std::nullopt;
    }
  }
  // Repeated options are all kept; the readers below decide which one counts.
  return parsed;
}

bool TVerbArguments::Has(const QString& name) const
{
  return std::any_of(given_.begin(), given_.end(),
                     [&name](const auto& given) { return given.first == name; });
}

QString TVerbArguments::Value(const QString& name, const QString& fallback) const
{
  // The search runs from the end so that the last occurrence wins. A switch that was given yields
  // an empty value, not the fallback.
  for (auto it = given_.rbegin(); it != given_.rend(); ++it)
    if (it->first == name) return it->second;
  return fallback;
}

QString TVerbArguments::Last(const QStringList& names) const
{
  // This gives the name that came last, not its value.
  for (auto it = given_.rbegin(); it != given_.rend(); ++it)
    if (names.contains(it->first)) return it->first;
  return {};
}

QString TVerbArguments::Wrap(const QString& text, int width, int indent, const QString& start)
{
  QString out;
  // A given start replaces the indent on the first line and is not measured against width until
  // the first word is added.
  QString line = start.isEmpty() ? QString(indent, QLatin1Char(' ')) : start;
  bool empty = true;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // A line breaks only once it already holds a word, so a word longer than width stays whole on
    // its own line. For example, with width 10 and indent 2, "aaaa bbbb" gives "  aaaa" and "
    // bbbb", since 6 + 1 + 4 = 11 exceeds 10.
    if (!empty && line.size() + 1 + word.size() > width) {
      out += line + QLatin1Char('\n');
      line = QString(indent, QLatin1Char(' '));
      empty = true;
    }
    if (!empty) line += QLatin1Char(' ');
    line += word;
    empty = false;
  }
  // The output always ends with a newline; empty text gives a single line holding only the indent
  // or the start.
  return out + line + QLatin1Char('\n');
}

QString TVerbArguments::HelpText(const TVerbHelp& help, int width)
{
  QString text;
  QTextStream out(&text);
  // Later synopses are indented by seven spaces, the length of "Usage: ", so they line up under
  // the first.
  for (qsizetype i = 0; i < help.Synopses.size(); ++i)
    out << (i == 0 ? "Usage: " : "       ") << "mindorra " << help.Name << ' ' << help.Synopses[i]
        << '\n';
  out << '\n';
  // Paragraphs are split at blank lines, wrapped flush left and separated by an empty line.
  for (const QString& paragraph : help.Description.split(QStringLiteral("\n\n")))
    out << Wrap(paragraph, width, 0) << '\n';
  std::vector<TVerbOption> options = help.Options;
  for (const TVerbOption& common : CommonOptions())
    options.push_back(common);
  out << "Options:\n";
  constexpr int kColumn = 24;
  for (const TVerbOption& option : options) {
    const QString head = QStringLiteral("  ") + option.Name +
                         (option.Value.isEmpty() ? QString() : QLatin1Char(' ') + option.Value);
    // A head of up to 22 characters is padded to column 24 and the meaning follows on the same
    // line; "  --width N" (11 characters) fits this way. A longer head takes a line of its own,
    // and the meaning starts on the next line at column 24.
    if (head.size() + 2 <= kColumn) {
      out << Wrap(option.Meaning, width, kColumn, head.leftJustified(kColumn));
    } else {
      out << head << '\n' << Wrap(option.Meaning, width, kColumn);
    }
  }
  // ExitStatusText replaces the whole sentence; otherwise ExitStatus, when given, is put in
  // parentheses right after "the work failed".
  const QString status =
      !help.ExitStatusText.isEmpty()
          ? help.ExitStatusText
          : QStringLiteral("0 when all went well; 1 when the work failed") +
                (help.ExitStatus.isEmpty()
                     ? QString()
                     : QStringLiteral(" (") + help.ExitStatus + QLatin1Char(')')) +
                QStringLiteral("; 2 when the arguments are wrong.");
  out << "\nExit status:\n" << Wrap(status, width, 2);
  return text;
}
