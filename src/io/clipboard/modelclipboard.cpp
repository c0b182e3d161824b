/*
 * Copies, cuts and pastes objects through clipboard_. Copy writes the selected objects as a block
 * that carries each object's offset from their common centre. Paste tries Cogis (when asked), then
 * an object block, then a picture, then text. Objects and pictures are placed about the window
 * centre plus cascade_, which grows by kCascadeStep with each paste and resets with each copy, so
 * repeated pastes do not land on top of each other. Pastes of objects, text and pictures end in
 * Finish.
 */
#include "io/clipboard/modelclipboard.h"

#include <vector>

#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "io/clipboard/objectblock.h"
#include "io/clipboard/pastedtext.h"
#include "model/embedded/clipart.h"
#include "model/layers/filled.h"
#include "model/shapes/label.h"
#include "platform/streams/streamerror.h"

namespace {

// Pasted text is wrapped at this width (inches) before a clear label shrinks to fit it.
constexpr double kLabelWidth = 4.0;

void Report(TModelDocument& document, const QString& message)
{
  // Without an observer, a beep takes the message's place.
  if (IDocumentObserver* observer = document.Observer())
    observer->ReportError(message);
  else
    document.Beep();
}

// The new objects are the selection, recorded as one step; the toolbars follow them.
void Finish(TModelDocument& document, const QString& caption)
{
  // The document is marked changed, one undo step is recorded under the caption, and then
  // selection and repaint listeners are told.
  document.ChangePending = true;
  document.RecordUndo(caption);
  document.NotifySelection();
  document.NotifyRepaint();
}

}  // namespace

bool TModelClipboard::CopySelection(TModelDocument& document)
{
  std::vector<CGPObject*> selected;
  for (CGPObject* object : document.Objects)
    if (object->Selected) selected.push_back(object);
  if (selected.empty()) return false;
  // The records carry each object's place about the selection's centre; the model's own
  // values come back, so a copy changes nothing in it.
  const TModelPoint centre = TObjectBlock::GroupCentre(selected);
  // DragX and DragY are borrowed to carry the offsets into the block: with the centre at (5, 5),
  // an object at (7, 4) is written with (2, -1). The held values are put back afterwards.
  std::vector<TModelPoint> held;
  held.reserve(selected.size());
  for (CGPObject* object : selected) {
    held.push_back({object->DragX, object->DragY});
    object->DragX = object->X - centre.X;
    object->DragY = object->Y - centre.Y;
  }
  const QByteArray block = TObjectBlock::Write(document);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    selected[i]->DragX = held[i].X;
    selected[i]->DragY = held[i].Y;
  }
  if (!clipboard_.PutObjects(block)) {
    Report(document,
           QStringLiteral("Mindorra could not put the objects on the clipboard. Another program "
                          "may be holding it; please try again."));
    return false;
  }
  // After a copy, the first paste lands one step from the window centre.
  cascade_ = {};
  return true;
}

bool TModelClipboard::CutSelection(TModelDocument& document)
{
  // The selection is deleted only when the copy reached the clipboard, so a failed cut loses
  // nothing.
  if (!CopySelection(document)) return false;
  document.DeleteSelection();
  return true;
}

TPasted TModelClipboard::PasteClipboard(TModelDocument& document, bool asCogis)
{
  // The cascade steps on every paste attempt, including ones that paste text or nothing.
  cascade_.X += kCascadeStep;
  cascade_.Y += kCascadeStep;
  if (asCogis) {
    const TClipboardText text = clipboard_.Text();
    // With asCogis, text that is only whitespace falls through to the usual order.
    if (!text.Plain.trimmed().isEmpty()) return PasteCogis(document, text.Plain);
  }
  if (const std::optional<QByteArray> block = clipboard_.Objects())
    return PasteObjects(document, *block);
  if (const std::optional<TPicture> picture = clipboard_.Picture()) {
    const TModelPoint centre = document.WindowCentre();
    AddPictures(document, {*picture}, {centre.X + cascade_.X, centre.Y + cascade_.Y},
                QStringLiteral("Paste Image"));
    return TPasted::Picture;
  }
  const TClipboardText text = clipboard_.Text();
  if (!text.IsEmpty()) return PasteText(document, text);
  return TPasted::Nothing;
}

TPasted TModelClipboard::PasteObjects(TModelDocument& document, const QByteArray& block)
{
  std::unique_ptr<TModelDocument> scratch;
  try {
    scratch = TObjectBlock::Read(block);
  } catch (const EStreamError& error) {
    Report(document, error.Message() + QStringLiteral(" Nothing was pasted."));
    return TPasted::Nothing;
  }
  // A readable but empty block pastes nothing and records no undo step.
  if (scratch->Objects.empty()) return TPasted::Nothing;
  const TModelPoint centre = document.WindowCentre();
  TObjectBlock::PlaceByDrag(*scratch, {centre.X + cascade_.X, centre.Y + cascade_.Y});
  TObjectBlock::MoveInto(*scratch, document);
  Finish(document, QStringLiteral("Paste Object"));
  return TPasted::Objects;
}

TPasted TModelClipboard::PasteText(TModelDocument& document, const TClipboardText& text)
{
  const QByteArray rich = TPastedText::RichText(text);
  if (rich.isEmpty()) return TPasted::Nothing;
  // Other objects are deselected, so after Finish only the new label is the selection.
  document.DeselectAll(false);
  auto* label = static_cast<TLabel*>(document.CreateObject(okLabel));
  // Current attributes come first, and fill and line are then overridden so the label is clear and
  // borderless.
  document.ApplyCurrentAttributes(label);
  label->FillStyle = kFillClear;
  label->LineStyle = kLineNone;
  // Text is not cascaded: it lands in the middle of the window.
  const TModelPoint centre = document.WindowCentre();
  label->X = centre.X;
  label->Y = centre.Y;
  label->Width = kLabelWidth;
  label->Text = rich;
  // The refresh lays the text out and fits the clear label to it.
  label->Recalculate(&document.Objects, true);
  label->Selected = true;
  Finish(document, QStringLiteral("Paste Text"));
  return TPasted::Text;
}

TPasted TModelClipboard::PasteCogis(TModelDocument& document, const QString& text)
{
  bool cut = false;
  const QStringList lines = TPastedText::Lines(text, &cut);
  if (lines.isEmpty()) return TPasted::Nothing;
  document.AddBrainstormCogis(lines, QStringLiteral("Paste Text"));
  // cut reports that Lines kept only some lines; the user is told how many were pasted.
  if (cut)
    Report(document,
           QStringLiteral("Only the first %L1 lines were pasted as Cogis.").arg(lines.size()));
  return TPasted::Cogis;
}

void TModelClipboard::AddPictures(TModelDocument& document, const QList<TPicture>& pictures,
                                  TModelPoint centre, const QString& caption)
{
  if (pictures.isEmpty()) return;
  document.DeselectAll(false);
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    auto* clipart = static_cast<TClipart*>(document.CreateObject(okClipart));
    // Each picture after the first steps further down the diagonal by kCascadeStep.
    clipart->X = centre.X + static_cast<double>(i) * kCascadeStep;
    clipart->Y = centre.Y + static_cast<double>(i) * kCascadeStep;
    clipart->SetPicture(pictures[i], {document.ScreenDpiX, document.ScreenDpiY});
    document.ApplyCurrentAttributes(clipart);
    // The line is removed after the current attributes are applied, so those attributes cannot
    // give the picture a border.
    clipart->LineStyle = kLineNone;
    clipart->Recalculate(&document.Objects, true);
    clipart->Selected = true;
  }
  Finish(document, caption);
}
