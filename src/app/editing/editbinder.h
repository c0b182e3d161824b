// The Edit menu's commands on the model and, while a text or notes editor is open, on its
// text: undo and redo with the captions that name what they undo, delete, select all, and
// inserting a shortcut. Cut, copy and paste are the clipboard's (app/clipboard).
#pragma once

#include "app/editing/modelcommandbinder.h"

class TEditBinder : public TModelCommandBinder {
 public:
  explicit TEditBinder(TCommandContext& context);

  void ModelWindowAdded(TModelForm& form) override;

 private:
  void InsertShortcut(TModelForm& form);
  // The edit commands follow an open editor as its text, selection and undo change.
  void FollowEditor();
};
