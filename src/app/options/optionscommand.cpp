#include "app/options/optionscommand.h"

#include <QDir>

#include "app/modelform.h"
#include "document/modeldocument.h"
#include "interaction/modelpaintbox.h"

TOptionsResult TOptionsCommand::Run(QWidget* parent, TPreferences& preferences,
                                    TSettingsStore& store, IDialogService& dialogs,
                                    TModelForm* active, const QList<TModelForm*>& models,
                                    const TOptionsHooks& hooks)
{
  // The model the user was looking at when the dialog opened is the one OK applies to.
  const TOptionsResult result = TOptionsDialog::Run(parent, preferences, store, dialogs, hooks);
  Finish(result, preferences, active, models);
  return result;
}

void TOptionsCommand::Finish(TOptionsResult result, const TPreferences& preferences,
                             TModelForm* active, const QList<TModelForm*>& models)
{
  if (result != TOptionsResult::Cancelled) {
    const QString folder = preferences.Text("Model Folder");
    if (!folder.isEmpty() && !QDir(folder).exists()) QDir().mkpath(folder);
    if (result == TOptionsResult::Apply)
      for (TModelForm* form : models)
        ApplyPreferencesToModel(preferences, *form);
    else if (active)
      ApplyPreferencesToModel(preferences, *active);
  }
  // The choices that steer the windows (the model menu, the bee cursors, what Standardise
  // copies, the text beep) are read from the one record by every window, not only by those
  // given the model attributes.
  for (TModelForm* form : models)
    form->PaintBox().PreferencesChanged();
}

void TOptionsCommand::ApplyPreferencesToModel(const TPreferences& preferences, TModelForm& form)
{
  form.EndOperation();
  TModelDocument& document = form.Document();
  preferences.ApplyToModel(document);
  document.ChangePending = true;
  document.RecordUndo(QStringLiteral("Options Change"));
  form.Repaint();
}
