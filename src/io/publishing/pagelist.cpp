/*
 * Parses, normalises and describes page selections. Parse and Range store each range with its ends
 * in ascending order. Within turns the stored ranges into the sorted pages that exist in a model
 * of a given count. Check uses Within to decide between an error and a notice, and Text and
 * Numbers word the ranges for those messages and for the user.
 */
#include "io/publishing/pagelist.h"

#include <QStringList>
#include <algorithm>

namespace {

// A page number as typed: digits only, kept below any count that could overflow.
std::optional<int> Number(QStringView text)
{
  // Nine digits at most keeps every accepted value below the int limit: 999999999 < 2147483647. An
  // empty piece of a list fails here, so "1,,3", a trailing comma or empty text rejects the whole
  // list.
  if (text.isEmpty() || text.size() > 9) return std::nullopt;
  // QChar::isDigit also accepts non-ASCII digits, which toInt would not read, so those are refused
  // too.
  for (const QChar c : text)
    if (!c.isDigit() || c.unicode() > 0x7F) return std::nullopt;
  return text.toInt();
}

}  // namespace

TPageList TPageList::Range(int first, int last)
{
  TPageList list;
  list.ranges_.emplace_back(std::min(first, last), std::max(first, last));
  return list;
}

std::optional<TPageList> TPageList::Parse(QStringView text)
{
  TPageList list;
  // Only the ends of each item are trimmed, so "3 - 5" fails because "3 " holds a space. "-3",
  // "3-" and "1-2-3" fail because one side is empty or holds a second dash.
  for (const QStringView part : text.split(QLatin1Char(','))) {
    const QStringView item = part.trimmed();
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    const std::optional<int> first = Number(dash < 0 ? item : item.first(dash));
    const std::optional<int> last = dash < 0 ? first : Number(item.sliced(dash + 1));
    // Zero is refused here, so every stored range starts at 1 or more; "5-3" is kept as 3 to 5.
    if (!first || !last || *first < 1 || *last < 1) return std::nullopt;
    list.ranges_.emplace_back(std::min(*first, *last), std::max(*first, *last));
  }
  if (list.ranges_.empty()) return std::nullopt;
  return list;
}

std::vector<int> TPageList::Within(int count) const
{
  // One flag per page, index 0 unused. Ranges {3-5, 4-8} with count 6 give 3, 4, 5, 6, each page
  // listed once even where ranges overlap. A count of 0 or less yields an empty list.
  std::vector<bool> chosen(static_cast<std::size_t>(std::max(0, count)) + 1, false);
  for (const auto& [first, last] : ranges_)
    for (int page = std::max(1, first); page <= std::min(last, count); ++page)
      chosen[static_cast<std::size_t>(page)] = true;
  std::vector<int> pages;
  for (int page = 1; page <= count; ++page)
    if (chosen[static_cast<std::size_t>(page)]) pages.push_back(page);
  return pages;
}

TPageList::TCheck TPageList::Check(int count) const
{
  bool outside = false;
  for (const auto& [first, last] : ranges_)
    outside = outside || first < 1 || last > count;
  if (!outside) return {};
  // "9" with count 4 has no page inside, giving "Page 9 lies outside the model's 4 pages." "2-9"
  // keeps 2 to 4 and only gives the notice.
  if (Within(count).empty()) {
    const bool one = ranges_.size() == 1 && ranges_.front().first == ranges_.front().second;
    QString what = Text();
    // Text always starts with "page", so the first character exists.
    what[0] = what[0].toUpper();
    return {QStringLiteral("%1 %2 outside the model's %3 pages.")
                .arg(what, one ? QStringLiteral("lies") : QStringLiteral("lie"))
                .arg(count),
            {}};
  }
  return {{},
          QStringLiteral("The model has %1 pages; pages outside them are left out.").arg(count)};
}

bool TPageList::Contains(int page) const
{
  for (const auto& [first, last] : ranges_)
    if (page >= first && page <= last) return true;
  return false;
}

QString TPageList::Numbers() const
{
  QStringList parts;
  for (const auto& [first, last] : ranges_)
    parts << (first == last ? QString::number(first)
                            : QStringLiteral("%1 to %2").arg(first).arg(last));
  return parts.join(QStringLiteral(", "));
}

QString TPageList::Text() const
{
  const bool one = ranges_.size() == 1 && ranges_.front().first == ranges_.front().second;
  return (one ? QStringLiteral("page ") : QStringLiteral("pages ")) + Numbers();
}
