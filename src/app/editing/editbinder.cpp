/*
 * Binds the Edit menu's commands to their handlers and state rules. Undo and Select All are
 * wrapped by onEditor, which first offers the command to an open text editor and falls back to the
 * model only when the editor does not take it. Redo deals with the editor itself. The rules set
 * enabling and captions from a TCommandState, and FollowEditor refreshes the edit commands
 * whenever an editor's state or the clipboard changes.
 */
#include "app/editing/editbinder.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/shell/filefilters.h"
#include "app/text/edittext.h"
#include "app/text/texteditors.h"
#include "document/modeldocument.h"
#include "interaction/modelpaintbox.h"
#include "io/undorecorder.h"

namespace {

// Undo and Redo say what they would undo: the editor's typing in text mode, else the step
// the model names; the hint says the same without the access key.
TControlState UndoRule(const TCommandState& state)
{
  if (const std::optional<TTextEditState> editor = state.TextEditor())
    return editor->CanUndo
               ? TControlState{true,
                               {},
                               QStringLiteral("&Undo Typing"),
                               QStringLiteral("Undo Typing")}
               : TControlState{
                     false, {}, QStringLiteral("Can't &Undo"), QStringLiteral("Can't Undo")};
  // With no model window open, the captions carry no access key.
  if (!state.HasModel())
    return {false, {}, QStringLiteral("Can't Undo"), QStringLiteral("Can't Undo")};
  // The recorder gives both whether a step can be undone and its caption, which serves as text and
  // hint alike.
  const auto [can, caption] = TUndoRecorder::UndoCaption(*state.Document());
  return {can, {}, caption, caption};
}

TControlState RedoRule(const TCommandState& state)
{
  // The editor has no redo of its own.
  if (state.TextEditor())
    return {false, {}, QStringLiteral("Can't &Redo"), QStringLiteral("Can't Redo")};
  if (!state.HasModel())
    return {false, {}, QStringLiteral("Can't Redo"), QStringLiteral("Can't Redo")};
  const auto [can, caption] = TUndoRecorder::RedoCaption(*state.Document());
  return {can, {}, caption, caption};
}

TControlState SelectAllRule(const TCommandState& state)
{
  // In an editor, Select All is enabled only while the editor holds text; otherwise it is enabled
  // while the model has objects.
  if (const std::optional<TTextEditState> editor = state.TextEditor())
    return {.Enabled = editor->HoldsText};
  return {.Enabled = state.HasObjects()};
}

}  // namespace

TEditBinder::TEditBinder(TCommandContext& context) : TModelCommandBinder(context)
{
  using enum TCommandId;
  // While an editor is open these act on its text, not on the model.
  const auto onEditor = [this](TTextCommand command, TCommandRegistry::THandler model) {
    // The form is looked up when the command runs, not when it is bound, so the handler follows
    // whichever model window is active.
    return [this, command, model] {
      TModelForm* form = Context().ActiveModel();
      // ApplyToTextEditor returns true when an editor took the command, and the model handler is
      // then skipped.
      if (form && ApplyToTextEditor(*form, command)) return;
      model();
    };
  };
  Bind(EditUndo,
       onEditor(TTextCommand::Undo,
                [this] {
                  if (TModelForm* form = Context().ActiveModel())
                    form->Recorder().Undo(form->Document());
                  // The controls are updated even when no model window is active.
                  Context().UpdateControls();
                }),
       UndoRule);
  Bind(
      EditRedo,
      [this] {
        TModelForm* form = Context().ActiveModel();
        // The editor has no redo of its own: Redo only gives it the focus back.
        if (form && form->TextEditors().ActiveBox()) return form->TextEditors().Focus();
        if (form) form->Recorder().Redo(form->Document());
        Context().UpdateControls();
      },
      RedoRule);
  Bind(EditSelectAll,
       onEditor(TTextCommand::SelectAll, OnCommands([](TModelCommands& c) { c.SelectAll(); })),
       SelectAllRule);
  Bind(EditDelete, OnCommands([](TModelCommands& c) { c.Delete(); }));
  Bind(EditInsertShortcut, OnModel([this](TModelForm& form) { InsertShortcut(form); }));
  // A clipboard change can change what Paste allows while editing, so it also refreshes the edit
  // commands.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TEditBinder::FollowEditor);
}

void TEditBinder::ModelWindowAdded(TModelForm& form)
{
  // Each model window has to pass through here, or the commands would not follow its editor's
  // changes.
  connect(&form.TextEditors(), &TTextEditors::EditorStateChanged, this, &TEditBinder::FollowEditor);
}

void TEditBinder::FollowEditor()
{
  const TCommandState state = Context().State();
  // Without an open editor nothing is refreshed here, and the model-mode states are left as they
  // are.
  if (!state.TextEditor()) return;
  using enum TCommandId;
  Commands().Update(state, {EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditSelectAll});
}

void TEditBinder::InsertShortcut(TModelForm& form)
{
  TFileRequest request;
  request.Title = QStringLiteral("Create Shortcut");
  request.Filter = filefilters::kProgram;
  // Cancelling the dialog leaves the model untouched.
  const std::optional<TFileChoice> choice = Context().Dialogs().OpenFiles(request);
  if (!choice) return;
  // The form's current operation is ended before the document changes; the shortcut is made from
  // the first chosen file.
  form.EndOperation();
  form.Document().InsertShortcut(choice->Files.front());
  form.Repaint();
}
