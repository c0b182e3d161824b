// Lays an object's rich text out into a TTextLayout: wraps it at the width of the text box's
// control, as a borderless rich-edit control would, and measures every character.
//
// Measuring happens once per change of text or box, never while drawing, at a fixed 96 pixels
// per inch rather than the screen's own: line breaks then depend on the text and the box alone,
// not on the machine that happens to lay the text out.
//
// The work grows with the length of the text, whatever its words: each character is measured
// once, and lines break at the places the Unicode line-breaking rules allow, or anywhere in a
// word longer than the line. Every line is measured, since the text is centred on its height,
// but characters are listed only for the lines the box can show.
//
// Typical use by an object's geometry update:
//   TTextExtent e = BuildTextLayout(Text, TTextMeasurer::ObjectControlWidth(Width, TextWidth),
//                                   TextLayout, Height * TextHeight);
// Arrows and labels show all their text (their box follows it) and take their size from e.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <limits>
#include <unordered_map>

#include "platform/screenmetrics.h"
#include "render/text/textlayout.h"

class QTextCharFormat;
class QTextDocument;

class TTextMeasurer {
 public:
  static constexpr double kPixelsPerInch = kModelPixelsPerInch;
  static constexpr double kTabWidth = 0.45;  // inches a tab advances
  static constexpr double kAllLines = std::numeric_limits<double>::infinity();
  // Characters listed at most, whatever the box shows: text beyond is far outside any model.
  static constexpr int kMaxListedCharacters = 1'000'000;

  // Width in pixels of the control for an object of the given width (inches) whose text box is
  // textWidth of it: round(width x textWidth x 96) + 10.
  static int ObjectControlWidth(double width, double textWidth);
  // For arrows, from the arrow's length in inches: round((length - 0.5) x 96).
  static int ArrowControlWidth(double arrowLength);

  // Rebuilds the layout from a document wrapped at controlWidth pixels and returns the text's
  // extent in inches: (widest line + 5 pixels, sum of line heights). Characters are listed for
  // the lines that a box shownHeight inches high, centred on the text, shows. A document
  // without any characters gives an empty layout and (0, 0).
  TTextExtent Measure(const QTextDocument& document, int controlWidth, TTextLayout& layout,
                      double shownHeight = kAllLines);

 private:
  struct TFontInfo {
    QFont Font;
    QFontMetricsF Metrics;
    TTextCharacter Attributes;                 // everything but Char and Width
    mutable QHash<char32_t, double> Advances;  // pixels, measured once per character
  };
  const TFontInfo& FontOf(const QTextCharFormat& format, const QFont& fallback);
  static double Advance(const TFontInfo& font, char32_t c);

  // Entries never move when others are added, so spans can keep pointers to them.
  std::unordered_map<QString, TFontInfo> fonts_;
};

// (RTF bytes, control width in pixels) -> layout and extent; empty bytes give an empty layout.
TTextExtent BuildTextLayout(const QByteArray& rtf, int controlWidth, TTextLayout& layout,
                            double shownHeight = TTextMeasurer::kAllLines);
TTextExtent MeasureRichText(const QTextDocument& document, int controlWidth, TTextLayout& layout,
                            double shownHeight = TTextMeasurer::kAllLines);
