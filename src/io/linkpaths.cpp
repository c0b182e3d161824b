/*
 * Classifies link strings as relative file links, model links or scheme addresses, and converts
 * between a link's text and a local path. Resolve turns a stored link into a clean absolute path
 * against a base folder, and Stored turns a path back into a link relative to that base when the
 * file lies inside its tree. Moved chains the two to rewrite a relative link when a model changes
 * folder. SameFile compares canonical paths.
 */
#include "io/linkpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "document/modeldocument.h"
#include "model/layers/gateway.h"

namespace {

bool IsRelativeFileLink(const QString& link)
{
  if (link.isEmpty() || TLinkPaths::IsAddress(link) || TGateway::ParseSpecialLink(link))
    return false;
  // Backslashes become slashes first, so Windows-written links such as "C:\x" or "\\server\x" meet
  // the same checks as other paths.
  const QString path = QString(link).replace(QLatin1Char('\\'), QLatin1Char('/'));
  return !path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('~')) &&
         !path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) &&
         !QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(path).hasMatch();
}

}  // namespace

bool TLinkPaths::IsRelative(const QString& link)
{
  return IsRelativeFileLink(link);
}

bool TLinkPaths::IsModelLink(const QString& link)
{
  return link.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive);
}

bool TLinkPaths::IsAddress(const QString& link)
{
  // A scheme is a letter and then letters, digits, "+", "-" or "."; one letter is a drive.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(link).hasMatch() &&
         !link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

QString TLinkPaths::BaseFolder(const TModelDocument& document, const QString& fallback)
{
  if (document.Named) return QFileInfo(document.FileName).absolutePath();
  return fallback;
}

QString TLinkPaths::Resolve(const QString& link, const QString& baseFolder)
{
  if (link.isEmpty() || IsAddress(link)) return QString();
  if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
    return QDir::cleanPath(QUrl(link).toLocalFile());
  // Links written on Windows separate folders with backslashes.
  QString path = QString(link).replace(QLatin1Char('\\'), QLatin1Char('/'));
  // "~" alone or "~/..." becomes the home folder plus the rest, e.g. "~/a.mdl" gives home +
  // "/a.mdl".
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
    path = QDir::homePath() + path.mid(1);
  if (QFileInfo(path).isAbsolute()) return QDir::cleanPath(path);
  // With no base given, the link resolves against the process's current folder.
  const QString base = baseFolder.isEmpty() ? QDir::currentPath() : baseFolder;
  return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

QString TLinkPaths::Stored(const QString& path, const QString& baseFolder)
{
  if (path.isEmpty() || baseFolder.isEmpty() || IsAddress(path)) return path;
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString relative = QDir(QDir::cleanPath(baseFolder)).relativeFilePath(absolute);
  // With base /m, the path /other/a.mdl gives "../other/a.mdl": it lies outside the tree, so the
  // absolute path is kept.
  if (relative.isEmpty() || relative == QLatin1String("..") ||
      relative.startsWith(QLatin1String("../")) || QFileInfo(relative).isAbsolute())
    return absolute;
  return relative;
}

QString TLinkPaths::Moved(const QString& link, const QString& oldBase, const QString& newBase)
{
  if (!IsRelativeFileLink(link) || oldBase.isEmpty()) return link;
  // An unchanged folder needs no rewrite, and resolving against it would only risk altering the
  // link's text.
  if (QDir::cleanPath(oldBase) == QDir::cleanPath(newBase)) return link;
  return Stored(Resolve(link, oldBase), newBase);
}

bool TLinkPaths::SameFile(const QString& a, const QString& b)
{
  if (a.isEmpty() || b.isEmpty()) return false;
  const auto identity = [](const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so such paths are compared as
    // cleaned absolute paths.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
  };
  return identity(a) == identity(b);
}
