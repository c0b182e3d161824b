/*
 * Holds what new text starts with: a character format, a paragraph format (centred from
 * construction) and a bullets flag. Apply changes them from a toolbar control when nothing is
 * selected, State reports them to the toolbar, and EmptyText writes them as the RTF for an object
 * that has no text yet.
 */
#include "document/textdefaults.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/text/rtfwriter.h"
#include "render/displaycolor.h"

TTextDefaults::TTextDefaults() : Characters(richtext::NewTextFormat())
{
  Paragraph.setAlignment(richtext::ToQtAlignment(richtext::TAlignment::Centre));
}

TTextState TTextDefaults::State() const
{
  // Used where Characters sets no family or size of its own.
  const QFont fallback(richtext::DefaultFamily(), TTextAttributes::kDefaultPointSize);
  TTextState state;
  state.FontName = richtext::FamilyOf(Characters, fallback);
  state.PointSize = TTextAttributes::ClampSize(richtext::PointSizeOf(Characters, fallback));
  state.Bold = richtext::IsBold(Characters);
  state.Italic = Characters.fontItalic();
  state.Underline = Characters.fontUnderline();
  state.Alignment = richtext::AlignmentOf(Paragraph);
  state.Bullets = Bullets;
  state.Indent = Paragraph.leftMargin() + Paragraph.textIndent();
  return state;
}

void TTextDefaults::Apply(TTextAttribute code, const TTextToolbarValues& values)
{
  // Character controls are finished here; only paragraph and bullet codes reach the switch.
  if (TTextAttributes::CharacterChange(code, values, Characters)) return;
  switch (code) {
    case TTextAttribute::AlignLeft:
    case TTextAttribute::AlignCentre:
    case TTextAttribute::AlignRight:
      Paragraph.setAlignment(TTextAttributes::AlignmentOf(values));
      break;
    case TTextAttribute::IndentLeft:
    case TTextAttribute::IndentRight: {
      const double step = code == TTextAttribute::IndentLeft ? -TTextAttributes::kIndentStep
                                                             : TTextAttributes::kIndentStep;
      // The same rule as TTextAttributes::StepIndent: margin plus step, clamped, with no hanging
      // first line.
      const double indent = Paragraph.leftMargin() + Paragraph.textIndent() + step;
      Paragraph.setLeftMargin(TTextAttributes::ClampIndent(indent));
      Paragraph.setTextIndent(0);
      break;
    }
    case TTextAttribute::Bullets:
      // The flag flips whatever the bullets button shows, unlike ApplyToText, which follows the
      // button's state.
      Bullets = !Bullets;
      break;
    case TTextAttribute::TextColor:
      // New text takes the model's text colour, not a default of its own.
      break;
    default:
      break;  // characters, handled above
  }
}

QByteArray TTextDefaults::EmptyText(TColorRef color) const
{
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.setBlockFormat(Paragraph);
  QTextCharFormat characters = Characters;
  characters.setForeground(DisplayColor(color));
  // The paragraph's mark format is what the first typed characters take, coloured with the model's
  // text colour.
  cursor.setBlockCharFormat(characters);
  // The cursor has no selection, so only its own single paragraph gets a bullet.
  if (Bullets) TTextAttributes::SetBullets(cursor, true);
  return TRtfWriter::Write(document);
}
