// The Model and Cogi menus' commands: the grid and snapping, the zoom speed, the background,
// renumbering and the number shown, and the model menu a right click on a model shows.
#pragma once

#include "app/editing/modelcommandbinder.h"

class CGPObject;
class QMenu;
class TModelDocument;

class TModelBinder : public TModelCommandBinder {
 public:
  explicit TModelBinder(TCommandContext& context);

  void ModelWindowAdded(TModelForm& form) override;

  // The model menu for an object of the active model (or for none); the caller shows and
  // deletes it. Its Show Number item shows that object's number while it stands.
  QMenu* BuildModelMenu(CGPObject* object);

 private:
  void ShowModelMenu(TModelForm& form, QPoint pixel, CGPObject* object);

  // The model menu standing now and the object it was opened over.
  const QMenu* menu_ = nullptr;
  const CGPObject* menuObject_ = nullptr;
};
