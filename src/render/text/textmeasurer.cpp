#include "render/text/textmeasurer.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rounding.h"
#include "platform/text/richtext.h"
#include "platform/text/rtfreader.h"

namespace {

constexpr int kMaxFontName = 255;

// A run of one character format within a block, by position within it.
struct TSpan {
  int Start = 0;
  int End = 0;
  QTextCharFormat Format;
};

std::vector<TSpan> SpansOf(const QTextBlock& block)
{
  std::vector<TSpan> spans;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const int start = fragment.position() - block.position();
    spans.push_back({start, start + fragment.length(), fragment.charFormat()});
  }
  return spans;
}

int AlignmentCode(const QTextBlockFormat& format)
{
  return static_cast<int>(richtext::AlignmentOf(format));
}

// One character of a block's text: where it starts and how many UTF-16 units it takes.
struct TCodePoint {
  char32_t Char = 0;
  int Units = 1;
};

TCodePoint CodePointAt(const QString& text, int i, int end)
{
  if (text[i].isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate())
    return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
  return {text[i].unicode(), 1};
}

bool IsWhiteSpace(char32_t c)
{
  return c == U'\t' || QChar::isSpace(c);
}

// A line of a block by position within its text.
struct TLineSpan {
  int Start = 0;
  int Length = 0;
};

}  // namespace

int TTextMeasurer::ObjectControlWidth(double width, double textWidth)
{
  return RoundHalfEven(width * textWidth * kPixelsPerInch) + 10;
}

int TTextMeasurer::ArrowControlWidth(double arrowLength)
{
  return RoundHalfEven((arrowLength - 0.5) * kPixelsPerInch);
}

const TTextMeasurer::TFontInfo& TTextMeasurer::FontOf(const QTextCharFormat& format,
                                                      const QFont& fallback)
{
  const QString family = richtext::FamilyOf(format, fallback).left(kMaxFontName);
  // Sizes are whole pixels at 96 per inch, as a font selected on the screen would be.
  const int pixels =
      std::max(1, RoundHalfEven(richtext::PointSizeOf(format, fallback) * kPixelsPerInch / 72.0));
  const bool bold = richtext::IsBold(format);
  const bool italic = format.fontItalic();
  const bool underline = format.fontUnderline();
  const bool strike = format.fontStrikeOut();
  const QString key = family + QLatin1Char('/') + QString::number(pixels) +
                      QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-') +
                      QLatin1Char(underline ? 'u' : '-') + QLatin1Char(strike ? 's' : '-');
  const auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  QFont font(family);
  font.setPixelSize(pixels);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strike);
  // Unhinted, unkerned and unshaped advances add up along a line exactly as the drawing
  // places the characters, and do not depend on the machine's hinting settings.
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferNoShaping);
  TTextCharacter attributes;
  attributes.FontName = family;
  attributes.Size = -pixels / kPixelsPerInch;
  attributes.Weight = bold ? 700 : 400;
  attributes.Italic = italic;
  attributes.Underline = underline;
  attributes.StrikeOut = strike;
  attributes.Style = (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0) |
                     (underline ? kStyleUnderline : 0) | (strike ? kStyleStrikeOut : 0);
  return fonts_.emplace(key, TFontInfo{font, QFontMetricsF(font), attributes, {}}).first->second;
}

double TTextMeasurer::Advance(const TFontInfo& font, char32_t c)
{
  const auto found = font.Advances.constFind(c);
  if (found != font.Advances.constEnd()) return *found;
  const double advance = font.Metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
  font.Advances.insert(c, advance);
  return advance;
}

TTextExtent TTextMeasurer::Measure(const QTextDocument& document, int controlWidth,
                                   TTextLayout& layout, double shownHeight)
{
  layout.Clear();
  if (document.isEmpty()) return {};
  const double d = kPixelsPerInch;
  const double tabStop = kTabWidth * d;
  const QFont& fallback = document.defaultFont();

  // What every block needs through the three steps below.
  struct TBlock {
    QString Text;
    std::vector<TSpan> Spans;
    std::vector<const TFontInfo*> Fonts;  // one per span
    const TFontInfo* Mark = nullptr;      // the font of the paragraph mark
    TTextParagraph Paragraph;
    std::vector<TLineSpan> Lines;
  };
  std::vector<TBlock> blocks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TBlock b;
    b.Text = block.text();
    b.Spans = SpansOf(block);
    for (const TSpan& span : b.Spans)
      b.Fonts.push_back(&FontOf(span.Format, fallback));
    b.Mark = &FontOf(block.charFormat(), fallback);
    const QTextBlockFormat format = block.blockFormat();
    const bool bullet = richtext::IsBulleted(block);
    const double left = format.leftMargin();
    const double first = format.textIndent();
    const double right = format.rightMargin();
    b.Paragraph =
        TTextParagraph{static_cast<std::uint8_t>(AlignmentCode(format)),
                       static_cast<std::uint8_t>(bullet ? 1 : 0), (left + first) / d, -first / d};
    // The room of a line: the first line of a plain paragraph starts at the first-line
    // indent, every other line (and all text of a bulleted one) at the left indent.
    const auto room = [&](bool firstLine) {
      const double start = firstLine && !bullet ? left + first : left;
      return std::max(1.0, controlWidth - std::max(0.0, start) - std::max(0.0, right));
    };

    // Step 1: the lines. Words go on a line while they fit; a word that fits on no line is
    // broken where it no longer fits; spaces that end a line take no room.
    const QString& text = b.Text;
    const int size = static_cast<int>(text.size());
    std::size_t span = 0;
    const auto fontAt = [&](int position) -> const TFontInfo& {
      while (span < b.Spans.size() && b.Spans[span].End <= position)
        ++span;
      return span < b.Spans.size() ? *b.Fonts[span] : *b.Mark;
    };
    int lineStart = 0;
    double content = 0.0;  // the line's width up to the end of its last word
    double spaces = 0.0;   // the spaces after it, counted once another word follows
    const auto endLine = [&](int at) {
      b.Lines.push_back({lineStart, at - lineStart});
      lineStart = at;
      content = 0.0;
      spaces = 0.0;
    };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int segment = 0;
    while (segment < size) {
      const qsizetype next = breaks.toNextBoundary();
      const int end = next < 0 ? size : static_cast<int>(std::min<qsizetype>(next, size));
      if (end <= segment) break;
      const bool mandatory =
          next >= 0 && (breaks.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak);
      // The word, and the white space after it.
      int wordEnd = end;
      while (wordEnd > segment) {
        const int at = text[wordEnd - 1].isLowSurrogate() && wordEnd - 2 >= segment ? wordEnd - 2
                                                                                    : wordEnd - 1;
        if (!IsWhiteSpace(CodePointAt(text, at, end).Char)) break;
        wordEnd = at;
      }
      span = 0;
      double word = 0.0;
      for (int i = segment; i < wordEnd;) {
        const TCodePoint c = CodePointAt(text, i, wordEnd);
        word += Advance(fontAt(i), c.Char);
        i += c.Units;
      }
      if (lineStart < segment && content + spaces + word > room(b.Lines.empty())) endLine(segment);
      if (lineStart == segment && word > room(b.Lines.empty())) {
        // Longer than a line: broken anywhere, a character at least on every line.
        double width = 0.0;
        span = 0;
        for (int i = segment; i < wordEnd;) {
          const TCodePoint c = CodePointAt(text, i, wordEnd);
          const double advance = Advance(fontAt(i), c.Char);
          if (i > lineStart && width + advance > room(b.Lines.empty())) {
            endLine(i);
            width = 0.0;
          }
          width += advance;
          i += c.Units;
        }
        content = width;
      } else {
        content += spaces + word;
      }
      spaces = 0.0;
      span = 0;
      for (int i = wordEnd; i < end;) {
        const TCodePoint c = CodePointAt(text, i, end);
        if (c.Char == U'\t') {
          const double x = content + spaces;
          spaces += (std::floor(x / tabStop) + 1.0) * tabStop - x;
        } else if (c.Char != QChar::LineSeparator) {
          spaces += Advance(fontAt(i), c.Char);
        }
        i += c.Units;
      }
      // A forced break ends the line; at the very end it leaves an empty line after it.
      if (mandatory && (end < size || text[end - 1] == QChar::LineSeparator)) endLine(end);
      segment = end;
    }
    b.Lines.push_back({lineStart, size - lineStart});
    blocks.push_back(std::move(b));
  }

  // Step 2: every line's measures, as its characters will be listed.
  const auto measure = [&](const TBlock& b, const TLineSpan& l, TTextLayout* into) {
    const int end = l.Start + l.Length;
    std::size_t span = 0;
    const auto spanAt = [&](int position) {
      while (span < b.Spans.size() && b.Spans[span].End <= position)
        ++span;
      return span;
    };
    const TFontInfo& lineFont =
        l.Length > 0 && spanAt(l.Start) < b.Spans.size() ? *b.Fonts[spanAt(l.Start)] : *b.Mark;
    TTextLine line{0.0, lineFont.Metrics.height() / d, lineFont.Metrics.descent() / d, 0};
    for (int i = l.Start; i < end;) {
      const TCodePoint c = CodePointAt(b.Text, i, end);
      const int position = i;
      i += c.Units;
      ++line.CharCount;
      // A space that ends a line takes no room; a line break only ends the line.
      if ((i >= end && c.Char == U' ') || c.Char == QChar::LineSeparator) continue;
      const std::size_t s = spanAt(position);
      const TFontInfo& font = s < b.Spans.size() ? *b.Fonts[s] : *b.Mark;
      const double width = c.Char == U'\t' ? kTabWidth : Advance(font, c.Char) / d;
      if (into) {
        TTextCharacter character = font.Attributes;
        character.Char = c.Char;
        character.Color =
            richtext::ColorOf(s < b.Spans.size() ? b.Spans[s].Format : QTextCharFormat())
                .value_or(colors::Black);
        character.Width = width;
        into->Add(character);
      }
      line.Height = std::max(line.Height, font.Metrics.height() / d);
      line.Descent = std::max(line.Descent, font.Metrics.descent() / d);
      line.Width += width;
    }
    return line;
  };
  std::vector<TTextLine> measured;
  double totalHeight = 0.0;
  double widest = 0.0;
  for (const TBlock& b : blocks)
    for (const TLineSpan& l : b.Lines) {
      measured.push_back(measure(b, l, nullptr));
      totalHeight += measured.back().Height;
      widest = std::max(widest, measured.back().Width);
    }

  // Step 3: the entries, with characters for the lines a box centred on the text shows.
  const double hidden = std::isfinite(shownHeight) ? (totalHeight - shownHeight) / 2.0 : -1.0;
  std::size_t index = 0;
  double top = 0.0;
  int listed = 0;
  bool partial = false;
  for (const TBlock& b : blocks) {
    layout.Add(b.Paragraph);
    for (const TLineSpan& l : b.Lines) {
      const TTextLine& line = measured[index++];
      layout.Add(line);
      const bool shown =
          (hidden < 0.0 || (top + line.Height > hidden && top < totalHeight - hidden)) &&
          listed + line.CharCount <= kMaxListedCharacters;
      if (shown && l.Length > 0) {
        measure(b, l, &layout);
        listed += line.CharCount;
      } else if (l.Length > 0) {
        partial = true;
      }
      top += line.Height;
    }
  }
  layout.SetShown(shownHeight, partial);
  return {widest + 5.0 / d, totalHeight};
}

TTextExtent MeasureRichText(const QTextDocument& document, int controlWidth, TTextLayout& layout,
                            double shownHeight)
{
  TTextMeasurer measurer;
  return measurer.Measure(document, controlWidth, layout, shownHeight);
}

TTextExtent BuildTextLayout(const QByteArray& rtf, int controlWidth, TTextLayout& layout,
                            double shownHeight)
{
  if (rtf.isEmpty()) {
    layout.Clear();
    return {};
  }
  QTextDocument document;
  TRtfReader::Read(rtf, document);
  return MeasureRichText(document, controlWidth, layout, shownHeight);
}
