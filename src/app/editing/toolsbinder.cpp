/*
 * Binds the Quick toolbar's mode commands. Each calls either StartTool with a creation tool or
 * EnterMode with an operation mode. Tool() builds each rule: the control is disabled without a
 * model, and otherwise it is enabled unless an extra usable test fails. It is checked when the
 * running test matches the document's current Mode and creation settings. The three arrow and line
 * buttons share opCreateArrows and are told apart by NewArrowStyle and NewArrowB.
 */
#include "app/editing/toolsbinder.h"

#include "document/modeldocument.h"
#include "model/objectkind.h"
#include "model/operationmode.h"

namespace {

// Whether a tool's mode runs in a model.
using TRunning = bool (*)(const TModelDocument& document);

// A tool enabled by a condition on the model, pressed while its mode runs; kept as it is
// while no model is open.
TCommandRegistry::TRule Tool(TRunning running, bool (*usable)(const TCommandState&) = nullptr)
{
  // Both function pointers are captured by value. A null usable means the tool is always enabled
  // while a model is open.
  return [running, usable](const TCommandState& state) -> TControlState {
    if (!state.HasModel()) return {.Enabled = false};
    return {.Enabled = !usable || usable(state), .Checked = running(*state.Document())};
  };
}

bool InMode(const TModelDocument& document, TOperationMode mode)
{
  return document.Mode == mode;
}

bool DrawingArrows(const TModelDocument& document)
{
  return document.Mode == opCreateArrows;
}

bool HasObjects(const TCommandState& state)
{
  return state.HasObjects();
}

}  // namespace

TToolsBinder::TToolsBinder(TCommandContext& context) : TModelCommandBinder(context)
{
  using enum TCommandId;
  // Ending the operation has no rule and is never shown pressed.
  Bind(EndOperation, OnCommands([](TModelCommands& c) { c.EnterMode(opNone); }));
  Bind(CreateCogis, OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::Cogis); }),
       Tool([](const TModelDocument& d) {
         // Placing shapes only presses the Cogis button when the kind being created is okCogi.
         return InMode(d, opPlaceShape) && d.CreateKind == okCogi;
       }));
  Bind(CreateClusters, OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::Clusters); }),
       Tool([](const TModelDocument& d) { return InMode(d, opCreateClusters); }));
  Bind(EditText, OnCommands([](TModelCommands& c) { c.EditText(); }),
       Tool([](const TModelDocument& d) { return InMode(d, opPickText) || InMode(d, opEditText); },
            HasObjects));
  Bind(CreateLabel, OnCommands([](TModelCommands& c) { c.EnterMode(opCreateLabel); }),
       Tool([](const TModelDocument& d) { return InMode(d, opCreateLabel); }));
  Bind(DrawArrowPlain,
       OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::ArrowPlain); }),
       Tool([](const TModelDocument& d) {
         // The arrow tests are separate. Style 0 with B 0 presses the plain arrow, style 10
         // presses the line, and B 1 presses the default arrow, so style 10 with B 1 presses both
         // of the last two.
         return DrawingArrows(d) && d.NewArrowStyle == 0 && d.NewArrowB == 0;
       }));
  Bind(DrawLine, OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::Line); }),
       Tool([](const TModelDocument& d) { return DrawingArrows(d) && d.NewArrowStyle == 10; }));
  Bind(DrawArrowDefault,
       OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::ArrowDefault); }),
       Tool([](const TModelDocument& d) { return DrawingArrows(d) && d.NewArrowB == 1; }));
  Bind(Freeform, OnCommands([](TModelCommands& c) { c.StartTool(TCreationTool::Freeform); }),
       Tool([](const TModelDocument& d) { return InMode(d, opFreeform); }));
  // Standardise needs a selection, not just objects.
  Bind(Standardise, OnCommands([](TModelCommands& c) { c.EnterMode(opFormatPaint); }),
       Tool([](const TModelDocument& d) { return InMode(d, opFormatPaint); },
            [](const TCommandState& state) { return state.AnySelected(); }));
  // Stinging needs the model to have objects.
  Bind(StingCogis, OnCommands([](TModelCommands& c) { c.EnterMode(opSting); }),
       Tool([](const TModelDocument& d) { return InMode(d, opSting); }, HasObjects));
}
