/*
 * Keeps the user's typed links in a small key-value file. Load reads the file and sanitises it.
 * Add cleans a new link, merges it with what Load returns and rewrites the whole file. Both pass
 * every link through Clean, so what Add writes already meets the rules Load applies on reading.
 */
#include "app/navigation/typedlinks.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include "app/settings/settingsstore.h"
#include "io/keyvaluetext.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

namespace {

const QString kSection = QStringLiteral("Added Hyperlinks");

}  // namespace

QString TTypedLinks::DefaultPath()
{
  return QFileInfo(TSettingsStore::FilePath(TSettingRoot::Program)).absolutePath() +
         QStringLiteral("/Hyperlinks.ini");
}

QString TTypedLinks::Clean(const QString& link)
{
  QString clean = link;
  // Control characters such as tabs and line breaks become spaces, so a link cannot break the
  // one-line key=value form; "\tpage\n" ends as "page" after trimming.
  for (QChar& c : clean)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  return clean.trimmed().left(kMaxLength);
}

QStringList TTypedLinks::Load() const
{
  QByteArray bytes;
  try {
    if (!QFileInfo(path_).isFile()) return {};
    bytes = TWholeFile::ReadAll(path_, kMaxFileBytes);
  } catch (const EStreamError&) {
    // The links are a convenience: a file that cannot be read offers none.
    return {};
  }
  const QString decoded = QStringDecoder(QStringDecoder::Utf8)(bytes);
  const TKeyValueText text(decoded);
  // A count outside the bounds is held to them: "Count=-3" reads none, and "Count=5000" reads at
  // most kMaxLinks.
  const qint64 count =
      std::clamp<qint64>(text.Integer(kSection, u"Count").value_or(0), 0, kMaxLinks);
  QStringList links;
  for (qint64 i = 1; i <= count; ++i) {
    const std::optional<QString> link = text.Value(kSection, QStringLiteral("Link%1").arg(i));
    if (!link) break;
    const QString clean = Clean(*link);
    // A link that cleans to nothing is skipped, yet the entries after it are still read.
    if (!clean.isEmpty()) links << clean;
  }
  return links;
}

bool TTypedLinks::Add(const QString& link) const
{
  const QString clean = Clean(link);
  if (clean.isEmpty()) return false;
  QStringList links = Load();
  for (const QString& known : links)
    if (known.compare(clean, Qt::CaseInsensitive) == 0) return false;
  links << clean;
  // The new link goes last, so the oldest links at the front are the ones dropped.
  while (links.size() > kMaxLinks)
    links.removeFirst();
  // The whole file is rewritten, renumbered from Link1, so the count and the keys always agree.
  QString out = QStringLiteral("[") + kSection + QStringLiteral("]\n");
  out += QStringLiteral("Count=%1\n").arg(links.size());
  for (qsizetype i = 0; i < links.size(); ++i)
    out += QStringLiteral("Link%1=%2\n").arg(i + 1).arg(links[i]);
  QDir().mkpath(QFileInfo(path_).absolutePath());
  TWholeFile::WriteAtomically(path_, out.toUtf8());
  return true;
}
