/*
 * Builds one QAction per row of the command table and keeps, under each command id, that action,
 * its full hint, the bound handler and the control rule in a fixed array indexed by the id. Every
 * action starts disabled, with its triggered signal calling Run. Bind supplies the work and rule
 * and enables the action once there is a handler. Update walks the table, lets Evaluate combine
 * each rule with the presence of a handler, and pushes the result onto the action before calling
 * the followers in the order they were added. Place and PlaceButton only add these same actions to
 * menus and toolbars.
 */
#include "app/commands/commandregistry.h"

#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

#include "app/commands/commandstate.h"
#include "app/commands/commandtable.h"
#include "app/dialogs/accessiblenames.h"

namespace rules {

// Returns TControlState's defaults: enabled, with the check, caption and hint left as the action
// shows them.
TControlState Always(const TCommandState&)
{
  return {};
}

TControlState WithModel(const TCommandState& state)
{
  return {.Enabled = state.HasModel()};
}

}  // namespace rules

// The text before the first "|", or the whole hint when there is none: "Open|Opens a model" gives
// "Open".
QString TCommandRegistry::ShortHint(const QString& hint)
{
  return hint.section(QLatin1Char('|'), 0, 0);
}

QString TCommandRegistry::LongHint(const QString& hint)
{
  // The status bar shows the last part: a hint written with a stray middle part ("Draw
  // Line|Draw Arrow|Drag lines...") must not show a bar there.
  const qsizetype bar = hint.lastIndexOf(QLatin1Char('|'));
  // With no bar the whole hint serves as both parts; "Open|Opens a model" gives "Opens a model".
  return bar < 0 ? hint : hint.mid(bar + 1);
}

TCommandRegistry::TCommandRegistry(QObject* owner)
{
  // Each row fills the entry at its own id, and the other methods use that entry's Action without
  // checking it for null.
  for (const TCommandRow& row : TCommandTable::Rows()) {
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(row.Name));
    // Stored before SetCaption and SetHint, which reach the action through the entry.
    Entry(row.Id).Action = action;
    SetCaption(row.Id, QString::fromUtf8(row.Caption));
    SetHint(row.Id, QString::fromUtf8(row.Hint));
    const QKeySequence shortcut =
        QKeySequence::fromString(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText);
    // An empty shortcut text leaves the action without a shortcut.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (*row.Icon) {
      // Our own drawings, the same on every desktop: scalable ones first.
      const QString base = QStringLiteral(":/icons/") + QString::fromLatin1(row.Icon);
      const QString svg = base + QStringLiteral(".svg");
      // Falls back to the PNG of the same name when the resources hold no SVG: "open" tries
      // :/icons/open.svg, then :/icons/open.png.
      action->setIcon(QIcon(QFile::exists(svg) ? svg : base + QStringLiteral(".png")));
    }
    action->setCheckable(row.Checkable);
    // The handler is looked up at each trigger, so a later binding replaces it.
    QObject::connect(action, &QAction::triggered, owner, [this, id = row.Id] { Run(id); });
    // Stays disabled until Bind gives it a handler.
    action->setEnabled(false);
  }
}

// The action is enabled as soon as a handler is given, before any Update, and an empty handler
// disables it again; the rule is only asked on the next Update or Evaluate.
void TCommandRegistry::Bind(TCommandId id, THandler handler, TRule rule)
{
  TEntry& entry = Entry(id);
  entry.Handler = std::move(handler);
  entry.Rule = std::move(rule);
  entry.Action->setEnabled(static_cast<bool>(entry.Handler));
}

void TCommandRegistry::Follow(TFollower follower)
{
  followers_.push_back(std::move(follower));
}

TControlState TCommandRegistry::Evaluate(TCommandId id, const TCommandState& state) const
{
  const TEntry& entry = Entry(id);
  // An entry that was never bound has no rule and reads as disabled with nothing else changed. A
  // bound rule is asked even without a handler, so its check, caption and hint still apply.
  TControlState control = entry.Rule ? entry.Rule(state) : TControlState{.Enabled = false};
  control.Enabled = control.Enabled && entry.Handler;
  return control;
}

void TCommandRegistry::Apply(TCommandId id, const TCommandState& state)
{
  const TControlState control = Evaluate(id, state);
  QAction* action = Action(id);
  action->setEnabled(control.Enabled);
  // An empty optional leaves that part of the action as it was, so a rule only names what it
  // changes.
  if (control.Checked) action->setChecked(*control.Checked);
  if (control.Caption) SetCaption(id, *control.Caption);
  if (control.Hint) SetHint(id, *control.Hint);
}

void TCommandRegistry::Update(const TCommandState& state)
{
  // Table order, with the followers after every command so that they see the actions already
  // updated.
  for (const TCommandRow& row : TCommandTable::Rows())
    Apply(row.Id, state);
  for (const TFollower& follower : followers_)
    follower(state);
}

void TCommandRegistry::Update(const TCommandState& state, std::initializer_list<TCommandId> ids)
{
  // Followers are not told here; only the listed commands' actions change.
  for (TCommandId id : ids)
    Apply(id, state);
}

// A command with no handler does nothing, and the action's enabled state is not consulted.
void TCommandRegistry::Run(TCommandId id) const
{
  // A copy: the work may bind the command anew.
  if (const THandler handler = Entry(id).Handler) handler();
}

std::vector<TCommandId> TCommandRegistry::Unavailable() const
{
  std::vector<TCommandId> ids;
  for (const TCommandRow& row : TCommandTable::Rows())
    if (!Available(row.Id)) ids.push_back(row.Id);
  return ids;
}

void TCommandRegistry::SetCaption(TCommandId id, const QString& caption)
{
  QAction* action = Action(id);
  // An unchanged caption returns early, so an Update that repeats a rule's caption does not touch
  // the buttons.
  if (action->text() == caption) return;
  action->setText(caption);
  // Buttons show and screen readers speak the caption without its access-key marks.
  const QString plain = TAccessibleNames::Plain(caption).trimmed();
  action->setIconText(plain);
  // Only the tool buttons already showing the action are renamed; a button placed later takes its
  // name in PlaceButton.
  for (QObject* user : action->associatedObjects())
    if (auto* button = qobject_cast<QToolButton*>(user)) button->setAccessibleName(plain);
}

void TCommandRegistry::SetHint(TCommandId id, const QString& hint)
{
  TEntry& entry = Entry(id);
  entry.Hint = hint;
  // Without a hint the tooltip falls back to the plain caption, which relies on SetCaption having
  // set the icon text first, as the constructor does.
  entry.Action->setToolTip(hint.isEmpty() ? entry.Action->iconText() : ShortHint(hint));
  entry.Action->setStatusTip(LongHint(hint));
}

void TCommandRegistry::Place(QWidget* target, std::initializer_list<TPlace> places)
{
  // Null for a menu or any other widget, which then takes the actions directly.
  auto* bar = qobject_cast<QToolBar*>(target);
  for (const TPlace& place : places) {
    // A separator is a new action owned by the target, not a registry entry.
    if (!place.Id) {
      // As QMenu::addSeparator and QToolBar::addSeparator make them.
      auto* separator = new QAction(target);
      separator->setSeparator(true);
      target->addAction(separator);
    } else if (bar) {
      PlaceButton(bar, *place.Id);
    } else {
      // Menus share the registry's action, so a menu item and a toolbar button for the same id
      // stay in step.
      target->addAction(Action(*place.Id));
    }
  }
}

QToolButton* TCommandRegistry::PlaceButton(QToolBar* bar, TCommandId id)
{
  QAction* action = Action(id);
  bar->addAction(action);
  // Null when the bar made no tool button for the action.
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  // Set here because SetCaption renames only the buttons that exist when the caption changes.
  if (button) button->setAccessibleName(action->iconText());
  return button;
}
