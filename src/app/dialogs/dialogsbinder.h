// The model dialogs' commands: Page Setup (File and Model menus), Summary Info, Fill
// Properties of the fill menu, and the Magnifier (View menu and button), which follows the
// active model.
#pragma once

#include <QPointer>

#include "app/commands/commandbinder.h"

class TMagnifier;

class TDialogsBinder : public TCommandBinder {
 public:
  explicit TDialogsBinder(TCommandContext& context);

 private:
  void ToggleMagnifier();

  QPointer<TMagnifier> magnifier_;
};
