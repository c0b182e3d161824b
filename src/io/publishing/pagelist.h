// Pages of a model chosen by number, as a report or a printout takes them: one page, a range
// (given backwards it is the same range) or a list of both, "1,3-5". Page p of a model lies
// in column (p - 1) mod PagesAcross and row (p - 1) div PagesAcross.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

class TPageList {
 public:
  TPageList() = default;
  // first to last, exchanged when given backwards.
  static TPageList Range(int first, int last);
  // Numbers from 1 and ranges "A-B" separated by commas; none for anything else.
  static std::optional<TPageList> Parse(QStringView text);

  bool Empty() const { return ranges_.empty(); }
  // The listed pages that a model of count pages has, ascending, each once.
  std::vector<int> Within(int count) const;
  // What to tell the user about the pages a model of count pages lacks: Error when it has
  // none of them, Notice when some are left out; both empty when it has them all.
  struct TCheck {
    QString Error;
    QString Notice;
  };
  TCheck Check(int count) const;
  bool Contains(int page) const;
  // "page 3", "pages 3 to 5", "pages 1, 3 to 5".
  QString Text() const;
  // The same without the word: "3", "3 to 5", "1, 3 to 5".
  QString Numbers() const;

  friend bool operator==(const TPageList&, const TPageList&) = default;

 private:
  std::vector<std::pair<int, int>> ranges_;  // first <= last
};
