// Rich text for shipped models written as short marked-up strings, so that a model's wording
// reads as text in its description rather than as RTF.
//
// A line is a paragraph. Inside it, **bold** and __italic__ switch a style on and off, and
// {RRGGBB:words} colours the words. A line beginning "# " is a heading (bold, 1.4 times the
// size), "- " a bulleted paragraph, "= " a left-aligned one in a centred text.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/color.h"

namespace modelgen {

enum class TAlign { Left, Centre, Right };

struct TTextStyle {
  double Size = 12.0;
  TColorRef Color = colors::Black;
  TAlign Align = TAlign::Centre;
  bool Bold = false;
};

// The markup as RTF in the style; throws std::invalid_argument on an unclosed span, so that
// a slip in a description fails the generator instead of shipping.
QByteArray RichText(const QString& markup, const TTextStyle& style);

}  // namespace modelgen
