// The clipart gallery's commands: Insert Clipart (the Edit menu's item and the Special
// toolbar's button) and the model's Background..., each choosing a picture through the
// gallery and loading it into the active model.
#pragma once

#include <QString>
#include <optional>

#include "app/commands/commandbinder.h"

class TClipartBinder : public TCommandBinder {
 public:
  explicit TClipartBinder(TCommandContext& context);

  // One use of the gallery: the user's catalogue read fresh, the window shown modally, the
  // catalogue written back when it changed. The chosen picture file, or none.
  std::optional<QString> ChooseClipart();

 private:
  void InsertChosenClipart();
  void ChooseBackground();
};
