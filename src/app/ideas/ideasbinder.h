// Aids for ideas: the Brainstorm window (Cogi menu and its button), the Oblique Thought
// window (its button, and at start when the user asks for it) and the button that drops a
// thought straight into the model.
#pragma once

#include <QString>

#include "app/commands/commandbinder.h"

class TIdeasBinder : public TCommandBinder {
 public:
  explicit TIdeasBinder(TCommandContext& context);

  // The shipped collection of thoughts and the user's pool of those not yet shown.
  static QString CollectionPath();
  static QString PoolPath();

  // Shows the thought window: on request always, at start only when the user asked for it;
  // keeps the user's choice for the next start.
  void ShowObliqueThought(bool onRequest);

 private:
  void Brainstorm();
  bool AddBrainstormCogi(const QString& text);
  void CreateThoughtCogi();
};
