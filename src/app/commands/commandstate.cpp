/*
 * Answers the control rules' questions about the program at one moment. The active form and its
 * document are captured once in the constructor, while the remaining facts are read from the model
 * windows, the active text box and the system clipboard only when a rule asks.
 */
#include "app/commands/commandstate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>
#include <QTextEdit>

#include "app/clipboard/desktopclipboard.h"
#include "app/modelform.h"
#include "app/shell/modelwindows.h"
#include "app/text/texteditors.h"

// form_ and document_ are fixed here, so the state always speaks of the window that was active
// when it was made; document_ is null exactly when form_ is.
TCommandState::TCommandState(const TModelWindows& windows, const TModelHistory* history)
    : windows_(windows),
      history_(history),
      form_(windows.ActiveModel()),
      document_(form_ ? &form_->Document() : nullptr)
{
}

bool TCommandState::SurveyMode() const
{
  return windows_.SurveyMode();
}

bool TCommandState::AnyModified() const
{
  // True at the first model with unsaved changes, and false when no model is open.
  for (const TModelForm* open : windows_.Models())
    if (open->Document().Modified) return true;
  return false;
}

const CGPObject* TCommandState::FirstSelected() const
{
  return document_ ? document_->FirstSelected() : nullptr;
}

std::optional<TTextEditState> TCommandState::TextEditor() const
{
  // No form or no active box gives none, so the edit rules can tell a missing editor from an empty
  // one.
  const QTextEdit* box = form_ ? form_->TextEditors().ActiveBox() : nullptr;
  if (!box) return std::nullopt;
  TTextEditState state;
  state.HoldsText = !box->document()->isEmpty();
  state.HasSelection = box->textCursor().hasSelection();
  state.CanUndo = box->document()->isUndoAvailable();
  return state;
}

TClipboardContents TCommandState::Clipboard() const
{
  TClipboardContents contents;
  // When the clipboard offers no data, every kind reads as false.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
    contents.Objects = TDesktopClipboard::HoldsObjects(data);
    contents.Text = data->hasText();
    contents.Html = data->hasHtml();
    contents.Picture = TDesktopClipboard::HoldsPicture(data);
  }
  return contents;
}
