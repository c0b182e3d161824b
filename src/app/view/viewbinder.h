// The View menu's and the Navigation toolbar's view commands: showing and hiding the
// toolbars, the colour palette and the status bar; the main view, the whole model, zooming
// in, back and to a figure, the quick-zoom rocker and panning; and the status bar, which
// shows the active model's zoom, pages and snapping.
#pragma once

#include "app/editing/modelcommandbinder.h"
#include "app/view/quickzoom.h"

class TViewBinder : public TModelCommandBinder {
 public:
  explicit TViewBinder(TCommandContext& context);

  TQuickZoom& QuickZoom() { return quickZoom_; }

 private:
  void BindBars();
  void BindZoom();

  TQuickZoom quickZoom_;
};
