/*
 * Binds the View commands and keeps the view controls in step with the active model. BindBars ties
 * each toolbar command, the palette and the status bar to a toggle whose check is read back from
 * the bar. BindZoom binds the zoom commands with enabling that depends on the model, the zoom
 * menu's handlers, and the rocker's signals, which drive quickZoom_. Each change calls
 * UpdateControls so that checks and enabling are read again, while Follow copies the model's
 * settings into the status panel.
 */
#include "app/view/viewbinder.h"

#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include "app/shell/statuspanel.h"
#include "app/toolbars/dropdownmenus.h"
#include "app/toolbars/maintoolbars.h"
#include "app/toolbars/quickzoombutton.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "model/operationmode.h"

namespace {

// The toolbar each View > Toolbars item and each Palettes button shows and hides.
struct TBarCommand {
  TCommandId Id;
  const char* Bar;
};
// Quick, Modify and Special each appear twice, once from View > Toolbars and once from Palettes,
// so both commands flip the same bar and show the same check.
constexpr TBarCommand kBarCommands[] = {{TCommandId::ViewToolbarModify, "Modify"},
                                        {TCommandId::ViewToolbarNavigation, "Navigation"},
                                        {TCommandId::ViewToolbarPalettes, "Palettes"},
                                        {TCommandId::ViewToolbarQuick, "Quick"},
                                        {TCommandId::ViewToolbarSpecial, "Special"},
                                        {TCommandId::ViewToolbarStandard, "Standard"},
                                        {TCommandId::ViewToolbarText, "TextProperties"},
                                        {TCommandId::ToggleQuick, "Quick"},
                                        {TCommandId::ToggleModify, "Modify"},
                                        {TCommandId::ToggleSpecial, "Special"}};

// Without a model the control is disabled and the condition is not called.
TControlState WithModelIf(const TCommandState& state, bool (*condition)(const TModelDocument&))
{
  return {.Enabled = state.HasModel() && condition(*state.Document())};
}

}  // namespace

TViewBinder::TViewBinder(TCommandContext& context) : TModelCommandBinder(context)
{
  BindBars();
  BindZoom();
  // The status bar's panels show the active model; without one they are greyed and empty.
  TStatusPanel& status = context.Status();
  // ShowModel runs on every state, so the panels grey out when no model is active, and the
  // remaining setters are skipped.
  Commands().Follow([&status](const TCommandState& state) {
    status.ShowModel(state.HasModel());
    const TModelDocument* document = state.Document();
    if (!document) return;
    status.SetSnapToGrid(document->SnapToGrid);
    status.SetSnapToShape(document->SnapToShape);
    status.SetPages(document->PagesAcross, document->PagesDown, document->Orientation);
    status.SetZoom(document->Zoom);
  });
}

void TViewBinder::BindBars()
{
  QMainWindow& window = Context().Window();
  TMainToolbars& bars = Context().Toolbars();
  for (const TBarCommand& command : kBarCommands) {
    const QString name = QString::fromLatin1(command.Bar);
    Bind(
        command.Id,
        [this, &bars, name] {
          bars.Toggle(name);
          // Controls are updated after the toggle so that both commands that name the bar show the
          // new check.
          Context().UpdateControls();
        },
        [&bars, &window, name](const TCommandState&) -> TControlState {
          return {.Checked = bars.Bar(name)->isVisibleTo(&window)};
        });
  }
  // These connections make the checks follow a bar whose visibility changes by any other means
  // than these commands.
  for (QToolBar* bar : bars.Bars())
    connect(bar, &QToolBar::visibilityChanged, this, [this] { Context().UpdateControls(); });
  Bind(
      TCommandId::ViewColorPalette,
      [this, &bars] {
        // This flips the stored wish; the check shows the wish even while the bar stays hidden for
        // want of a strip.
        bars.SetPaletteVisible(!bars.PaletteVisible());
        Context().UpdateControls();
      },
      [&bars](const TCommandState&) -> TControlState {
        return {.Checked = bars.PaletteVisible()};
      });
  TStatusPanel& status = Context().Status();
  Bind(
      TCommandId::ViewStatusBar,
      [this, &status] {
        // This flips the panel: a hidden panel is shown and a shown one hidden.
        status.setVisible(status.isHidden());
        Context().UpdateControls();
      },
      [&status](const TCommandState&) -> TControlState { return {.Checked = !status.isHidden()}; });
}

void TViewBinder::BindZoom()
{
  using enum TCommandId;
  Bind(WholeModel, OnCommands([](TModelCommands& c) { c.WholeModel(); }),
       [](const TCommandState& state) {
         return WithModelIf(state, [](const TModelDocument& d) {
           // Whole Model is enabled only when the zoom is above the whole-model zoom. TModelView
           // takes a non-const document, hence the const_cast.
           return d.Zoom > TModelView(const_cast<TModelDocument&>(d)).WholeModelZoom();
         });
       });
  Bind(ZoomIn, OnCommands([](TModelCommands& c) { c.EnterMode(opZoomBox); }),
       [](const TCommandState& state) {
         // Zoom In enters zoom-box mode and is enabled only below kMaxZoom.
         return WithModelIf(state,
                            [](const TModelDocument& d) { return d.Zoom < TModelView::kMaxZoom; });
       });
  Bind(ZoomBack, OnCommands([](TModelCommands& c) { c.ZoomBack(); }),
       [](const TCommandState& state) {
         // Zoom Back is enabled only while the view stack holds something to return to.
         return WithModelIf(state, [](const TModelDocument& d) { return !d.ViewStack.empty(); });
       });
  Bind(PanView, OnCommands([](TModelCommands& c) { c.EnterMode(opPan); }));

  TDropDownMenus& menus = Context().DropDowns();
  // The menu pops up at the pointer for the command, and at the point the status panel gives for a
  // click on its zoom panel.
  Bind(SetZoom, [&menus] { menus.ZoomMenu()->popup(QCursor::pos()); });
  menus.Handlers().Zoom = [this](int value) {
    // The value is captured into a fresh OnCommands call made for each choice.
    OnCommands([value](TModelCommands& c) { c.ZoomMenu(value); })();
  };
  menus.Handlers().ZoomOther = OnCommands([](TModelCommands& c) { c.AskZoom(); });
  connect(&Context().Status(), &TStatusPanel::ZoomClicked, this,
          [&menus](QPoint at) { menus.ZoomMenu()->popup(at); });

  TQuickZoomButton* rocker = Context().Toolbars().QuickZoomButton();
  connect(rocker, &TQuickZoomButton::Pressed, this,
          [this](bool in) { quickZoom_.Begin(Context().ActiveModel(), in); });
  // Crossing halves changes the direction of the running zoom without restarting it.
  connect(rocker, &TQuickZoomButton::DirectionChanged, &quickZoom_, &TQuickZoom::SetDirection);
  connect(rocker, &TQuickZoomButton::Released, &quickZoom_, &TQuickZoom::End);
  // Controls are updated after each step and at the end, so the enabling that depends on zoom and
  // the zoom-back stack stays current.
  connect(&quickZoom_, &TQuickZoom::Stepped, this, [this] { Context().UpdateControls(); });
  connect(&quickZoom_, &TQuickZoom::Ended, this, [this] { Context().UpdateControls(); });
}
