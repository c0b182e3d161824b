// Finding a piece of text as a reader means it: letters compared without their case unless
// asked (Cyrillic, Greek and accented Latin fold as their scripts fold, final sigma
// included), composed and decomposed accents alike, and whole words bounded where Unicode
// bounds words rather than at ASCII spaces.
#pragma once

#include <QString>
#include <vector>

struct TFindOptions {
  QString Text;
  bool MatchCase = false;
  bool WholeWords = false;
  bool InNotes = true;
};

// A stretch of a searched text, in UTF-16 units.
struct TTextSpan {
  qsizetype Start = 0;
  qsizetype Length = 0;
  friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

class TTextMatcher {
 public:
  explicit TTextMatcher(const TFindOptions& options);

  // Nothing to look for (an empty or blank text).
  bool IsEmpty() const { return needle_.isEmpty(); }
  // The form texts are searched in, to which the spans refer: composed (NFC), so that an
  // accent typed one way finds it stored the other.
  static QString Searchable(const QString& text);
  // Every match in a searchable text, in order and not overlapping; at most max of them.
  std::vector<TTextSpan> FindAll(const QString& searchable, int max = 1000) const;
  bool Matches(const QString& searchable) const { return !FindAll(searchable, 1).empty(); }

 private:
  QString needle_;  // searchable
  bool matchCase_;
  bool wholeWords_;
};
