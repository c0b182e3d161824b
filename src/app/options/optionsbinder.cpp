/*
 * Binds Edit > Options to TOptionsCommand. Run ends the active model's operation and passes the
 * context's preferences, store, dialogs and model windows, lending the command two dialog hooks
 * built here. The controls are refreshed after the command returns.
 */
#include "app/options/optionsbinder.h"

#include <QMainWindow>

#include "app/dialogs/fillpropertiesform.h"
#include "app/dialogs/modelsizeform.h"
#include "app/modelform.h"
#include "app/options/optionscommand.h"
#include "app/shell/modelwindows.h"

namespace {

std::optional<TFillChoice> AskFill(QWidget* parent, const TFillChoice& preset)
{
  TFillPropertiesForm form(parent);
  form.SetValues(preset.FaceColor, preset.BackColor, preset.PatternIndex, preset.GradientIndex,
                 preset.FillStyle, std::nullopt, false);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // Only the fill style, pattern and gradient come back from the dialog; the colours stay those of
  // the preset.
  TFillChoice choice = preset;
  choice.FillStyle = static_cast<std::uint8_t>(form.FillStyle());
  choice.PatternIndex = static_cast<std::uint8_t>(form.PatternIndex());
  choice.GradientIndex = static_cast<std::uint8_t>(form.GradientIndex());
  return choice;
}

std::optional<TPageChoice> AskPages(QWidget* parent, const TPageChoice& preset)
{
  TModelSizeForm form(parent);
  form.SetValues(preset.PagesAcross, preset.PagesDown, preset.Orientation);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return TPageChoice{form.Across(), form.Down(), form.Orientation()};
}

}  // namespace

TOptionsBinder::TOptionsBinder(TCommandContext& context) : TCommandBinder(context)
{
  Bind(
      TCommandId::EditOptions, [this] { Run(); }, rules::Always);
}

void TOptionsBinder::Run()
{
  TOptionsHooks hooks;
  hooks.FillProperties = AskFill;
  hooks.PageSetup = AskPages;
  TModelForm* active = Context().ActiveModel();
  // The operation in the active model is ended before the dialog opens, and only when a model is
  // active.
  if (active) active->EndOperation();
  TOptionsCommand::Run(&Context().Window(), Context().Preferences(), Context().Store(),
                       Context().Dialogs(), active, Context().Windows().Models(), hooks);
  // The controls are refreshed whatever the outcome, since Restore Default Preferences can change
  // the record even when the dialog is cancelled.
  Context().UpdateControls();
}
