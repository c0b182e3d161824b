// The publishing commands: Save as HTML (menu item and button), the Text Report, and the
// writers that saving under ".htm", ".html" and ".txt" ends in.
#pragma once

#include <memory>

#include "app/commands/commandbinder.h"
#include "app/publishing/publishingcommands.h"

class TPublishingBinder : public TCommandBinder {
 public:
  explicit TPublishingBinder(TCommandContext& context);
  ~TPublishingBinder() override;

  // Who answers the page and report questions (the program's own dialogs unless replaced;
  // tests answer them).
  void SetPublishingQuestions(IPublishingQuestions& questions);

 private:
  TPublishingDialogs questions_;
  std::unique_ptr<TPublishingCommands> publishing_;
};
