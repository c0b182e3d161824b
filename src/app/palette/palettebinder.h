// The colour palette strip: put in its bar, showing the colours of the active model's
// selection (else the model's own), and what a picked colour does: to the open editor's
// selection, to the selected objects, or as the model's colour for new objects and painting.
#pragma once

#include "app/commands/commandbinder.h"
#include "app/palette/palettereactions.h"

class TCGPColorPanel;

class TPaletteBinder : public TCommandBinder {
 public:
  explicit TPaletteBinder(TCommandContext& context);

  void ModelWindowAdded(TModelForm& form) override;

  TCGPColorPanel& Palette() const { return *palette_; }

 private:
  TPaletteReactions reactions_;
  TCGPColorPanel* palette_ = nullptr;
};
