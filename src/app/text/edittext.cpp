/*
 * Starts editing the document's context object through the paint box's machine, or sends an edit
 * command to the active text box. Editing is refused with a beep when no context object is set,
 * when the object is no longer in the document, or when the form is busy.
 */
#include "app/text/edittext.h"

#include <QTextEdit>

#include "app/modelform.h"
#include "app/text/texteditors.h"
#include "document/modeldocument.h"
#include "interaction/modelpaintbox.h"

bool EditContextText(TModelForm& form)
{
  TModelDocument& document = form.Document();
  CGPObject* object = document.ContextObject;
  if (!object || document.IndexOf(object) < 0 || form.Busy()) {
    document.Beep();
    return false;
  }
  // Already editing: the editor moves to the object within the same period.
  return form.PaintBox().Machine().EditText(object);
}

bool ApplyToTextEditor(TModelForm& form, TTextCommand command)
{
  QTextEdit* box = form.TextEditors().ActiveBox();
  if (!box) return false;
  switch (command) {
    case TTextCommand::Undo:
      box->undo();
      break;
    case TTextCommand::Cut:
      box->cut();
      break;
    case TTextCommand::Copy:
      box->copy();
      break;
    case TTextCommand::Paste:
      box->paste();
      break;
    case TTextCommand::SelectAll:
      box->selectAll();
      break;
  }
  // Focus goes back to the box so the next keystroke lands in it.
  box->setFocus();
  return true;
}
