/*
 * Builds the main window's toolbars and the bottom palette bar. The constructor makes each toolbar
 * through AddBar, which names it, sets 20-pixel icons and records it in bars_. It then fills the
 * bar with the registry's actions and adds drop-down buttons that carry TDropDownMenus' menus. Bar
 * finds a toolbar by object name in bars_, so Toggle and SetVisible act only on bars made by
 * AddBar. The palette bar is made apart and is left out of bars_. Its visibility goes through
 * SetPalette and SetPaletteVisible: it depends both on the user's wish and on a palette widget
 * having been given.
 */
#include "app/toolbars/maintoolbars.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/commands/commandregistry.h"
#include "app/commands/commandtable.h"
#include "app/toolbars/dropdownmenus.h"
#include "app/toolbars/quickzoombutton.h"

namespace {

// A control of a bar that is no action stands for its command: named and hinted as it.
void StandFor(QWidget* control, const TCommandRegistry& commands, TCommandId id)
{
  // The object name comes from the command table's row, the accessible name from the action's icon
  // text, and the two tips from the short and long halves of the command's hint.
  control->setObjectName(QLatin1String(TCommandTable::Row(id).Name));
  control->setAccessibleName(commands.Action(id)->iconText());
  control->setToolTip(TCommandRegistry::ShortHint(commands.Hint(id)));
  control->setStatusTip(TCommandRegistry::LongHint(commands.Hint(id)));
}

}  // namespace

QStringList TMainToolbars::Names()
{
  return {QStringLiteral("Modify"),        QStringLiteral("Navigation"), QStringLiteral("Palettes"),
          QStringLiteral("Quick"),         QStringLiteral("Special"),    QStringLiteral("Standard"),
          QStringLiteral("TextProperties")};
}

TMainToolbars::TMainToolbars(QMainWindow& window, TCommandRegistry& commands,
                             const TDropDownMenus& menus, QMenu* recentFiles)
    : QObject(&window), window_(window), commands_(commands)
{
  using enum TCommandId;
  // The order of the addToolBar calls sets the first order of the bars within each dock area.
  QToolBar* standard = AddBar(QStringLiteral("Standard"), QStringLiteral("Standard"));
  window.addToolBar(Qt::TopToolBarArea, standard);
  commands.Place(standard, {NewModel, OpenModel, SaveModel, kSeparator, FileSaveAll, SendByEmail,
                            SaveAsHtml, kSeparator, PrintView, kSeparator, EditCut, EditCopy,
                            EditPaste, kSeparator, EditUndo, EditRedo, kSeparator, HelpButton});
  // Open Model drops down the recent files beside its button.
  if (auto* open =
          qobject_cast<QToolButton*>(standard->widgetForAction(commands.Action(OpenModel)))) {
    // With MenuButtonPopup, a click on the button itself still opens a model, while its arrow
    // shows the recent files. This is only set when the placed widget is a QToolButton.
    open->setMenu(recentFiles);
    open->setPopupMode(QToolButton::MenuButtonPopup);
  }

  QToolBar* text = AddBar(QStringLiteral("TextProperties"), QStringLiteral("Text Properties"));
  window.addToolBar(Qt::TopToolBarArea, text);
  fontName_ = new QFontComboBox(text);
  StandFor(fontName_, commands, FontName);
  fontName_->setEnabled(false);
  text->addWidget(fontName_);
  fontSize_ = new QComboBox(text);
  StandFor(fontSize_, commands, FontSize);
  fontSize_->setEditable(true);
  // A typed size is limited to 8 characters; the list below gives the usual sizes, and the box is
  // editable so that others can be typed.
  fontSize_->lineEdit()->setMaxLength(8);
  for (const char* size : {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16", "18", "20",
                           "22", "24", "26", "28", "36", "48", "60", "72", "84", "96"})
    fontSize_->addItem(QString::fromLatin1(size));
  fontSize_->setEnabled(false);
  text->addWidget(fontSize_);
  commands.Place(text, {TextBold, TextItalic, TextUnderline, TextLeft, TextCentre, TextRight,
                        TextIndentLeft, TextIndentRight, TextBullets});

  // The break starts a new row in the top area, so Palettes, Navigation and Modify sit below
  // Standard and Text Properties.
  window.addToolBarBreak(Qt::TopToolBarArea);
  QToolBar* palettes = AddBar(QStringLiteral("Palettes"), QStringLiteral("Palettes"));
  window.addToolBar(Qt::TopToolBarArea, palettes);
  commands.Place(palettes, {ToggleQuick, ToggleModify, ToggleSpecial});

  QToolBar* navigation = AddBar(QStringLiteral("Navigation"), QStringLiteral("Navigation"));
  window.addToolBar(Qt::TopToolBarArea, navigation);
  commands.Place(navigation, {ControlModel, ToLastModel, NavigateBack, NavigateForward, kSeparator,
                              ToMainView, SetMainView, kSeparator, WholeModel, ZoomIn, ZoomBack});
  // The Zoom drop-down follows Zoom Back, and the quick zoom rocker comes after it, ahead of Pan
  // and the magnifier.
  AddDropDown(navigation, SetZoom, menus.ZoomMenu());
  quickZoom_ = new TQuickZoomButton(navigation);
  StandFor(quickZoom_, commands, QuickZoom);
  navigation->addWidget(quickZoom_);
  commands.Place(navigation, {kSeparator, PanView, MagnifierButton});

  QToolBar* modify = AddBar(QStringLiteral("Modify"), QStringLiteral("Modify"));
  window.addToolBar(Qt::TopToolBarArea, modify);
  // The Modify bar keeps this order: the Size and Fill drop-downs, Show Line, the Line Thickness
  // drop-down, then the plain buttons.
  AddDropDown(modify, ChangeSize, menus.SizeMenu());
  AddDropDown(modify, ChangeFill, menus.FillMenu());
  commands.Place(modify, {ShowLine});
  AddDropDown(modify, LineThickness, menus.LineMenu());
  commands.Place(modify, {Shadow, Style3D, SendToBack, BringToFront, RotateRight, FreeRotate});

  QToolBar* quick = AddBar(QStringLiteral("Quick"), QStringLiteral("Quick"));
  // Quick and Special start in the left dock area; all the other bars start in the top area.
  window.addToolBar(Qt::LeftToolBarArea, quick);
  commands.Place(quick, {EndOperation, kSeparator, CreateCogis, BrainstormButton, CreateClusters,
                         EditText, CreateLabel, DrawArrowPlain, DrawLine, DrawArrowDefault,
                         Freeform, LinkCogi, Standardise, StingCogis});
  QToolBar* special = AddBar(QStringLiteral("Special"), QStringLiteral("Special"));
  window.addToolBar(Qt::LeftToolBarArea, special);
  commands.Place(special, {InsertClipart, ObliqueThought, ThoughtCogi, LinkToWeb});

  // This bar is not made by AddBar, so it is in neither bars_ nor Names. It cannot be moved or
  // floated and may only sit in the bottom area.
  paletteBar_ = new QToolBar(QStringLiteral("Color Palette"), &window);
  paletteBar_->setObjectName(QStringLiteral("ColorPaletteBar"));
  paletteBar_->setMovable(false);
  paletteBar_->setFloatable(false);
  paletteBar_->setAllowedAreas(Qt::BottomToolBarArea);
  window.addToolBar(Qt::BottomToolBarArea, paletteBar_);
}

QToolBar* TMainToolbars::AddBar(const QString& name, const QString& caption)
{
  auto* bar = new QToolBar(caption, &window_);
  bar->setObjectName(name);
  bar->setIconSize(QSize(20, 20));
  bars_ << bar;
  return bar;
}

void TMainToolbars::AddDropDown(QToolBar* bar, TCommandId id, QMenu* menu)
{
  // When PlaceButton gives no button, no menu is attached.
  QToolButton* button = commands_.PlaceButton(bar, id);
  if (!button) return;
  button->setMenu(menu);
  // InstantPopup opens the menu on any press of the button, and the button's own action is not
  // triggered.
  button->setPopupMode(QToolButton::InstantPopup);
}

QToolBar* TMainToolbars::Bar(const QString& name) const
{
  // This is a linear search that returns the first bar with that object name; an unknown name,
  // such as the palette bar's, gives nullptr.
  for (QToolBar* bar : bars_)
    if (bar->objectName() == name) return bar;
  return nullptr;
}

void TMainToolbars::SetVisible(const QString& name, bool visible)
{
  QToolBar* bar = Bar(name);
  // Unknown names and bars already in the wanted state are left alone. isVisibleTo compares
  // against the window, so the answer does not depend on whether the window itself is shown.
  if (!bar || bar->isVisibleTo(&window_) == visible) return;
  // The place is checked only when a docked bar is shown while the window is visible; floating
  // bars keep their place.
  if (visible && !bar->isFloating() && window_.isVisible()) {
    // A docked bar whose place lies outside the window would come back where nobody sees it.
    const QRect place(bar->mapTo(&window_, QPoint(0, 0)), bar->size());
    // The bar's rectangle is taken in window coordinates. If it does not overlap the window at
    // all, a break and a re-add move the bar to a new row at the end of the left dock.
    if (!window_.rect().intersects(place)) {
      window_.addToolBarBreak(Qt::LeftToolBarArea);
      window_.addToolBar(Qt::LeftToolBarArea, bar);
    }
  }
  bar->setVisible(visible);
}

void TMainToolbars::Toggle(const QString& name)
{
  // Toggle flips the bar's visibility relative to the window; a name that matches no bar does
  // nothing.
  if (QToolBar* bar = Bar(name)) SetVisible(name, !bar->isVisibleTo(&window_));
}

void TMainToolbars::SetPalette(QWidget* palette)
{
  palette_ = palette;
  paletteBar_->addWidget(palette);
  // The stored wish is applied again now that a strip exists. For example, a
  // SetPaletteVisible(true) given while the bar was empty shows the bar only now.
  SetPaletteVisible(paletteVisible_);
}

void TMainToolbars::SetPaletteVisible(bool visible)
{
  // The wish is stored even when the bar stays hidden, so PaletteVisible reports what the user
  // asked for, not the bar's state.
  paletteVisible_ = visible;
  // An empty bar would show only its frame.
  paletteBar_->setVisible(paletteVisible_ && palette_);
}
