// One feature's part of the main window: for each command the feature owns, its binder binds
// the work and the control rule (beside each other), and it puts the feature's own controls
// in place. Binders are built once, in TFeatures, after the main window's menus and bars
// stand; each model window that joins the main window is shown to every binder. A binder is
// the context of the connections it makes, so they end with it.
#pragma once

#include <QObject>
#include <functional>

#include "app/commands/commandcontext.h"
#include "app/commands/commandregistry.h"

class TModelForm;

class TCommandBinder : public QObject {
 public:
  explicit TCommandBinder(TCommandContext& context) : context_(context) {}

  // A new model window: the feature connects what it follows in it.
  virtual void ModelWindowAdded(TModelForm&) {}

 protected:
  TCommandContext& Context() const { return context_; }
  TCommandRegistry& Commands() const { return context_.Commands(); }

  void Bind(TCommandId id, TCommandRegistry::THandler handler,
            TCommandRegistry::TRule rule = rules::WithModel)
  {
    Commands().Bind(id, std::move(handler), std::move(rule));
  }
  // Work on the active model window: a beep without one, else the work, then the controls
  // are updated.
  TCommandRegistry::THandler OnModel(std::function<void(TModelForm&)> work) const;

 private:
  TCommandContext& context_;
};
