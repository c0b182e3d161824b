/*
 * Turns a colour picked on the palette into a change of the model. In text-edit mode the pick goes
 * to the text-mode hook. With nothing selected it becomes the model's colour for that target and
 * the model switches to paint mode. Otherwise it is applied to the selected objects and recorded
 * as one undo step. ShowModelColors works the other way, filling the strip from the first selected
 * filled and lined objects, or else from the model's own colours. Text colour on objects goes
 * through a replaceable applier, which is ApplyTextColor until it is replaced.
 */
#include "app/palette/palettereactions.h"

#include <QTextCursor>
#include <QTextDocument>

#include "app/modelform.h"
#include "app/palette/cgpcolorpanel.h"
#include "document/modeldocument.h"
#include "model/layers/filled.h"
#include "model/layers/lined.h"
#include "platform/text/rtfreader.h"
#include "platform/text/rtfwriter.h"
#include "render/displaycolor.h"

namespace {

// Visits the selected objects that are a T, in the document's object order; objects of any other
// type are skipped.
template <typename T, typename F>
void ForEachSelected(TModelDocument& document, F&& action)
{
  for (CGPObject* object : document.Objects)
    if (object->Selected)
      if (auto* typed = dynamic_cast<T*>(object)) action(*typed);
}

}  // namespace

TPaletteReactions::TPaletteReactions() : textColor_(&TPaletteReactions::ApplyTextColor) {}

QString TPaletteReactions::Caption(int target)
{
  switch (target) {
    case ptText:
      return QStringLiteral("Change Text Color");
    case ptLine:
      return QStringLiteral("Change Line Color");
    default:
      // The background colour is the face's second colour and shares its caption.
      return QStringLiteral("Change Face Color");
  }
}

void TPaletteReactions::ColorPaletteChange(TModelForm* model, int target, TColorRef color)
{
  // A missing or busy model drops the pick without a sound.
  if (!model || model->Busy()) return;
  ColorPaletteChange(model->Document(), target, color);
}

void TPaletteReactions::ColorPaletteChange(TModelDocument& document, int target, TColorRef color)
{
  // Targets outside the range ptForeground to ptLine are ignored, as is any pick on a locked
  // model.
  if (target < ptForeground || target > ptLine || document.Mode == opLocked) return;
  if (document.Mode == opEditText) {
    if (textMode_) textMode_(color);
    return;
  }
  if (document.SelectedCount() == 0) {
    SetDefault(document, target, color);
    document.ChangeMode(opPaint);
    return;
  }
  // When no selected object has the target's property, nothing is changed and the pick is answered
  // with a beep and no undo step.
  if (!ApplyToSelection(document, target, color)) {
    document.Beep();
    return;
  }
  document.ChangePending = true;
  document.RecordUndo(Caption(target));
  document.NotifyRepaint();
}

bool TPaletteReactions::ApplyToSelection(TModelDocument& document, int target, TColorRef color)
{
  switch (target) {
    case ptForeground:
      if (!document.FirstSelectedOf<TFilled>()) return false;
      ForEachSelected<TFilled>(document, [&](TFilled& object) {
        object.FaceColor = color;
        // A face colour is asked to be seen: a clear fill would hide it.
        if (object.FillStyle == kFillClear) object.FillStyle = kFillSolid;
      });
      return true;
    case ptBackground:
      if (!document.FirstSelectedOf<TFilled>()) return false;
      ForEachSelected<TFilled>(document, [&](TFilled& object) { object.BackColor = color; });
      return true;
    case ptText:
      // ptText reports success even when no selected object has text, so it is always recorded as
      // an undo step.
      if (textColor_) textColor_(document, color);
      return true;
    case ptLine:
      if (!document.FirstSelectedOf<TLined>()) return false;
      ForEachSelected<TLined>(document, [&](TLined& object) {
        object.LineColor = color;
        if (object.LineStyle == kLineNone) object.LineStyle = kLineSolid;
      });
      return true;
    default:
      return false;
  }
}

void TPaletteReactions::SetDefault(TModelDocument& document, int target, TColorRef color)
{
  switch (target) {
    case ptForeground:
      document.FaceColor = color;
      break;
    case ptBackground:
      document.BackColor = color;
      break;
    case ptText:
      document.TextColor = color;
      break;
    // From ColorPaletteChange, only ptLine reaches this case, because other targets were dropped
    // there.
    default:
      document.LineColor = color;
      break;
  }
  // The target is kept so that later painting uses the colour just picked.
  document.PaintTarget = target;
}

void TPaletteReactions::ShowModelColors(TCGPColorPanel& strip, const TModelDocument& document)
{
  const TFilled* filled = document.FirstSelectedOf<TFilled>();
  const TLined* lined = document.FirstSelectedOf<TLined>();
  strip.SetForeGroundColor(filled ? filled->FaceColor : document.FaceColor);
  strip.SetBackGroundColor(filled ? filled->BackColor : document.BackColor);
  strip.SetLineColor(lined ? lined->LineColor : document.LineColor);
  // The text colour is always the model's; no selected object's text colour is read.
  strip.SetTextColor(document.TextColor);
}

void TPaletteReactions::ApplyTextColor(TModelDocument& document, TColorRef color)
{
  for (CGPObject* object : document.Objects) {
    if (!object->Selected || object->Text.isEmpty()) continue;
    // Each text is read from RTF into a scratch document, all of it is recoloured, and it is
    // written back. The object is then recalculated against the document's objects.
    QTextDocument text;
    TRtfReader::Read(object->Text, text);
    QTextCursor cursor(&text);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(DisplayColor(color));
    cursor.mergeCharFormat(format);
    object->Text = TRtfWriter::Write(text);
    object->Recalculate(&document.Objects, true);
  }
}
