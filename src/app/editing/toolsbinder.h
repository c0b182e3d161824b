// The Quick toolbar's tools: ending the operation, the creation tools, text editing, label,
// arrow and line drawing, freeform shapes, Standardise and stinging. A tool's button stays
// pressed while its mode runs, and only then.
#pragma once

#include "app/editing/modelcommandbinder.h"

class TToolsBinder : public TModelCommandBinder {
 public:
  explicit TToolsBinder(TCommandContext& context);
};
