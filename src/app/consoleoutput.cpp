/*
 * Writes the command-line verbs' output through the C streams, turning text into the local 8-bit
 * encoding. Two file-wide settings, the quiet flag and the current verb, are set while a verb
 * starts and then shape every later Notice and Usage message. TConsoleObserver turns a document's
 * error reports into notices, or keeps them while collecting.
 */
#include "app/consoleoutput.h"

#include <QFileInfo>

namespace console {

namespace {

bool quiet = false;
QString verb;

}  // namespace

void Print(FILE* stream, const QString& text)
{
  // Each call writes one whole line, with the newline added before the conversion.
  const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void PrintError(const QString& message)
{
  Print(stderr, QStringLiteral("mindorra: ") + message);
}

void FileError(const QString& file, const QString& message)
{
  // Messages of the file code name their file in quotes, by its name or its whole path.
  const QString name = QFileInfo(file).fileName();
  // A file "/tmp/a.mdl" with a message that quotes "a.mdl" prints the message as it is; otherwise
  // it becomes "/tmp/a.mdl: message". An empty file name never counts as named.
  const bool named =
      !name.isEmpty() && (message.contains(QLatin1Char('"') + name + QLatin1Char('"')) ||
                          message.contains(QLatin1Char('"') + file + QLatin1Char('"')));
  PrintError(named || file.isEmpty() ? message : file + QStringLiteral(": ") + message);
}

void Notice(const QString& file, const QString& message)
{
  if (!quiet) FileError(file, message);
}

void SetQuiet(bool value)
{
  quiet = value;
}

bool Quiet()
{
  return quiet;
}

void SetVerb(const QString& name)
{
  verb = name;
}

int Usage(const QString& message)
{
  // With the verb "export" the message starts with "export: " and ends with "(try 'mindorra export
  // --help')".
  const QString help = verb.isEmpty() ? QStringLiteral("mindorra --help")
                                      : QStringLiteral("mindorra %1 --help").arg(verb);
  PrintError((verb.isEmpty() ? QString() : verb + QStringLiteral(": ")) + message +
             QStringLiteral(" (try '%1')").arg(help));
  return 2;
}

bool WriteOut(const QByteArray& bytes)
{
  // A short write returns false, so the caller can report output that could not be written.
  return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
         static_cast<size_t>(bytes.size());
}

QString Shown(const QString& path, bool output)
{
  if (path == QLatin1String("-"))
    return output ? QStringLiteral("standard output") : QStringLiteral("standard input");
  return path;
}

QStringList TConsoleObserver::TakeCollected()
{
  QStringList taken;
  // Swapping leaves the list empty for the next collection.
  taken.swap(collected_);
  return taken;
}

void TConsoleObserver::ReportError(const QString& message)
{
  // Empty messages are dropped, whether collecting or not.
  if (message.isEmpty()) return;
  if (collecting_)
    collected_ << message;
  else
    Notice(file_, message);
}

}  // namespace console
