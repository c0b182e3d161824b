/*
 * Applies text-toolbar attributes to the RTF text held in each selected object, and reports the
 * attributes back for the toolbar. Each change reads the bytes into a QTextDocument with
 * TRtfReader, edits the whole document through a cursor, and writes RTF again with TRtfWriter.
 * Command is the entry point: with a selection it goes through ApplyTextAttribute and ApplyToText
 * per object; without one it hands the control to TTextDefaults::Apply. SelectionState and
 * StateOfText read the first selected text for the toolbar. Indents are always stored as a left
 * margin with zero first-line indent, held to 0 to 960.
 */
#include "document/textattributes.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "document/textdefaults.h"
#include "platform/text/rtfreader.h"
#include "platform/text/rtfwriter.h"
#include "render/displaycolor.h"

namespace {

// Where a paragraph's lines start: the first line's own indent plus the margin.
double IndentOf(const QTextBlockFormat& format)
{
  // Example: margin 60 and text indent -30 put the first line at 30.
  return format.leftMargin() + format.textIndent();
}

// Every line of the paragraph starts at the indent (no hanging first line).
void SetIndent(QTextBlockFormat& format, double indent)
{
  // Clamps to 0 to kMaxIndent and drops any hanging first line.
  format.setLeftMargin(TTextAttributes::ClampIndent(indent));
  format.setTextIndent(0);
}

}  // namespace

int TTextAttributes::ClampSize(double size)
{
  // NaN or infinity gives the default size.
  if (!std::isfinite(size)) return kDefaultPointSize;
  // Clamps first, then rounds half away from zero: 0.4 gives 1, 12.5 gives 13 and 2000 gives 1638.
  return static_cast<int>(
      std::lround(std::clamp(size, double(kMinPointSize), double(kMaxPointSize))));
}

int TTextAttributes::SizeFromText(const QString& text)
{
  bool number = false;
  // Only a whole number, with surrounding blanks trimmed, counts: " 14 " gives 14, "14.5" gives 12
  // and "-3" gives 1. A number too large for qlonglong fails to parse and gives 12.
  const qlonglong size = text.trimmed().toLongLong(&number);
  if (!number) return kDefaultPointSize;
  return ClampSize(static_cast<double>(size));
}

double TTextAttributes::ClampIndent(double indent)
{
  if (!std::isfinite(indent)) return 0.0;
  return std::clamp(indent, 0.0, kMaxIndent);
}

void TTextAttributes::SetBullets(const QTextCursor& span, bool on)
{
  QTextDocument& document = *span.document();
  // Walks from the paragraph holding the selection start through the one holding its end.
  const QTextBlock last = document.findBlock(span.selectionEnd());
  QTextList* list = nullptr;
  // Turning bullets on joins unlisted paragraphs to the nearest list met before them in the walk,
  // or to a new disc list. Example: A unlisted, B in list L, C unlisted: A starts a new list, B
  // stays in L, and C joins L.
  for (QTextBlock block = document.findBlock(span.selectionStart()); block.isValid();
       block = block.next()) {
    QTextList* own = block.textList();
    if (!on) {
      if (own) own->remove(block);
    } else if (own) {
      list = own;
    } else if (list) {
      list->add(block);
    } else {
      QTextListFormat format;
      format.setStyle(QTextListFormat::ListDisc);
      format.setIndent(0);  // the paragraph's own indents place the text
      list = QTextCursor(block).createList(format);
    }
    // Stops at the selection's last paragraph so later ones stay untouched.
    if (block == last) break;
  }
}

void TTextAttributes::StepIndent(const QTextCursor& span, double step)
{
  // Every paragraph moves to where the first one's indent goes, as an editor does with a
  // selection across paragraphs.
  const QTextBlock first = span.document()->findBlock(span.selectionStart());
  QTextBlockFormat change;
  // Every touched paragraph takes the first one's indent plus the step, whatever its own indent
  // was. From a first indent of 30 and step 30, all go to 60; at 0, a left step stays at 0.
  SetIndent(change, IndentOf(first.blockFormat()) + step);
  QTextCursor paragraphs(span);
  paragraphs.mergeBlockFormat(change);
}

bool TTextAttributes::HasText(const CGPObject& object)
{
  // Formatting-only RTF with no visible characters counts as no text.
  return !object.Text.isEmpty() && !TRtfReader::PlainText(object.Text).isEmpty();
}

TTextState TTextAttributes::StateOfText(const QByteArray& text)
{
  QTextDocument document;
  TRtfReader::Read(text, document);
  QTextCursor first(&document);
  // The char format is the one before the cursor, so moving one step reads the first character. In
  // an empty text the move fails and the paragraph's mark format is read instead.
  first.movePosition(QTextCursor::NextCharacter);
  const QTextCharFormat characters = first.charFormat();
  const QTextBlock block = document.begin();
  TTextState state;
  state.FontName = richtext::FamilyOf(characters, document.defaultFont());
  state.PointSize = ClampSize(richtext::PointSizeOf(characters, document.defaultFont()));
  state.Bold = richtext::IsBold(characters);
  state.Italic = characters.fontItalic();
  state.Underline = characters.fontUnderline();
  state.Alignment = richtext::AlignmentOf(block.blockFormat());
  state.Bullets = richtext::IsBulleted(block);
  state.Indent = IndentOf(block.blockFormat());
  return state;
}

QByteArray TTextAttributes::ApplyToText(const QByteArray& text, TTextAttribute code,
                                        const QVariant& value)
{
  QTextDocument document;
  TRtfReader::Read(text, document);
  // Selects the whole document so every run and paragraph is affected.
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  QTextCharFormat characters;
  QTextBlockFormat paragraph;
  // Only the style, alignment and bullet codes use this.
  const bool on = value.toBool();
  switch (code) {
    case TTextAttribute::FontName:
      // An empty list entry names no font; the text keeps its own.
      if (value.toString().isEmpty()) return text;
      characters.setFontFamilies(QStringList{value.toString()});
      break;
    case TTextAttribute::FontSize:
      characters.setFontPointSize(ClampSize(value.toDouble()));
      break;
    case TTextAttribute::Bold:
      characters.setFontWeight(on ? QFont::Bold : QFont::Normal);
      break;
    case TTextAttribute::Italic:
      characters.setFontItalic(on);
      break;
    case TTextAttribute::Underline:
      characters.setFontUnderline(on);
      break;
    case TTextAttribute::TextColor:
      // The value is read as a colour reference.
      characters.setForeground(DisplayColor(static_cast<TColorRef>(value.toUInt())));
      break;
    case TTextAttribute::AlignLeft:
    case TTextAttribute::AlignCentre:
    case TTextAttribute::AlignRight: {
      // Only the pressed alignment button applies; a released one leaves the text byte for byte as
      // given.
      if (!on) return text;
      const richtext::TAlignment alignment =
          code == TTextAttribute::AlignLeft    ? richtext::TAlignment::Left
          : code == TTextAttribute::AlignRight ? richtext::TAlignment::Right
                                               : richtext::TAlignment::Centre;
      paragraph.setAlignment(richtext::ToQtAlignment(alignment));
      all.mergeBlockFormat(paragraph);
      return TRtfWriter::Write(document);
    }
    case TTextAttribute::IndentLeft:
    case TTextAttribute::IndentRight:
      // Paragraph codes write and return here, so the character merge below never runs for them.
      StepIndent(all, code == TTextAttribute::IndentLeft ? -kIndentStep : kIndentStep);
      return TRtfWriter::Write(document);
    case TTextAttribute::Bullets:
      SetBullets(all, on);
      return TRtfWriter::Write(document);
  }
  // Merging changes only the properties set in characters; each run keeps the rest.
  all.mergeCharFormat(characters);
  // Empty paragraphs keep their own mark format; it becomes what is typed there next.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextCursor mark(block);
    mark.mergeBlockCharFormat(characters);
  }
  return TRtfWriter::Write(document);
}

bool TTextAttributes::ApplyTextAttribute(TModelDocument& document, TTextAttribute code,
                                         const QVariant& value, const TTextDefaults* defaults)
{
  // Built once; used when the caller gives no defaults.
  static const TTextDefaults fresh;
  bool changed = false;
  // Every selected object is visited, including those without text.
  for (CGPObject* object : document.Objects) {
    if (!object->Selected) continue;
    // An object that never had text starts from what the editor would give its first words.
    const QByteArray base = object->Text.isEmpty()
                                ? (defaults ? *defaults : fresh).EmptyText(document.TextColor)
                                : object->Text;
    QByteArray text = ApplyToText(base, code, value);
    // Only objects whose bytes come out different are replaced and recalculated.
    if (text == object->Text) continue;
    object->Text = std::move(text);
    object->Recalculate(&document.Objects, true);
    changed = true;
  }
  return changed;
}

TTextState TTextAttributes::SelectionState(const TModelDocument* document,
                                           const TTextDefaults& defaults)
{
  // Without a model the toolbar shows the defaults.
  if (!document) return defaults.State();
  // Objects with visible characters take precedence. Only when none exists does an object whose
  // text is formatting alone report its mark format.
  for (const CGPObject* object : document->Objects)
    if (object->Selected && HasText(*object)) return StateOfText(object->Text);
  // Attributes chosen for an empty text are what typing there will give.
  for (const CGPObject* object : document->Objects)
    if (object->Selected && !object->Text.isEmpty()) return StateOfText(object->Text);
  return defaults.State();
}

QVariant TTextAttributes::ValueOf(TTextAttribute code, const TTextToolbarValues& values)
{
  switch (code) {
    case TTextAttribute::FontName:
      return values.FontName;
    case TTextAttribute::FontSize:
      // The size box's text becomes a clamped whole point size.
      return SizeFromText(values.SizeText);
    case TTextAttribute::Bold:
      return values.Bold;
    case TTextAttribute::Italic:
      return values.Italic;
    case TTextAttribute::Underline:
      return values.Underline;
    case TTextAttribute::AlignLeft:
      return values.LeftDown;
    case TTextAttribute::AlignCentre:
      return values.CentreDown;
    case TTextAttribute::AlignRight:
      return values.RightDown;
    case TTextAttribute::Bullets:
      return values.BulletsDown;
    case TTextAttribute::IndentLeft:
    // The indent codes ignore the value, and the colour code also gets 0 here.
    case TTextAttribute::IndentRight:
    case TTextAttribute::TextColor:
      break;
  }
  return 0;
}

void TTextAttributes::Command(TModelDocument* document, TTextDefaults& defaults,
                              TTextAttribute code, const TTextToolbarValues& values)
{
  // Without a model or a selection only the defaults change; nothing is recorded or repainted.
  if (!document || document->SelectedCount() == 0) {
    defaults.Apply(code, values);
    return;
  }
  // The document is marked changed, recorded and repainted only when some object's text changed.
  if (ApplyTextAttribute(*document, code, ValueOf(code, values), &defaults)) {
    document->ChangePending = true;
    document->RecordUndo(QStringLiteral("Adjust Text"));
    document->NotifyRepaint();
  }
  // The toolbar is re-synced even when nothing changed, so it shows what the selection actually
  // holds.
  if (IDocumentObserver* observer = document->Observer()) observer->SyncTextToolbar();
}

bool TTextAttributes::CharacterChange(TTextAttribute code, const TTextToolbarValues& values,
                                      QTextCharFormat& format)
{
  switch (code) {
    case TTextAttribute::FontName:
      // An empty name still returns true, so TTextDefaults::Apply stops with no change.
      if (!values.FontName.isEmpty()) format.setFontFamilies(QStringList{values.FontName});
      return true;
    case TTextAttribute::FontSize:
      format.setFontPointSize(SizeFromText(values.SizeText));
      return true;
    case TTextAttribute::Bold:
      format.setFontWeight(values.Bold ? QFont::Bold : QFont::Normal);
      return true;
    case TTextAttribute::Italic:
      format.setFontItalic(values.Italic);
      return true;
    case TTextAttribute::Underline:
      format.setFontUnderline(values.Underline);
      return true;
    default:
      return false;
  }
}

Qt::Alignment TTextAttributes::AlignmentOf(const TTextToolbarValues& values)
{
  // Left wins over Right, and neither pressed means Centre, so the centre button needs no test.
  return richtext::ToQtAlignment(values.LeftDown    ? richtext::TAlignment::Left
                                 : values.RightDown ? richtext::TAlignment::Right
                                                    : richtext::TAlignment::Centre);
}
