/*
 * Wraps a feature's work into a command handler that runs on the active model window and refreshes
 * the controls afterwards.
 */
#include "app/commands/commandbinder.h"

TCommandRegistry::THandler TCommandBinder::OnModel(std::function<void(TModelForm&)> work) const
{
  return [this, work = std::move(work)] {
    TModelForm* form = context_.ActiveModel();
    if (!form) return context_.ReportError();
    work(*form);
    context_.UpdateControls();
  };
}
