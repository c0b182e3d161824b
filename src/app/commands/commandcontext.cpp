/*
 * Passes the features' requests on to the main window's parts held in TParts, with plain fallbacks
 * while help or navigation has lent no function.
 */
#include "app/commands/commandcontext.h"

#include <QSplitter>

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
  // Without a lent help function, asking for a page reports an error with no message.
  if (showHelp_)
    showHelp_(page);
  else
    ReportError();
}

void TCommandContext::PlaceAboveModels(QWidget* bar) const
{
  // Each bar goes in at index 0, so the bar placed last is on top, and none can be collapsed.
  parts_.ModelArea.insertWidget(0, bar);
  parts_.ModelArea.setCollapsible(0, false);
  // The models take the room the bars leave.
  parts_.ModelArea.setStretchFactor(0, 0);
  // The last widget of the splitter takes all spare height, while a bar at index 0 keeps its own
  // size.
  parts_.ModelArea.setStretchFactor(parts_.ModelArea.count() - 1, 1);
}

TModelForm* TCommandContext::ShowLinkedModel(TModelForm* open, const QString& path) const
{
  if (showModel_) return showModel_(open, path);
  // The fallback opens the path only when no window is given, and activates the result when there
  // is one; a failed open returns null.
  TModelForm* form = open ? open : parts_.Windows.OpenModel(path, false);
  if (form) parts_.Windows.Activate(form);
  return form;
}

TCommandState TCommandContext::State() const
{
  // The state is built anew on each call from the windows and the shared history, which stays null
  // until navigation shares it.
  return TCommandState(parts_.Windows, history_);
}

void TCommandContext::UpdateControls() const
{
  parts_.Commands.Update(State());
}
