// Navigation between models as a feature of the main window: the link commands, following a
// gateway from a double click or the model menu, To Last Model, Back and Forward (also the
// mouse's back and forward buttons), the control model, the main view and the Navigate menu.
// It keeps the history of visited models, which it shares with the rules of every feature.
#pragma once

#include <memory>

#include "app/commands/commandbinder.h"

class TLinkCommands;
class TModelDocument;
class TMyMenuItem;
class TNavigator;

// The link commands' states for a model's selection.
struct TLinkStates {
  bool Link = false;        // Link Gateway, Link to New Model, Link to WEB and their buttons
  bool RemoveLink = false;  // the first selected gateway has a link to remove
};

class TNavigationBinder : public TCommandBinder {
 public:
  explicit TNavigationBinder(TCommandContext& context);
  ~TNavigationBinder() override;

  void ModelWindowAdded(TModelForm& form) override;

  TNavigator& Navigator() const { return *navigator_; }
  TLinkCommands& Links() const { return *links_; }
  // The Navigate menu's first item.
  TMyMenuItem* ControlModelItem() const { return controlItem_; }

  static TLinkStates LinkStates(const TModelDocument& document);

 protected:
  // The mouse's back and forward buttons anywhere in the main window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BindLinks();
  void BindWalking();
  void BuildNavigateMenu();

  std::unique_ptr<TNavigator> navigator_;
  std::unique_ptr<TLinkCommands> links_;
  TMyMenuItem* controlItem_ = nullptr;
};
