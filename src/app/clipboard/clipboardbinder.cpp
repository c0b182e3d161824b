/*
 * Binds Copy, Cut, Paste, Paste as Cogis and Insert Model to a model clipboard that runs on the
 * desktop clipboard, and attaches file drop handlers to the document area and to each new model
 * window. Each edit command is offered first to the active text editor, and goes to the model only
 * when the editor does not take it. Insert Model asks for a file and merges it into the active
 * model; with no model open, it opens the file in a window instead.
 */
#include "app/clipboard/clipboardbinder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>

#include "app/clipboard/filedrops.h"
#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/settings/preferences.h"
#include "app/shell/filefilters.h"
#include "app/shell/modelwindows.h"
#include "app/text/edittext.h"
#include "interaction/modelpaintbox.h"
#include "io/clipboard/modelinsertion.h"
#include "platform/streams/streamerror.h"

namespace {

// The hourglass for as long as a model is inserted, however it ends.
class TBusyCursor {
 public:
  // The override is set in the constructor and restored in the destructor, so the two stay paired
  // even when the insertion throws; copying is deleted so that one set is never restored twice.
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Cut and Copy need a selection: the editor's text selection while an editor is open, otherwise
// any selected object.
TControlState CutRule(const TCommandState& state)
{
  if (const std::optional<TTextEditState> editor = state.TextEditor())
    return {.Enabled = editor->HasSelection};
  return {.Enabled = state.AnySelected()};
}

TControlState PasteRule(const TCommandState& state)
{
  const TClipboardContents held = state.Clipboard();
  // The editor takes text only.
  if (state.TextEditor()) return {.Enabled = held.Text};
  // Without an editor, paste needs a model and some clipboard content the model clipboard can use:
  // objects, a picture, text or HTML.
  return {.Enabled = state.HasModel() && (held.Objects || held.Picture || held.Text || held.Html)};
}

}  // namespace

TClipboardBinder::TClipboardBinder(TCommandContext& context) : TCommandBinder(context)
{
  using enum TCommandId;
  // While an editor is open these act on its text, not on the model.
  const auto onEditor = [this](TTextCommand command, std::function<void(TModelForm&)> model) {
    // The editor is tried first; only when it declines does a missing model become an error, and
    // model work is followed by a control update because a cut or paste changes what the rules
    // read.
    return [this, command, model = std::move(model)] {
      TModelForm* form = Context().ActiveModel();
      if (form && ApplyToTextEditor(*form, command)) return;
      if (!form) return Context().ReportError();
      model(*form);
      Context().UpdateControls();
    };
  };
  Bind(EditCopy,
       onEditor(TTextCommand::Copy,
                [this](TModelForm& form) { clipboard_.CopySelection(form.Document()); }),
       CutRule);
  Bind(EditCut,
       onEditor(TTextCommand::Cut,
                [this](TModelForm& form) {
                  // The form's current operation is ended before the selection leaves the
                  // document.
                  form.EndOperation();
                  clipboard_.CutSelection(form.Document());
                }),
       CutRule);
  Bind(EditPaste, onEditor(TTextCommand::Paste, [this](TModelForm& form) { Paste(form, false); }),
       PasteRule);
  Bind(EditPasteAsCogis,
       onEditor(TTextCommand::Paste, [this](TModelForm& form) { Paste(form, true); }), PasteRule);
  Bind(
      EditInsertModel, [this] { InsertModel(); }, rules::Always);

  // Paste follows the clipboard as other programs change it.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    // Only the two paste commands are refreshed, since their rule is the one that reads the
    // clipboard contents.
    Commands().Update(Context().State(), {EditPaste, EditPasteAsCogis});
  });

  // The document area's handler has no form, so it opens model files only; the viewport owns it.
  new TFileDrops(context, nullptr, Context().Windows().Area().viewport());
}

void TClipboardBinder::ModelWindowAdded(TModelForm& form)
{
  clipboard_.ResetCascade();
  // The handler is owned by the form's paint box, so it ends with the window.
  new TFileDrops(Context(), &form, &form.PaintBox());
}

void TClipboardBinder::Paste(TModelForm& form, bool asCogis)
{
  form.EndOperation();
  // An empty or foreign clipboard pastes nothing, without a word.
  clipboard_.PasteClipboard(form.Document(), asCogis);
}

void TClipboardBinder::InsertModel()
{
  TModelForm* form = Context().ActiveModel();
  TFileRequest request;
  request.Title = QStringLiteral("Insert Model");
  // The file dialog starts in the active model's save folder, or in the preferred model folder
  // when no model is open.
  request.Folder =
      form ? Context().Windows().SaveFolder(*form) : Context().Preferences().Text("Model Folder");
  request.Filter = filefilters::kModel;
  request.PreviewModels = true;
  const std::optional<TFileChoice> choice = Context().Dialogs().OpenFiles(request);
  // A cancelled dialog or an empty choice does nothing; when several files are chosen, only the
  // first is used.
  if (!choice || choice->Files.isEmpty()) return;
  const QString& path = choice->Files.front();
  // Without a model to insert into, the model opens as itself.
  if (!form) {
    Context().Windows().OpenModel(path, false);
    Context().UpdateControls();
    return;
  }
  form->EndOperation();
  try {
    const TBusyCursor busy;
    TModelInsertion::InsertModelFile(form->Document(), path);
  } catch (const EStreamError& error) {
    Context().ReportError(error.Message());
  }
  Context().UpdateControls();
}
