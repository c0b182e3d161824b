// Finding text as a feature of the main window: Edit > Find... (Ctrl+F) opens the find bar
// above the models, F3 and Shift+F3 step through its results. Searches run off the window
// thread over the active model, the open models, or the active model and every model its
// gateways reach; choosing a result brings its model forward as a link does and shows the
// object selected.
#pragma once

#include <QHash>
#include <QPointer>
#include <memory>

#include "app/commands/commandbinder.h"
#include "io/search/websearch.h"

class TFindBar;
enum class TFindScope;
class TFindRun;
class TModelForm;

class TFindBinder : public TCommandBinder {
 public:
  // The results a search in the window keeps at most.
  static constexpr int kMaxMatches = 5000;

  explicit TFindBinder(TCommandContext& context);
  ~TFindBinder() override;

  TFindBar& Bar() const { return *bar_; }
  // A search with the bar's text, options and scope; the one running stops first.
  void Search();
  // The result's model brought forward (opened when it is not), its object selected and in
  // view; false when the model or the object is gone.
  bool Choose(int row);
  // The next (1) or previous (-1) result chosen, round the ends.
  void Step(int direction);
  bool Searching() const;

 private:
  TWebSearchRequest Request(TFindScope scope) const;
  TModelForm* FormFor(const TFindMatch& match) const;
  void Cancel();

  TFindBar* bar_ = nullptr;
  std::unique_ptr<TFindRun> run_;
  // The open models a search looked at, by the identity their results carry.
  mutable QHash<quintptr, QPointer<TModelForm>> searched_;
};
