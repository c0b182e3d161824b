// Every main-window command as one action built from its row of the command table. The
// feature that owns a command binds its work and its control rule: what enables, checks and
// captions it, worked out from a read-only view of the program (TCommandState). Updating the
// controls asks every rule in turn; menus, toolbars and popups only place the actions. A hint
// has a short part (the tooltip) and a long part (the status bar) separated by "|".
//
// A command whose work is not built yet has no handler: it stands in the menus and toolbars,
// disabled whatever its rule says, until a feature binds its work.
#pragma once

#include <QAction>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/commands/commandid.h"

class QToolBar;
class QToolButton;
class QWidget;
class TCommandState;

// What a rule says of a command.
struct TControlState {
  bool Enabled = true;
  std::optional<bool> Checked;     // none leaves the check as it is
  std::optional<QString> Caption;  // with "&" before the access key; none leaves it
  std::optional<QString> Hint;     // none leaves it
};

namespace rules {
// Enabled whatever the state.
TControlState Always(const TCommandState& state);
// Enabled while a model window is active.
TControlState WithModel(const TCommandState& state);
}  // namespace rules

// A command's place in a menu or on a toolbar, or a separator.
struct TPlace {
  // Implicit, so that a list of places reads as a list of ids and separators.
  TPlace(TCommandId id) : Id(id) {}
  TPlace(std::nullopt_t) {}
  std::optional<TCommandId> Id;
};
inline constexpr std::nullopt_t kSeparator = std::nullopt;

class TCommandRegistry {
 public:
  using THandler = std::function<void()>;
  using TRule = std::function<TControlState(const TCommandState&)>;
  using TFollower = std::function<void(const TCommandState&)>;

  // One action per row of the table, each still without work.
  explicit TCommandRegistry(QObject* owner);

  // A command's work and its rule (a later binding replaces both). Without a handler the
  // command waits for its work, disabled, while its rule still checks and captions it.
  void Bind(TCommandId id, THandler handler, TRule rule = rules::WithModel);
  // A control outside the table that shows the state too (a drop-down menu's checks, the
  // colour palette, the text bar, the status bar): told at every update, after the commands.
  void Follow(TFollower follower);

  // Every command's rule, then every follower.
  void Update(const TCommandState& state);
  // Only some commands' rules (the edit commands follow an open editor as it changes).
  void Update(const TCommandState& state, std::initializer_list<TCommandId> ids);
  // What the controls of a command show in a state: its rule, disabled without work.
  TControlState Evaluate(TCommandId id, const TCommandState& state) const;

  // Runs a command's work as its action would, whatever the action shows (the status bar's
  // panels share the work of menu items).
  void Run(TCommandId id) const;
  bool Available(TCommandId id) const { return static_cast<bool>(Entry(id).Handler); }
  // The commands still waiting for their work, in table order.
  std::vector<TCommandId> Unavailable() const;

  QAction* Action(TCommandId id) const { return Entry(id).Action; }
  // The hint as the table gives it (short and long part).
  QString Hint(TCommandId id) const { return Entry(id).Hint; }
  // Puts commands and separators in a menu or on a toolbar; a toolbar's buttons are named for
  // screen readers by the caption without "&".
  void Place(QWidget* target, std::initializer_list<TPlace> places);
  // One command on a toolbar; its button, which a drop-down menu may join.
  QToolButton* PlaceButton(QToolBar* bar, TCommandId id);

  static QString ShortHint(const QString& hint);
  static QString LongHint(const QString& hint);

 private:
  struct TEntry {
    QAction* Action = nullptr;
    QString Hint;
    THandler Handler;
    TRule Rule;
  };

  TEntry& Entry(TCommandId id) { return entries_[static_cast<std::size_t>(id)]; }
  const TEntry& Entry(TCommandId id) const { return entries_[static_cast<std::size_t>(id)]; }
  void Apply(TCommandId id, const TCommandState& state);
  // Changes a caption, and so the name screen readers give the command's buttons.
  void SetCaption(TCommandId id, const QString& caption);
  void SetHint(TCommandId id, const QString& hint);

  std::array<TEntry, kCommandCount> entries_;
  std::vector<TFollower> followers_;
};
