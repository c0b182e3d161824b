// File > Print... and the Print View button.
#pragma once

#include "app/commands/commandbinder.h"

class TPrintingBinder : public TCommandBinder {
 public:
  explicit TPrintingBinder(TCommandContext& context);
};
