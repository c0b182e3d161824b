/*
 * Reads the shipped collection and the user's pool as UTF-8 lines of the form thought "=" author,
 * and hands the thoughts out one at a time. Load prefers the pool file. Refill rebuilds the pool
 * from the collection, leaving long thoughts out. Take refills when the pool is empty, removes one
 * line and rewrites the pool straight away, keeping any write error in saveProblem_.
 */
#include "app/ideas/quotes.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <utility>

#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

TQuotes::TQuotes(QString collectionPath, QString poolPath)
    : collectionPath_(std::move(collectionPath)), poolPath_(std::move(poolPath))
{
}

QString TQuotes::ThoughtOf(const QString& line)
{
  // The split is at the first "=". So "a=b=c" gives the thought "a" and the author "b=c", and a
  // line that starts with "=" gives an empty thought.
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  return equals < 0 ? QString() : line.left(equals);
}

QString TQuotes::AuthorOf(const QString& line)
{
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  return equals < 0 ? QString() : line.mid(equals + 1);
}

int TQuotes::Length(const QString& thought)
{
  // Code points are counted, not UTF-16 units, so a character outside the Basic Multilingual Plane
  // counts as one, not two.
  return static_cast<int>(thought.toUcs4().size());
}

QStringList TQuotes::ReadLines(const QString& path)
{
  // A missing file or a failed read gives no lines rather than an error.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QByteArray bytes;
  try {
    bytes = TWholeFile::ReadAll(path, kMaxFileBytes);
  } catch (const EStreamError&) {
    return {};
  }
  // The UTF-8 byte order mark is dropped so that the first thought does not begin with U+FEFF.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  QStringList lines;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // A blank line is the end of a file or a slip of the hand, never a thought.
    if (line.trimmed().isEmpty()) continue;
    lines.append(line);
    // Reading stops at kMaxLines kept lines; blank lines do not count towards it.
    if (lines.size() >= kMaxLines) break;
  }
  return lines;
}

void TQuotes::Load()
{
  // An existing but empty pool file loads as no lines, and the next Take then refills it.
  if (QFileInfo(poolPath_).isFile())
    lines_ = ReadLines(poolPath_);
  else
    Refill();
}

void TQuotes::Refill()
{
  lines_.clear();
  for (const QString& line : ReadLines(collectionPath_))
    if (Length(ThoughtOf(line)) <= kMaxThoughtLength) lines_.append(line);
}

TQuotes::TThought TQuotes::Take(const TPicker& pick)
{
  if (lines_.isEmpty()) Refill();
  if (lines_.isEmpty()) return {QString(kNoQuotes), QString(), false};
  const int count = static_cast<int>(lines_.size());
  int index = pick(count);
  if (index < 0 || index >= count) index = 0;
  // The author is that of the line picked: two lines with the same thought keep their own.
  const QString line = lines_.takeAt(index);
  // The pool is saved before returning, so the thought just taken is gone from the file even if
  // the program ends now.
  SavePool();
  return {ThoughtOf(line), AuthorOf(line), true};
}

void TQuotes::SavePool()
{
  QByteArray bytes;
  // Every line ends in "\n", so the pool reads back line for line. An empty pool writes an empty
  // file.
  for (const QString& line : std::as_const(lines_))
    bytes += line.toUtf8() + '\n';
  try {
    TWholeFile::WriteAtomically(poolPath_, bytes);
    saveProblem_.clear();
  } catch (const EStreamError& error) {
    saveProblem_ = error.Message();
  }
}
