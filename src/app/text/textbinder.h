// The text commands: the Text Properties bar (font name and size, styles, alignment, indents
// and bullets) acting on the open editor, on the selection's text or on the defaults for new
// text, and showing what they would act on; and Edit Text of the model menu.
#pragma once

#include "app/commands/commandbinder.h"
#include "document/textdefaults.h"

class TTextCommands;

class TTextBinder : public TCommandBinder {
 public:
  explicit TTextBinder(TCommandContext& context);

  void ModelWindowAdded(TModelForm& form) override;

  TTextCommands& TextCommands() const { return *text_; }
  // The attributes new text gets.
  TTextDefaults& TextDefaults() { return textDefaults_; }

 private:
  // The bar shows the open editor's attributes, else the selection's or the defaults.
  void ShowText();

  TTextDefaults textDefaults_;
  TTextCommands* text_ = nullptr;
};
