// A binder whose commands work on the active model through TModelCommands.
#pragma once

#include "app/commands/commandbinder.h"
#include "app/editing/modelcommands.h"

class TModelCommandBinder : public TCommandBinder {
 public:
  using TCommandBinder::TCommandBinder;

 protected:
  // A command on the active model: a beep without one, else the command, then the controls.
  TCommandRegistry::THandler OnCommands(std::function<void(TModelCommands&)> command) const
  {
    return OnModel([this, command = std::move(command)](TModelForm& form) {
      TModelCommands commands(form, Context().Dialogs());
      command(commands);
    });
  }
};
