// Matching text as a reader means it, in any script.
#include "io/search/textmatcher.h"

#include <gtest/gtest.h>

namespace {

std::vector<TTextSpan> Find(const QString& needle, const QString& text, bool matchCase = false,
                            bool wholeWords = false)
{
  return TTextMatcher({needle, matchCase, wholeWords, true})
      .FindAll(TTextMatcher::Searchable(text));
}

bool Found(const QString& needle, const QString& text, bool matchCase = false,
           bool wholeWords = false)
{
  return !Find(needle, text, matchCase, wholeWords).empty();
}

}  // namespace

TEST(TextMatcher, CaseFoldsCyrillicGreekAndAccentedLatinUnlessTheCaseMustMatch)
{
  EXPECT_TRUE(Found(QStringLiteral("ПРИВЕТ"), QStringLiteral("скажи привет миру")));
  EXPECT_TRUE(Found(QStringLiteral("ёлка"), QStringLiteral("Новогодняя ЁЛКА")));
  EXPECT_TRUE(Found(QStringLiteral("ÉCOLE"), QStringLiteral("une école")));
  EXPECT_TRUE(Found(QStringLiteral("straße"), QStringLiteral("STRAẞE")));
  // The final sigma folds as the medial one.
  EXPECT_TRUE(Found(QStringLiteral("ΛΟΓΟΣ"), QStringLiteral("ο λογος")));
  // Accents are letters of their own: no accent does not find one.
  EXPECT_FALSE(Found(QStringLiteral("ecole"), QStringLiteral("une école")));

  EXPECT_FALSE(Found(QStringLiteral("ПРИВЕТ"), QStringLiteral("скажи привет"), true));
  EXPECT_FALSE(Found(QStringLiteral("École"), QStringLiteral("une école"), true));
  EXPECT_TRUE(Found(QStringLiteral("école"), QStringLiteral("une école"), true));
  EXPECT_FALSE(Found(QStringLiteral("Λόγος"), QStringLiteral("λόγος"), true));
}

TEST(TextMatcher, AnAccentTypedOneWayFindsItStoredTheOther)
{
  const QString decomposed = QStringLiteral("une e\u0301cole");
  EXPECT_TRUE(Found(QStringLiteral("\u00e9cole"), decomposed));
  EXPECT_TRUE(Found(QStringLiteral("E\u0301COLE"), QStringLiteral("une \u00e9cole")));
  // The span is in the composed text the results show.
  EXPECT_EQ(Find(QStringLiteral("école"), decomposed), (std::vector<TTextSpan>{{4, 5}}));
}

TEST(TextMatcher, WholeWordsAreBoundedWhereUnicodeBoundsWords)
{
  const QString russian = QStringLiteral("котик и кот, собака");
  EXPECT_EQ(Find(QStringLiteral("кот"), russian, false, true), (std::vector<TTextSpan>{{8, 3}}));
  EXPECT_EQ(Find(QStringLiteral("кот"), russian).size(), 2u);
  EXPECT_FALSE(Found(QStringLiteral("café"), QStringLiteral("deux cafés"), false, true));
  EXPECT_TRUE(Found(QStringLiteral("CAFÉ"), QStringLiteral("un café, noir"), false, true));
  // An accented letter is inside a word, not its edge.
  EXPECT_FALSE(Found(QStringLiteral("caf"), QStringLiteral("un café"), false, true));
  EXPECT_TRUE(Found(QStringLiteral("λόγος"), QStringLiteral("(λόγος)"), false, true));
  EXPECT_FALSE(Found(QStringLiteral("λόγ"), QStringLiteral("λόγος"), false, true));
  // A phrase is whole when its ends are.
  EXPECT_TRUE(Found(QStringLiteral("big idea"), QStringLiteral("the big idea here"), false, true));
  EXPECT_FALSE(Found(QStringLiteral("big idea"), QStringLiteral("the big ideas"), false, true));
}

TEST(TextMatcher, MatchesDoNotOverlapAndABlankTextFindsNothing)
{
  EXPECT_EQ(Find(QStringLiteral("aa"), QStringLiteral("aaaaa")),
            (std::vector<TTextSpan>{{0, 2}, {2, 2}}));
  // A rejected candidate does not hide the next one inside it.
  EXPECT_EQ(Find(QStringLiteral("ana"), QStringLiteral("banana ana"), false, true),
            (std::vector<TTextSpan>{{7, 3}}));
  EXPECT_TRUE(TTextMatcher({QStringLiteral("  "), false, false, true}).IsEmpty());
  EXPECT_TRUE(Find(QString(), QStringLiteral("anything")).empty());
  EXPECT_EQ(TTextMatcher({QStringLiteral("a"), false, false, true})
                .FindAll(QStringLiteral("aaaa"), 3)
                .size(),
            3u);
}
