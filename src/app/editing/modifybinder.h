// The Modify toolbar's commands: the size, fill and line thickness drop-down menus with the
// checks that show the first selected object's (else the model's) values, the line, shadow
// and 3-D toggles, stacking order and turning.
#pragma once

#include "app/editing/modelcommandbinder.h"

class TModifyBinder : public TModelCommandBinder {
 public:
  explicit TModifyBinder(TCommandContext& context);
};
