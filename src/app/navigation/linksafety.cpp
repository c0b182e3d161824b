/*
 * Decides whether a link target may go straight to the desktop, and puts the question when it may
 * not. OpensWithoutAsking sorts addresses by their scheme and local paths by what is on disk.
 * IsRunnableKind catches runnable files by suffix or by detected MIME type, even when they lack
 * the executable bit. AskToRun is the question a caller puts when OpensWithoutAsking answers
 * false.
 */
#include "app/navigation/linksafety.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QUrl>

#include "app/dialogs/dialogservice.h"
#include "io/linkpaths.h"

namespace {

// Kinds of file that hold programs or commands, whatever their permissions say.
bool IsRunnableKind(const QFileInfo& info)
{
  // Compared with the lower-cased suffix, so "Setup.EXE" matches "exe". QFileInfo::suffix is the
  // part after the last dot, so "notes.txt.sh" matches as well.
  static const QSet<QString> extensions = {
      QStringLiteral("sh"),  QStringLiteral("bash"),    QStringLiteral("zsh"),
      QStringLiteral("csh"), QStringLiteral("ksh"),     QStringLiteral("fish"),
      QStringLiteral("py"),  QStringLiteral("pyw"),     QStringLiteral("pl"),
      QStringLiteral("rb"),  QStringLiteral("php"),     QStringLiteral("js"),
      QStringLiteral("jse"), QStringLiteral("vbs"),     QStringLiteral("vbe"),
      QStringLiteral("wsf"), QStringLiteral("ps1"),     QStringLiteral("bat"),
      QStringLiteral("cmd"), QStringLiteral("com"),     QStringLiteral("exe"),
      QStringLiteral("msi"), QStringLiteral("scr"),     QStringLiteral("pif"),
      QStringLiteral("jar"), QStringLiteral("desktop"), QStringLiteral("appimage"),
      QStringLiteral("run"), QStringLiteral("bin"),     QStringLiteral("deb"),
      QStringLiteral("rpm"), QStringLiteral("command"), QStringLiteral("hta"),
      QStringLiteral("lnk"), QStringLiteral("reg"),     QStringLiteral("so"),
      QStringLiteral("elf"), QStringLiteral("out"),     QStringLiteral("flatpakref"),
      QStringLiteral("snap")};
  if (extensions.contains(info.suffix().toLower())) return true;
  static const char* const kinds[] = {"application/x-executable",
                                      "application/x-sharedlib",
                                      "application/x-pie-executable",
                                      "application/x-shellscript",
                                      "application/x-desktop",
                                      "application/x-ms-dos-executable",
                                      "application/x-msdownload",
                                      "application/x-perl",
                                      "application/x-ruby",
                                      "application/x-php",
                                      "application/x-java-archive",
                                      "application/javascript",
                                      "text/x-python",
                                      "text/x-python3",
                                      "application/x-executable-script"};
  // The MIME database may look at the file's content as well as its name, so a script under a
  // harmless suffix can still be caught. inherits is true for a listed type itself and for any
  // type derived from it.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
  for (const char* kind : kinds)
    if (type.inherits(QString::fromLatin1(kind))) return true;
  return false;
}

}  // namespace

bool TLinkSafety::OpensWithoutAsking(const QString& target)
{
  // An empty target never opens silently; the caller goes on to ask.
  if (target.isEmpty()) return false;
  if (TLinkPaths::IsAddress(target)) {
    // Any scheme other than these three, file or ftp for example, returns false and so gets the
    // question.
    const QString scheme = QUrl(target).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
  }
  // Targets reaching here are expected to be absolute, so no base folder is given.
  const QString path = TLinkPaths::Resolve(target, QString());
  const QFileInfo info(path);
  // A folder opens in the file manager; a file that is not there opens nothing.
  if (info.isDir() || !info.exists()) return true;
  // Either sign alone is enough to ask: the executable permission, or a runnable kind.
  return !info.isExecutable() && !IsRunnableKind(info);
}

bool TLinkSafety::AskToRun(IDialogService& dialogs, const QString& target)
{
  dialogs.Beep(TBeep::Question);
  // The buttons default to No, and only an explicit Yes returns true. The full target is shown, so
  // the user sees exactly what would start.
  const TAnswer answer = dialogs.Ask(
      TBoxKind::Warning, QStringLiteral("Mindorra"),
      QStringLiteral("Run %1?\r\rThis link starts a program or opens something Mindorra "
                     "cannot check. Run it only if you trust the model it comes from.")
          .arg(target),
      TButtons::YesNoDefaultNo);
  return answer == TAnswer::Yes;
}
