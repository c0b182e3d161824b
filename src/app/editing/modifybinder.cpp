/*
 * Binds the Modify toolbar's commands to the active model's TModelCommands through OnCommands, and
 * gives the toggles and turning commands rules that work out their enabled and checked state from
 * the command state. The size, fill and line thickness buttons only pop up their drop-down menus
 * at the cursor. Choosing an item comes back through the menus' handler slots, which call the
 * matching setter. A follower registered with Commands() re-checks the menu items from the
 * selection, falling back to the document's values for new objects, and leaves them alone while no
 * document is open.
 */
#include "app/editing/modifybinder.h"

#include <QCursor>
#include <QMenu>

#include "app/toolbars/dropdownmenus.h"
#include "document/modeldocument.h"
#include "model/cogi.h"
#include "model/layers/angled.h"
#include "model/layers/filled.h"
#include "model/layers/lined.h"

namespace {

// The line style that draws no line.
constexpr int kNoLine = 5;

// Shadow and 3D are down when the first selected object (else the model, for new objects)
// has the effect; kept as they are while no model is open.
TControlState Effect(const TCommandState& state, std::uint8_t CGPObject::*ofObject,
                     std::uint8_t TModelDocument::*ofModel)
{
  // Without a model the control is disabled and Checked is left at its default.
  if (!state.HasModel()) return {.Enabled = false};
  const CGPObject* first = state.FirstSelected();
  // The member pointers let one function serve both Shadow and Style3D. Any selected object wins
  // over the document's value, and any non-zero byte counts as on.
  const std::uint8_t value = first ? first->*ofObject : state.Document()->*ofModel;
  return {.Enabled = true, .Checked = value != 0};
}

TControlState Turning(const TCommandState& state)
{
  // RotateRight and FreeRotate share this rule. They are enabled only when
  // FirstSelectedOf<TAngled> finds an object to turn.
  return {.Enabled = state.HasModel() && state.FirstSelectedOf<TAngled>() != nullptr};
}

}  // namespace

TModifyBinder::TModifyBinder(TCommandContext& context) : TModelCommandBinder(context)
{
  using enum TCommandId;
  TDropDownMenus& menus = context.DropDowns();
  // The drop-down buttons open their menus; the rest act at once.
  Bind(ChangeSize, [&menus] { menus.SizeMenu()->popup(QCursor::pos()); });
  Bind(ChangeFill, [&menus] { menus.FillMenu()->popup(QCursor::pos()); });
  Bind(LineThickness, [&menus] { menus.LineMenu()->popup(QCursor::pos()); });
  // The handler slots receive the chosen value. The callable that OnCommands builds is invoked at
  // once, with the value captured by copy.
  TDropDownMenus::THandlers& chosen = menus.Handlers();
  chosen.Size = [this](int size) { OnCommands([size](TModelCommands& c) { c.SetSize(size); })(); };
  chosen.Fill = [this](int style) {
    // The menu's int style is narrowed to the byte that SetFill takes.
    OnCommands([style](TModelCommands& c) { c.SetFill(static_cast<std::uint8_t>(style)); })();
  };
  chosen.LineWidth = [this](double points) {
    OnCommands([points](TModelCommands& c) { c.SetLineWidth(points); })();
  };
  // "Other..." carries no value, so the callable itself is stored and the width is asked for
  // later.
  chosen.LineWidthOther = OnCommands([](TModelCommands& c) { c.AskLineWidth(); });

  Bind(ShowLine, OnCommands([](TModelCommands& c) { c.ToggleShowLine(); }),
       [](const TCommandState& state) -> TControlState {
         if (!state.HasModel()) return {.Enabled = false};
         const TLined* lined = state.FirstSelectedOf<TLined>();
         // The line shows unless its style is kNoLine: a selected line with style 5 leaves
         // ShowLine unchecked, and any other style checks it.
         return {.Enabled = true,
                 .Checked = (lined ? lined->LineStyle : state.Document()->LineStyle) != kNoLine};
       });
  Bind(Shadow, OnCommands([](TModelCommands& c) { c.ToggleShadow(); }),
       [](const TCommandState& state) {
         return Effect(state, &CGPObject::Shadow, &TModelDocument::Shadow);
       });
  Bind(Style3D, OnCommands([](TModelCommands& c) { c.Toggle3D(); }),
       [](const TCommandState& state) {
         return Effect(state, &CGPObject::Style3D, &TModelDocument::Style3D);
       });
  Bind(SendToBack, OnCommands([](TModelCommands& c) { c.SendToBack(); }));
  Bind(BringToFront, OnCommands([](TModelCommands& c) { c.BringToFront(); }));
  Bind(RotateRight, OnCommands([](TModelCommands& c) { c.RotateRight(); }), Turning);
  Bind(FreeRotate, OnCommands([](TModelCommands& c) { c.FreeRotate(); }), Turning);

  // The drop-down menus check the first selected object's size, fill and width, else the
  // model's own.
  Commands().Follow([&menus](const TCommandState& state) {
    // With no document, the previous checks are kept.
    const TModelDocument* document = state.Document();
    if (!document) return;
    // Each attribute asks for its own layer type. Size, fill and width may therefore come from
    // different selected objects, or from the document when none has that layer.
    const TCogi* cogi = state.FirstSelectedOf<TCogi>();
    menus.CheckSize(cogi ? cogi->CogiSize : document->CogiSize);
    const TFilled* filled = state.FirstSelectedOf<TFilled>();
    menus.CheckFill(filled ? filled->FillStyle : document->FillStyle);
    const TLined* lined = state.FirstSelectedOf<TLined>();
    menus.CheckLineWidth(lined ? lined->LineWidth : document->LineWidth);
  });
}
