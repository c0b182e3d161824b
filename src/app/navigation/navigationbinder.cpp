/*
 * Wires navigation into the command system. It owns the navigator and the link commands, binds
 * each navigation command to an action and an enabling rule, and fills the Navigate menu. It
 * passes model window activation, saving and closing on to the navigator and the link commands.
 * The history is shared with the context for the rules, and a model shower is lent to other
 * features; the destructor withdraws both. An application-wide event filter turns the mouse's back
 * and forward buttons into the Back and Forward commands.
 */
#include "app/navigation/navigationbinder.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "app/commands/commandtable.h"
#include "app/modelform.h"
#include "app/navigation/linkcommands.h"
#include "app/navigation/navigatemenu.h"
#include "app/navigation/navigator.h"
#include "app/settings/preferences.h"
#include "app/shell/mainmenus.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "interaction/modelpaintbox.h"
#include "model/layers/gateway.h"
#include "platform/datafolders.h"

namespace {

// A step to an entry of the history: its hint names the model, and without one the command
// is off with the table's hint.
TControlState WithHistoryEntry(TCommandId id, const std::optional<TModelHistory::TEntry>& entry,
                               const QString& hint)
{
  // With no entry, the table's own hint is used. With one, the given prefix gets the entry's file
  // name, e.g. "Back|Goes back to " followed by "Cogis.mdl".
  if (!entry) return {.Enabled = false, .Hint = QString::fromUtf8(TCommandTable::Row(id).Hint)};
  return {.Enabled = true, .Hint = hint + QFileInfo(TNavigator::EntryFileName(*entry)).fileName()};
}

const TGateway* ActivatedGateway(const TModelDocument& document)
{
  // The gateway the context object names wins over the selection. Either one counts only when it
  // has a link.
  const auto* gateway = dynamic_cast<const TGateway*>(document.ContextObject);
  if (!gateway) gateway = document.FirstSelectedOf<TGateway>();
  return gateway && gateway->HasGateway() ? gateway : nullptr;
}

}  // namespace

TNavigationBinder::TNavigationBinder(TCommandContext& context)
    : TCommandBinder(context),
      navigator_(std::make_unique<TNavigator>(context)),
      links_(std::make_unique<TLinkCommands>(context, *navigator_))
{
  context.ShareHistory(&navigator_->History());
  // Other features reach models as links do, through the same opening and the history.
  context.LendModelShower([this](TModelForm* open, const QString& path) {
    // An open form is shown as it is; otherwise the path is opened with the active model as
    // initiator. A failed open gives null, which ShowModel ignores and which is returned as is.
    TModelForm* form = open ? open : navigator_->OpenModel(path, Context().ActiveModel());
    navigator_->ShowModel(form);
    return form;
  });
  BindLinks();
  BindWalking();
  BuildNavigateMenu();

  TModelWindows& windows = context.Windows();
  // Every model window that becomes the active one goes on the history.
  connect(&windows.Area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // Subwindows holding something other than a model form cast to null, which WindowActivated
    // ignores.
    if (window) navigator_->WindowActivated(qobject_cast<TModelForm*>(window->widget()));
  });
  connect(&windows, &TModelWindows::ModelSaving, this,
          [this](TModelForm& form, const QString& path) { links_->ModelSaving(form, path); });
  connect(&windows, &TModelWindows::ModelSaveEnded, this,
          [this](TModelForm& form, bool saved) { links_->ModelSaveEnded(form, saved); });
  // Installed on the whole application, because a press goes to whichever widget lies under the
  // pointer, not to the main window.
  qApp->installEventFilter(this);
}

TNavigationBinder::~TNavigationBinder()
{
  // Withdrawn first, so the context keeps no pointer into the navigator once it is destroyed.
  qApp->removeEventFilter(this);
  Context().ShareHistory(nullptr);
  Context().LendModelShower(nullptr);
}

TLinkStates TNavigationBinder::LinkStates(const TModelDocument& document)
{
  TLinkStates states;
  // Only the first selected gateway decides; a selection with no gateway leaves both false.
  if (const TGateway* gateway = document.FirstSelectedOf<TGateway>()) {
    states.Link = true;
    states.RemoveLink = gateway->HasGateway();
  }
  return states;
}

void TNavigationBinder::BindLinks()
{
  using enum TCommandId;
  const auto link = [](const TCommandState& state) -> TControlState {
    return {.Enabled = state.HasModel() && LinkStates(*state.Document()).Link};
  };
  TLinkCommands& links = *links_;
  // Both ids get the same handler and the same rule.
  for (TCommandId id : {CogiLinkGateway, LinkCogi})
    Bind(id, OnModel([&links](TModelForm& form) { links.LinkGateway(form); }), link);
  Bind(CogiLinkNewModel, OnModel([&links](TModelForm& form) { links.LinkToNewModel(form); }), link);
  for (TCommandId id : {CogiLinkWeb, LinkToWeb})
    Bind(id, OnModel([&links](TModelForm& form) { links.LinkToWeb(form); }), link);
  Bind(CogiRemoveLink, OnModel([&links](TModelForm& form) { links.RemoveLink(form); }),
       [](const TCommandState& state) -> TControlState {
         return {.Enabled = state.HasModel() && LinkStates(*state.Document()).RemoveLink};
       });
  Bind(ActivateGateway, OnModel([&links](TModelForm& form) { links.ActivateGateway(form); }),
       [](const TCommandState& state) -> TControlState {
         return {.Enabled = state.HasModel() && ActivatedGateway(*state.Document())};
       });
}

void TNavigationBinder::BindWalking()
{
  using enum TCommandId;
  TNavigator& navigator = *navigator_;
  Bind(
      ControlModel, [&navigator] { navigator.ControlModel(); }, rules::Always);
  // WithHistoryEntry appends the file name of the model this would go to.
  const QString lastHint = QStringLiteral("To Last Model|Click to display last model accessed - ");
  Bind(
      ToLastModel, [&navigator] { navigator.ToLastModel(); },
      [lastHint](const TCommandState& state) {
        const TModelHistory* history = state.History();
        return WithHistoryEntry(
            ToLastModel, history ? history->Peek(TModelHistory::TWhich::Second) : std::nullopt,
            lastHint);
      });
  Bind(
      NavigateBack, [&navigator] { navigator.Back(); },
      [](const TCommandState& state) {
        const TModelHistory* history = state.History();
        // The history may not be shared yet; a null history turns the command off.
        return WithHistoryEntry(NavigateBack, history ? history->BackEntry() : std::nullopt,
                                QStringLiteral("Back|Goes back to "));
      });
  Bind(
      NavigateForward, [&navigator] { navigator.Forward(); },
      [](const TCommandState& state) {
        const TModelHistory* history = state.History();
        return WithHistoryEntry(NavigateForward, history ? history->ForwardEntry() : std::nullopt,
                                QStringLiteral("Forward|Goes forward to "));
      });
  // Their keys work whichever bars are shown.
  for (TCommandId id : {NavigateBack, NavigateForward})
    Context().Window().addAction(Commands().Action(id));

  Bind(ToMainView, OnModel([&navigator](TModelForm& form) { navigator.ToMainView(form); }),
       [](const TCommandState& state) -> TControlState {
         // TModelView takes a non-const document, hence the cast.
         return {.Enabled =
                     state.HasModel() &&
                     TModelView(const_cast<TModelDocument&>(*state.Document())).HasMainView()};
       });
  Bind(SetMainView, OnModel([&navigator](TModelForm& form) { navigator.SetMainView(form); }));
}

void TNavigationBinder::BuildNavigateMenu()
{
  QMenu* menu = Context().Menus().Navigate();
  TPreferences& preferences = Context().Preferences();
  // The item is built with the preference's path at this moment; the handler below takes the value
  // current when it runs.
  controlItem_ = TNavigateMenu::Build(
      *menu, preferences.Text("Control Model"), TDataFolders::Current(),
      [this](const QString& path) {
        navigator_->ShowModel(navigator_->OpenModel(path, Context().ActiveModel()));
      });
  // The control model is the one the preferences name now, not at start; a missing one is
  // explained rather than reported as a broken file.
  disconnect(controlItem_, &QAction::triggered, nullptr, nullptr);
  connect(controlItem_, &QAction::triggered, this, [this] { navigator_->ControlModel(); });
  // Refreshed each time the menu opens, so the enabled state and the hint follow a preference
  // changed since start.
  connect(menu, &QMenu::aboutToShow, this,
          [this, &preferences] { controlItem_->SetPath(preferences.Text("Control Model")); });
}

void TNavigationBinder::ModelWindowAdded(TModelForm& form)
{
  form.PaintBox().SetShell(&navigator_->Shell());
  // Followed once the double click has been handled: following may ask questions and open
  // windows, which must not happen inside the surface's own mouse handler. The gateway is
  // found again by its serial then.
  connect(&form.PaintBox(), &TModelPaintBox::GatewayFollowRequested, this,
          [this, window = QPointer<TModelForm>(&form)](CGPObject* object) {
            // Only the serial crosses the queue. The window is held in a QPointer, so a window
            // closed meanwhile, or a gateway no longer among its objects, makes the queued call do
            // nothing.
            const std::int32_t serial = object->Serial;
            QMetaObject::invokeMethod(
                this,
                [this, window, serial] {
                  if (!window) return;
                  for (CGPObject* candidate : window->Document().Objects)
                    if (candidate->Serial == serial)
                      if (auto* gateway = dynamic_cast<TGateway*>(candidate))
                        return navigator_->FollowGateway(*window, *gateway);
                },
                Qt::QueuedConnection);
          });
  connect(&form, &TModelForm::Closed, this, [this](TModelForm& closing) {
    // The history is updated before the link commands detach the closing model's gateways.
    navigator_->WindowClosed(closing);
    links_->DetachGatewaysFrom(closing);
  });
}

bool TNavigationBinder::eventFilter(QObject* watched, QEvent* event)
{
  // Every other event passes on untouched.
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  if (press->button() != Qt::BackButton && press->button() != Qt::ForwardButton) return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  // Presses in dialogs and other top-level windows pass through.
  if (!widget || widget->window() != &Context().Window()) return false;
  QAction* action = Commands().Action(
      press->button() == Qt::BackButton ? TCommandId::NavigateBack : TCommandId::NavigateForward);
  // Brings the actions' enabled state up to date before it is tested.
  Context().UpdateControls();
  if (action->isEnabled()) action->trigger();
  // Back and forward presses in the main window are consumed even when the command is off.
  return true;
}
