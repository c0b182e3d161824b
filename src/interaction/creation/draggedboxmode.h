// Modes 17 and 23: a box dragged on the model makes a label (whose text is then edited) or a
// hotspot (again and again, until a right click).
#pragma once

#include "geometry/modelpoint.h"
#include "interaction/invertedfigure.h"
#include "interaction/modehandler.h"

class TDraggedBoxMode : public TModeHandler {
 public:
  // The size of a label made by a click: room for a few words, its top-left corner where the
  // click was.
  static constexpr double kClickLabelWidth = 2.0;
  static constexpr double kClickLabelHeight = 0.5;

  // label: the label tool rather than the hotspot tool.
  TDraggedBoxMode(TModeMachine& machine, bool label) : TModeHandler(machine), label_(label) {}

  std::optional<int> EntryCursor() const override;
  void Enter() override;
  void Leave() override;
  QString UndoCaption() const override;
  void MouseDown(const TPointerInput& input) override;
  void MouseMove(const TPointerInput& input) override;
  void MouseUp(const TPointerInput& input) override;

 private:
  void DrawBox();
  // A label whose text box is the box between two corners.
  void CreateLabel(TModelPoint a, TModelPoint b);
  void CreateHotspot();

  bool label_;
  TInvertedFigure box_;
  bool pressed_ = false;  // a press in this mode began the drag
};
