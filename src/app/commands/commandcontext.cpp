#include "app/commands/commandcontext.h"

#include "app/commands/commandregistry.h"
#include "app/dialogs/dialogservice.h"
#include "app/shell/modelwindows.h"

TModelForm* TCommandContext::ActiveModel() const
{
  return parts_.Windows.ActiveModel();
}

void TCommandContext::ReportError(const QString& message) const
{
  parts_.Dialogs.ReportError(message);
}

void TCommandContext::ShowHelpPage(const QString& page) const
{
  if (showHelp_)
    showHelp_(page);
  else
    ReportError();
}

TCommandState TCommandContext::State() const
{
  return TCommandState(parts_.Windows, history_);
}

void TCommandContext::UpdateControls() const
{
  parts_.Commands.Update(State());
}
