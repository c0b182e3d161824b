// Every feature of the main window, each a binder in its own folder. A new feature is one
// more binder in the list the constructor gathers.
#pragma once

#include <memory>
#include <vector>

class TCommandBinder;
class TCommandContext;
class TModelForm;

class TFeatures {
 public:
  explicit TFeatures(TCommandContext& context);
  ~TFeatures();

  void ModelWindowAdded(TModelForm& form);

  // A feature's binder, for tests that reach a feature's own parts; none when not built.
  template <typename T>
  T* Find() const
  {
    for (const auto& binder : binders_)
      if (auto* found = dynamic_cast<T*>(binder.get())) return found;
    return nullptr;
  }

 private:
  template <typename... TBinder>
  void Gather(TCommandContext& context)
  {
    (binders_.push_back(std::make_unique<TBinder>(context)), ...);
  }

  std::vector<std::unique_ptr<TCommandBinder>> binders_;
};
