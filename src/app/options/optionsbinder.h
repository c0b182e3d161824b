// Edit > Options: the dialog on the preferences every window shares, lending it the Fill
// Properties and Page Setup dialogs.
#pragma once

#include "app/commands/commandbinder.h"

class TOptionsBinder : public TCommandBinder {
 public:
  explicit TOptionsBinder(TCommandContext& context);

 private:
  void Run();
};
