/*
 * Binds the File menu's commands: new, open, close, save, save as, save all, e-mail, image export,
 * exit and survey mode. Pairs of command ids share one handler. Saving is disabled in survey mode,
 * and Save also needs the document to be modified. Handlers that change windows or documents call
 * UpdateControls afterwards, so every rule is worked out again. The mail sender mail_ is built on
 * the context's dialog service.
 */
#include "app/files/filebinder.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiSubWindow>

#include "app/dialogs/dialogservice.h"
#include "app/files/savebyextension.h"
#include "app/modelform.h"
#include "app/settings/preferences.h"
#include "app/shell/filefilters.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"

namespace {

const QString kTitle = QStringLiteral("Mindorra");
// The survey-mode item sits apart at the end of the menu bar, padded while it is off.
const QString kSurveyOff = QStringLiteral("Survey Mode        ");
const QString kSurveyOn = QStringLiteral("Survey Mode");

// Save is enabled only for an open, modified model outside survey mode.
TControlState Saving(const TCommandState& state)
{
  return {.Enabled = state.HasModel() && !state.SurveyMode() && state.Document()->Modified};
}

}  // namespace

TFileBinder::TFileBinder(TCommandContext& context)
    : TCommandBinder(context), mail_(context.Dialogs())
{
  using enum TCommandId;
  TModelWindows& windows = context.Windows();
  // The page setup question of New comes with its dialog; until then New is New Model.
  for (TCommandId id : {FileNew, NewModel})
    Bind(
        id, [this] { CreateModel(); }, rules::Always);
  for (TCommandId id : {FileOpen, OpenModel})
    Bind(
        id, [this] { Open(); }, rules::Always);
  Bind(FileClose, OnModel([this](TModelForm& form) { Close(form); }));
  for (TCommandId id : {FileSave, SaveModel})
    Bind(id, OnModel([&windows](TModelForm& form) { windows.Save(form); }), Saving);
  Bind(FileSaveAs, OnModel([&windows](TModelForm& form) { windows.SaveAs(form); }),
       [](const TCommandState& state) -> TControlState {
         return {.Enabled = state.HasModel() && !state.SurveyMode()};
       });
  Bind(
      FileSaveAll, [this] { SaveAll(); },
      [](const TCommandState& state) -> TControlState {
        // Save All looks at every model, not just the active one, and is enabled when any of them
        // is modified.
        return {.Enabled = !state.SurveyMode() && state.AnyModified()};
      });
  for (TCommandId id : {FileEmail, SendByEmail})
    Bind(id, OnModel([this](TModelForm& form) {
           form.EndOperation();
           mail_.SendModel(form.Document());
         }));
  Bind(FileExportImage, [this] {
    TModelForm* form = Context().ActiveModel();
    // Exporting an empty model, or exporting with no model open, only reports an error.
    if (!form || form->Document().Objects.empty()) return Context().ReportError();
    ExportImage(*form);
    Context().UpdateControls();
  });
  Bind(
      FileExit, [&context] { context.Window().close(); }, rules::Always);
  Bind(
      SurveyMode, [this] { SetSurveyMode(Commands().Action(TCommandId::SurveyMode)->isChecked()); },
      [](const TCommandState& state) -> TControlState {
        // The caption switches between the padded and the unpadded text so that the item's width
        // changes with its state.
        return {.Checked = state.SurveyMode(),
                .Caption = state.SurveyMode() ? kSurveyOn : kSurveyOff};
      });
}

void TFileBinder::CreateModel()
{
  Context().Windows().CreateModelWindow();
  Context().UpdateControls();
}

void TFileBinder::Open()
{
  TFileRequest request;
  request.Title = QStringLiteral("Open Model");
  const TModelForm* model = Context().ActiveModel();
  // The dialog opens in the active model's save folder, else in the "Model Folder" preference.
  request.Folder =
      model ? Context().Windows().SaveFolder(*model) : Context().Preferences().Text("Model Folder");
  request.Filter = filefilters::kModel;
  request.MultipleFiles = true;
  request.OfferReadOnly = true;
  request.PreviewModels = true;
  const std::optional<TFileChoice> choice = Context().Dialogs().OpenFiles(request);
  if (!choice) return;
  // Several files may be chosen. Each one is opened in turn, and the controls are updated after
  // each.
  for (const QString& file : choice->Files) {
    Context().Windows().OpenModel(file, choice->ReadOnly);
    Context().UpdateControls();
  }
}

void TFileBinder::Close(TModelForm& form)
{
  form.EndOperation();
  if (QMdiSubWindow* window = Context().Windows().WindowOf(&form)) window->close();
}

void TFileBinder::SaveAll()
{
  TModelWindows& windows = Context().Windows();
  IDialogService& dialogs = Context().Dialogs();
  const QList<TModelForm*> models = windows.Models();
  // Without any model windows, only an error is reported.
  if (models.isEmpty()) return Context().ReportError();
  // Every named, modified model goes to its own file in the model format, whatever its
  // name's extension. A read-only model is never overwritten, a model without a file is
  // asked about (its placeholder name is no place to write), and a failure (reported by
  // the save) does not stop the others.
  QStringList readOnly;
  for (TModelForm* model : models) {
    model->EndOperation();
    const TModelDocument& document = model->Document();
    // Unmodified models are skipped. Read-only ones are collected for a single warning at the end.
    if (!document.Modified) continue;
    if (document.ReadOnly) {
      readOnly << model->Caption();
      continue;
    }
    if (document.Named) {
      windows.SaveModelFile(*model, document.FileName);
      continue;
    }
    // The unnamed model is activated before the question, so the window the question is about is
    // the one in front.
    windows.Activate(model);
    const TAnswer answer =
        dialogs.Ask(TBoxKind::Question, kTitle,
                    QStringLiteral("Save Changes to ") + model->Caption() + QStringLiteral(" ?"),
                    TButtons::YesNoCancel);
    // Cancel stops the loop, so later models are neither saved nor asked about. No skips this
    // model only.
    if (answer == TAnswer::Cancel) break;
    if (answer == TAnswer::Yes) windows.SaveAs(*model);
  }
  // The read-only captions are joined with "\r", one per line in the message.
  if (!readOnly.isEmpty())
    dialogs.Message(TBoxKind::Warning, kTitle,
                    QStringLiteral("These models are read-only and were not saved:\r") +
                        readOnly.join(QStringLiteral("\r")));
  Context().UpdateControls();
}

void TFileBinder::ExportImage(TModelForm& form)
{
  form.EndOperation();
  // The save dialog offers the image filters, with bmp as the default extension.
  const std::optional<QString> path = Context().Dialogs().SaveFile(Context().Windows().SaveRequest(
      form, QStringLiteral("Export Model Image"), filefilters::kImage, QStringLiteral("bmp")));
  if (!path) return;
  // The folder and the picture extension are checked before anything is written. Either failure is
  // reported and nothing is saved.
  if (!QFileInfo(*path).absoluteDir().exists())
    return Context().ReportError(QStringLiteral("The folder of \"%1\" does not exist.").arg(*path));
  if (!TSaveByExtension::IsPictureName(*path))
    return Context().ReportError(QStringLiteral("Unknown graphic format."));
  Context().Windows().Saver().Save(form, *path, [](TModelForm&, const QString&) { return false; });
}

void TFileBinder::SetSurveyMode(bool on)
{
  TModelWindows& windows = Context().Windows();
  // Each model is offered a save first; nothing is closed, and Cancel still enters it.
  if (on) windows.AskToSaveEach();
  windows.SetSurveyMode(on);
  // The title marks survey mode while it is on and goes back to plain kTitle when it is off.
  Context().Window().setWindowTitle(on ? kTitle + QStringLiteral(" - SURVEY MODE") : kTitle);
  Context().UpdateControls();
}
