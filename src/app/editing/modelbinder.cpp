#include "app/editing/modelbinder.h"

#include <QMainWindow>
#include <QMenu>

#include "app/modelform.h"
#include "app/shell/statuspanel.h"
#include "app/toolbars/modelmenu.h"
#include "document/modeldocument.h"
#include "interaction/modelpaintbox.h"

namespace {

// A check that shows a model's setting: kept as it is while no model is open.
TControlState Showing(const TCommandState& state, bool(TModelDocument::*setting))
{
  if (!state.HasModel()) return {.Enabled = false};
  return {.Enabled = true, .Checked = state.Document()->*setting};
}

}  // namespace

TModelBinder::TModelBinder(TCommandContext& context) : TModelCommandBinder(context)
{
  using enum TCommandId;
  Bind(ModelShowGrid, OnCommands([](TModelCommands& c) { c.ToggleGrid(); }),
       [](const TCommandState& state) { return Showing(state, &TModelDocument::ShowGrid); });
  Bind(ModelSnapToGrid, OnCommands([](TModelCommands& c) { c.ToggleSnapToGrid(); }),
       [](const TCommandState& state) { return Showing(state, &TModelDocument::SnapToGrid); });
  Bind(ModelSnapToShape, OnCommands([](TModelCommands& c) { c.ToggleSnapToShape(); }),
       [](const TCommandState& state) { return Showing(state, &TModelDocument::SnapToShape); });
  Bind(ModelZoomSpeed, OnCommands([](TModelCommands& c) { c.AskZoomSpeed(); }));
  Bind(ModelClearBackground, OnCommands([](TModelCommands& c) { c.ClearBackground(); }),
       [](const TCommandState& state) -> TControlState {
         return {.Enabled = state.HasModel() && state.Document()->Background.has_value()};
       });
  Bind(CogiRenumber, OnCommands([](TModelCommands& c) { c.Renumber(); }),
       [](const TCommandState& state) -> TControlState { return {.Enabled = state.HasObjects()}; });
  // The item's check shows the number of the object under the model menu, else of the first
  // selected object, else the model's own; the command sets the opposite of what it showed.
  Bind(CogiShowNumber, OnCommands([this](TModelCommands& c) {
         c.ToggleShowNumber(Commands().Action(TCommandId::CogiShowNumber)->isChecked());
       }),
       [this](const TCommandState& state) -> TControlState {
         if (!state.HasModel()) return {.Enabled = false};
         const CGPObject* shown = menuObject_ ? menuObject_ : state.FirstSelected();
         return {.Enabled = true,
                 .Checked = shown ? shown->ShowNumber : state.Document()->ShowNumber};
       });
  // The status bar's snap panels work as the menu items.
  connect(&context.Status(), &TStatusPanel::GridClicked, this,
          [this] { Commands().Run(TCommandId::ModelSnapToGrid); });
  connect(&context.Status(), &TStatusPanel::ShapeClicked, this,
          [this] { Commands().Run(TCommandId::ModelSnapToShape); });
}

void TModelBinder::ModelWindowAdded(TModelForm& form)
{
  connect(&form.PaintBox(), &TModelPaintBox::ModelMenuRequested, this,
          [this, &form](QPoint pixel, CGPObject* object) { ShowModelMenu(form, pixel, object); });
}

QMenu* TModelBinder::BuildModelMenu(CGPObject* object)
{
  TModelForm* form = Context().ActiveModel();
  if (!form) return nullptr;
  menuObject_ = object;
  Context().UpdateControls();
  QMenu* menu = TModelMenu::Build(&Context().Window(), Commands(), form->Document(), object);
  // The menu's object is what Show Number shows only while that menu stands.
  menu_ = menu;
  const auto forget = [this, menu] {
    if (menu_ != menu) return;
    menu_ = nullptr;
    menuObject_ = nullptr;
  };
  connect(menu, &QMenu::aboutToHide, this, forget);
  connect(menu, &QObject::destroyed, this, forget);
  return menu;
}

void TModelBinder::ShowModelMenu(TModelForm& form, QPoint pixel, CGPObject* object)
{
  if (&form != Context().ActiveModel()) return;
  QMenu* menu = BuildModelMenu(object);
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(form.PaintBox().mapToGlobal(pixel));
}
