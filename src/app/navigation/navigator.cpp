/*
 * Carries out navigation between models: following gateways and links, To Last Model, Back and
 * Forward, the control model and the main view. Models reached here go through OpenModel and then
 * ShowModel, which activates the window and pushes it on the history. WindowActivated and
 * WindowClosed keep the history in step with windows opened or closed by other means. Links that
 * are not models go to the desktop through shell_, and a missing model file is searched for
 * through locator_.
 */
#include "app/navigation/navigator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/commands/commandcontext.h"
#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/navigation/filesearch.h"
#include "app/settings/preferences.h"
#include "app/shell/helptopics.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "io/linkpaths.h"
#include "model/layers/gateway.h"
#include "model/layers/linkedmodels.h"

namespace {

const QString kTitle = QStringLiteral("Mindorra");

// The model that follows a link is busy until the link has been followed, on every path out,
// errors included; the window may close meanwhile.
class TBusyModel {
 public:
  // Marks the model busy and shows the wait cursor for the life of this object.
  explicit TBusyModel(TModelForm& form) : form_(&form)
  {
    form.Document().ChangeMode(opBusy);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TBusyModel()
  {
    QApplication::restoreOverrideCursor();
    // The window may have closed while busy, hence the QPointer. Only opBusy is reset, so a mode
    // changed meanwhile stays as it is.
    if (form_ && form_->Document().Mode == opBusy) form_->Document().ChangeMode(opNone);
  }
  TBusyModel(const TBusyModel&) = delete;
  TBusyModel& operator=(const TBusyModel&) = delete;

 private:
  QPointer<TModelForm> form_;
};

TGateway* GatewayBySerial(TModelDocument& document, std::int32_t serial)
{
  for (CGPObject* object : document.Objects)
    if (object->Serial == serial)
      if (auto* gateway = dynamic_cast<TGateway*>(object)) return gateway;
  return nullptr;
}

void Record(TModelForm& form, const QString& caption)
{
  // Marks the model as changed and records the link change as one undo step under the caption.
  form.Document().ChangePending = true;
  form.Document().RecordUndo(caption);
  form.Repaint();
}

}  // namespace

TNavigator::TNavigator(TCommandContext& context)
    : context_(context),
      shell_(desktop_, context.Dialogs()),
      locator_([this](const QString& path, const QStringList& roots) {
        // The search dialog is parented to the main window.
        return TBrokenLinkForm::Locate(&context_.Window(), path, roots);
      })
{
}

// ---- Windows ------------------------------------------------------------------------------

TModelForm* TNavigator::FormOf(const TModelDocument* document) const
{
  if (!document) return nullptr;
  for (TModelForm* form : context_.Windows().Models())
    if (&form->Document() == document) return form;
  return nullptr;
}

TModelForm* TNavigator::FormOf(const QObject* window) const
{
  if (!window) return nullptr;
  for (TModelForm* form : context_.Windows().Models())
    if (form == window) return form;
  return nullptr;
}

QString TNavigator::EntryFileName(const TModelHistory::TEntry& entry)
{
  // An open model window gives its document's file name as it is now; a closed one gives the name
  // stored when it closed.
  if (const auto* form = qobject_cast<const TModelForm*>(entry.Window.data()))
    return form->Document().FileName;
  return entry.FileName;
}

QString TNavigator::BaseFolder(const TModelForm& form) const
{
  return TLinkPaths::BaseFolder(form.Document(), context_.Preferences().Text("Model Folder"));
}

TModelForm* TNavigator::OpenModel(const QString& path, TModelForm* initiator)
{
  TModelForm* form = context_.Windows().OpenModel(path, false, initiator);
  context_.UpdateControls();
  return form;
}

void TNavigator::ShowModel(TModelForm* form)
{
  if (!form) return;
  context_.Windows().Activate(form);
  form->setFocus(Qt::OtherFocusReason);
  // The activation may already have pushed this window; pushing the current window again moves
  // nothing.
  history_.Push(form, form->Document().FileName);
  context_.UpdateControls();
}

void TNavigator::WindowActivated(TModelForm* form)
{
  if (form) history_.Push(form, form->Document().FileName);
}

void TNavigator::WindowClosed(TModelForm& form)
{
  // From now on no undo can bring back a link to this window.
  TLinkedModels::Unregister(&form.Document());
  // A model with a file can be reopened from its entry later, so that entry stays; an unnamed
  // model cannot be, so its entries go.
  if (form.Document().Named)
    history_.ForgetWindow(&form, form.Document().FileName);
  else
    history_.RemoveWindow(&form);
}

// ---- Following links ----------------------------------------------------------------------

void TNavigator::FollowGateway(TModelForm& form, TGateway& gateway)
{
  if (!gateway.HasGateway()) return context_.ReportError();
  // A gateway tied to a model in memory, or one whose link names a model file, opens a model; any
  // other link is handed on.
  if (gateway.LinkedModel || TLinkPaths::IsModelLink(gateway.Link))
    OpenLinkedModel(form, gateway);
  else
    FollowLink(form, gateway.Link);
}

void TNavigator::OpenLinkedModel(TModelForm& form, TGateway& gateway)
{
  // The search for a moved file lets the program run: the model and its gateway are found
  // again afterwards rather than trusted to still be there.
  const QPointer<TModelForm> origin(&form);
  const std::int32_t serial = gateway.Serial;
  const QString link = gateway.Link;
  // Used as it is only when the link is empty, that is, when the gateway is tied to a model in
  // memory alone.
  TModelForm* target = FormOf(gateway.LinkedModel);
  {
    // Scoped so that the busy state and the cursor end before the target is shown.
    const TBusyModel busy(form);
    if (!link.isEmpty()) {
      target = nullptr;
      TModelDocument& document = form.Document();
      const QString path = TLinkPaths::Resolve(link, BaseFolder(form));
      if (document.Named && TLinkPaths::SameFile(path, document.FileName)) {
        // A gateway to its own model shows the model's main view.
        if (TModelView(document).HasMainView()) {
          TModelView(document).ToMainView();
          form.Repaint();
        } else {
          // A link to its own model with no main view shows the model itself.
          target = &form;
        }
      } else if (QFileInfo(path).isFile()) {
        target = OpenModel(path, &form);
      } else {
        const TBrokenLinkForm::TResult found =
            locator_(path, TFileSearch::Roots(path, BaseFolder(form), QDir::homePath()));
        // The search may run for a while and let windows close, so the gateway is looked up again
        // by its serial.
        TGateway* again = origin ? GatewayBySerial(origin->Document(), serial) : nullptr;
        IDialogService& dialogs = context_.Dialogs();
        if (found.Outcome == TBrokenLinkForm::TOutcome::Found) {
          dialogs.Beep(TBeep::Question);
          const TAnswer relink = dialogs.Ask(
              TBoxKind::Question, kTitle,
              QStringLiteral("The linked model %1 is not where the link says.\r\rMindorra "
                             "found a model of that name at\r%2\r\rLink the gateway to it and "
                             "open it?")
                  .arg(path, found.Path),
              TButtons::YesNo);
          if (relink == TAnswer::Yes) {
            if (again) {
              again->SetLink(TLinkPaths::Stored(found.Path, BaseFolder(*origin)), nullptr);
              Record(*origin, QStringLiteral("Link Gateway"));
            }
            // Opens the found file even when the gateway is gone. A closed origin gives a null
            // initiator.
            target = OpenModel(found.Path, origin);
          }
        } else if (found.Outcome == TBrokenLinkForm::TOutcome::NotFound) {
          dialogs.Beep(TBeep::Exclamation);
          const TAnswer remove = dialogs.Ask(
              TBoxKind::Warning, kTitle,
              QStringLiteral("The linking file could not be found.\rDo you wish to remove "
                             "the link?"),
              TButtons::YesNo);
          if (remove == TAnswer::Yes && again) {
            again->SetLink(QString(), nullptr);
            Record(*origin, QStringLiteral("Remove Link"));
          }
        }
      }
    }
  }
  // Does nothing when the target is null.
  ShowModel(target);
}

void TNavigator::ShowHelpTopic(const QString& link)
{
  const std::optional<TSpecialLink> special = TGateway::ParseSpecialLink(link);
  if (special && special->Kind == TSpecialLink::TKind::Help) {
    context_.ShowHelpPage(THelpTopics::Page(special->HelpContext));
    return;
  }
  // mid(8) drops "CGPHELP" and its separator, so "CGPHELP:12x" reports "12x".
  context_.ReportError(QStringLiteral("\"%1\" is not a valid help topic number.").arg(link.mid(8)));
}

void TNavigator::FollowLink(TModelForm& form, const QString& link)
{
  if (link.isEmpty()) return;
  if (const std::optional<TSpecialLink> special = TGateway::ParseSpecialLink(link)) {
    switch (special->Kind) {
      case TSpecialLink::TKind::Help:
        return ShowHelpTopic(link);
      case TSpecialLink::TKind::LastModel:
        return ToLastModel();
      case TSpecialLink::TKind::ControlModel:
        return ControlModel();
      case TSpecialLink::TKind::MainView:
        if (TModelForm* active = context_.ActiveModel()) ToMainView(*active);
        return;
    }
  }
  // "CGPHELP", a separator and something that is no number.
  if (link.size() > 8 && link.startsWith(QLatin1String("CGPHELP"), Qt::CaseInsensitive) &&
      !link.at(7).isLetterOrNumber())
    return ShowHelpTopic(link);
  QString target = link;
  if (!TLinkPaths::IsAddress(link)) {
    // A relative link is taken from the model's base folder.
    target = TLinkPaths::Resolve(link, BaseFolder(form));
    // A bare host name is a web page, unless a file of that name sits beside the model.
    if (!QFileInfo::exists(target) && link.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
      target = QStringLiteral("http://") + link;
  }
  // What the desktop cannot open it says in its own way.
  shell_.OpenPath(target);
}

// ---- The history --------------------------------------------------------------------------

void TNavigator::ToLastModel()
{
  // Second is the model before the one shown now.
  const std::optional<TModelHistory::TEntry> last = history_.Peek(TModelHistory::TWhich::Second);
  if (!last) return context_.ReportError();
  // Going back forgets the model left.
  history_.Pop();
  history_.Pop();
  TModelForm* target = FormOf(last->Window.data());
  if (target) {
    // A window still open is maximized again; a closed one is reopened from its file name.
    if (QMdiSubWindow* window = context_.Windows().WindowOf(target)) window->showMaximized();
  } else if (!last->FileName.isEmpty()) {
    target = OpenModel(last->FileName, context_.ActiveModel());
  }
  ShowModel(target);
  context_.UpdateControls();
}

void TNavigator::Step(std::optional<TModelHistory::TEntry> entry)
{
  if (!entry) return context_.ReportError();
  // Set before opening, so that the push from the activation signal or from ShowModel takes the
  // stepped-to entry in place and adds nothing.
  history_.BeginStep(entry->Id);
  TModelForm* target = FormOf(entry->Window.data());
  if (!target && !entry->FileName.isEmpty())
    target = OpenModel(entry->FileName, context_.ActiveModel());
  if (target) {
    ShowModel(target);
  } else {
    // A model that can no longer be opened is no step of the way.
    history_.Remove(entry->Id);
  }
  // Cleared whatever happened, so a later activation does not take the old entry.
  history_.EndStep();
  context_.UpdateControls();
}

void TNavigator::Back()
{
  Step(history_.BackEntry());
}

void TNavigator::Forward()
{
  Step(history_.ForwardEntry());
}

void TNavigator::ControlModel()
{
  const QString path = context_.Preferences().Text("Control Model");
  const QString choose =
      QStringLiteral("\r\rChoose your home model on the Other page of Edit > Options.");
  // Both an empty preference and a path that is no file get an explanation instead of an attempt
  // to open.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    context_.Dialogs().Message(
        TBoxKind::Information, kTitle,
        (path.isEmpty() ? QStringLiteral("No Control Model has been chosen.")
                        : QStringLiteral("Your Control Model, %1, could not be found.").arg(path)) +
            choose);
    return;
  }
  ShowModel(OpenModel(path, context_.ActiveModel()));
}

// ---- The main view ------------------------------------------------------------------------

void TNavigator::ToMainView(TModelForm& form)
{
  TModelView(form.Document()).ToMainView();
  form.Repaint();
  context_.UpdateControls();
}

void TNavigator::SetMainView(TModelForm& form)
{
  IDialogService& dialogs = context_.Dialogs();
  dialogs.Beep(TBeep::Question);
  // Any answer but Yes leaves the main view as it is.
  if (dialogs.Ask(TBoxKind::Question, kTitle,
                  QStringLiteral("Are you sure you wish to change the Main View?"),
                  TButtons::YesNo) != TAnswer::Yes)
    return;
  form.EndOperation();
  TModelView(form.Document()).SetMainViewToCurrent();
  context_.UpdateControls();
}
