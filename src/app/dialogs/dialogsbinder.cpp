/*
 * Binds the model dialogs: each command ends the active form's current operation and then opens
 * its dialog over the main window. The magnifier is made on first use and held through a QPointer,
 * so a destroyed window reads as absent. A follower keeps it on the active model at every full
 * update.
 */
#include "app/dialogs/dialogsbinder.h"

#include <QMainWindow>

#include "app/dialogs/fillpropertiesform.h"
#include "app/dialogs/magnifier.h"
#include "app/dialogs/modelsizeform.h"
#include "app/dialogs/summarydlg.h"
#include "app/modelform.h"
#include "app/toolbars/dropdownmenus.h"

TDialogsBinder::TDialogsBinder(TCommandContext& context) : TCommandBinder(context)
{
  using enum TCommandId;
  // Page Setup and Model Size open the same dialog.
  for (TCommandId id : {FilePageSetup, ModelSize})
    Bind(id, OnModel([&context](TModelForm& form) {
           form.EndOperation();
           RunPageSetup(&context.Window(), form);
         }));
  Bind(FileSummary, OnModel([&context](TModelForm& form) {
         form.EndOperation();
         RunModelDetails(&context.Window(), form.Document());
       }));
  // Fill Properties is not a table command; the fill drop-down receives the work directly.
  context.DropDowns().SetFillProperties(OnModel([&context](TModelForm& form) {
    form.EndOperation();
    RunFillProperties(&context.Window(), form.Document());
  }));
  // The magnifier's item and button are checked while it shows.
  for (TCommandId id : {ViewMagnifier, MagnifierButton})
    Bind(
        id, [this] { ToggleMagnifier(); },
        [this](const TCommandState&) -> TControlState {
          // Unchecked while the magnifier has not been made or is hidden; the rule leaves Enabled
          // at its default, so the command is enabled with or without a model.
          return {.Checked = magnifier_ && magnifier_->isVisible()};
        });
  Commands().Follow([this](const TCommandState&) {
    TModelForm* form = Context().ActiveModel();
    // The magnifier's model is reset only when the active model has changed.
    if (magnifier_ && magnifier_->Model() != form) magnifier_->SetModel(form);
  });
}

void TDialogsBinder::ToggleMagnifier()
{
  if (!magnifier_) {
    // Made once and reused; each change of its visibility updates the controls so that the check
    // marks follow.
    magnifier_ = new TMagnifier(&Context().Window());
    connect(magnifier_, &TMagnifier::VisibilityChanged, this,
            [this] { Context().UpdateControls(); });
  }
  // The model is set before the window is shown, so it never opens on a model that is no longer
  // active.
  magnifier_->SetModel(Context().ActiveModel());
  magnifier_->setVisible(!magnifier_->isVisible());
}
