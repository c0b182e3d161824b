/*
 * Handles a command-line verb's files, and reports every failure with console::FileError naming
 * the file. OpenModel checks the path with IsModelFile unless it is "-", and has the observer
 * collect what the reader says. On failure, those messages and the reason make one line; on
 * success, they become separate notices. Write sends bytes to standard output for "-" and
 * otherwise through TWholeFile::WriteAtomically.
 */
#include "app/verbfiles.h"

#include <sys/stat.h>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/consoleoutput.h"
#include "document/modeldocument.h"
#include "io/modelfile.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

bool TVerbFiles::IsModelFile(const QString& path, bool say)
{
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes. Any stat failure, not only a
  // missing path, is said as "File not found."
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    if (say) console::FileError(path, QStringLiteral("File not found."));
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    if (say) console::FileError(path, QStringLiteral("not a regular file"));
    return false;
  }
  return true;
}

std::optional<double> TVerbFiles::OpenModel(TModelDocument& document,
                                            console::TConsoleObserver& observer,
                                            const QString& path)
{
  const QString shown = console::Shown(path, false);
  observer.SetFile(shown);
  document.SetObserver(&observer);
  // Standard input is read without the regular-file check.
  const bool standardInput = path == QLatin1String("-");
  if (!standardInput && !IsModelFile(path, true)) return std::nullopt;
  // A failed open is one message: what the reader said on the way joins its reason.
  observer.Collect(true);
  double version = 0.0;
  try {
    if (standardInput) {
      QFile in;
      if (!in.open(stdin, QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("Cannot read standard input: %1").arg(in.errorString()));
      // Reading is bounded by TModelFile::kMaxModelBytes.
      const QByteArray bytes = TWholeFile::ReadStream(in, shown, TModelFile::kMaxModelBytes);
      version = TModelFile::OpenModelBytes(document, bytes, document.FileName, true);
    } else {
      version = TModelFile::OpenModelFile(document, path, true);
    }
  } catch (const EStreamError& error) {
    // The messages collected so far come first and the error's reason last, joined by spaces into
    // one line.
    QStringList said = observer.TakeCollected();
    said << error.Message();
    observer.Collect(false);
    console::FileError(shown, said.join(QLatin1Char(' ')));
    return std::nullopt;
  }
  // Collection is switched off before the notices are said, and each collected message then
  // becomes its own notice, in order.
  observer.Collect(false);
  for (const QString& notice : observer.TakeCollected())
    console::Notice(shown, notice);
  return version;
}

bool TVerbFiles::Write(const QString& path, const QByteArray& bytes)
{
  if (path == QLatin1String("-")) {
    if (console::WriteOut(bytes) && std::fflush(stdout) == 0) return true;
    // errno is read right after the failing write or flush, before any other call can change it.
    const int reason = errno;
    console::FileError(
        console::Shown(path, true),
        QStringLiteral("Unable to write: %1").arg(QString::fromLocal8Bit(std::strerror(reason))));
    return false;
  }
  try {
    TWholeFile::WriteAtomically(path, bytes);
  } catch (const EStreamError& error) {
    // Failures here are reported under the path as given, not as console::Shown would show it.
    console::FileError(path, error.Message());
    return false;
  }
  return true;
}
