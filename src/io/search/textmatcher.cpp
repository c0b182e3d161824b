#include "io/search/textmatcher.h"

#include <QTextBoundaryFinder>
#include <optional>

TTextMatcher::TTextMatcher(const TFindOptions& options)
    : matchCase_(options.MatchCase), wholeWords_(options.WholeWords)
{
  if (!options.Text.trimmed().isEmpty()) needle_ = Searchable(options.Text);
}

QString TTextMatcher::Searchable(const QString& text)
{
  return text.normalized(QString::NormalizationForm_C);
}

std::vector<TTextSpan> TTextMatcher::FindAll(const QString& searchable, int max) const
{
  std::vector<TTextSpan> spans;
  if (needle_.isEmpty()) return spans;
  // Qt compares without case by simple case folding, letter for letter (the final sigma as
  // the medial one), so the positions found are those of the text itself.
  const Qt::CaseSensitivity sensitivity = matchCase_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
  std::optional<QTextBoundaryFinder> words;
  const auto atWordBoundary = [&](qsizetype position) {
    if (!words) words.emplace(QTextBoundaryFinder::Word, searchable);
    words->setPosition(position);
    return words->isAtBoundary();
  };
  qsizetype from = 0;
  while (static_cast<int>(spans.size()) < max) {
    const qsizetype at = searchable.indexOf(needle_, from, sensitivity);
    if (at < 0) break;
    const qsizetype end = at + needle_.size();
    if (!wholeWords_ || (atWordBoundary(at) && atWordBoundary(end))) {
      spans.push_back({at, needle_.size()});
      from = end;
    } else {
      from = at + 1;
    }
  }
  return spans;
}
