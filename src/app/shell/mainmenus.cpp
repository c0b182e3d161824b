/*
 * Builds the main window's menu bar once, in the constructor, from actions held by the command
 * registry, and keeps only the menus other code still needs. The File menu forwards the
 * recent-files submenu's choice as this object's OpenRequested signal. The View, Model and Cogi
 * menus raise ControlsWanted each time they open. The Window menu reads the open model windows
 * from TModelWindows and hands the user's choice back to it for activation.
 */
#include "app/shell/mainmenus.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/commands/commandregistry.h"
#include "app/modelform.h"
#include "app/shell/modelwindows.h"
#include "app/shell/recentfilesmenu.h"
#include "app/shell/windowmenu.h"

TMainMenus::TMainMenus(QMainWindow& window, TCommandRegistry& commands, const TRecentFiles& recent,
                       TModelWindows& models)
    : QObject(&window)
{
  using enum TCommandId;
  QMenuBar* bar = window.menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  // The trailing separator sets off the recent-files submenu, which is added right after this
  // block and before Exit.
  commands.Place(file, {FileNew, FileOpen, FileClose, kSeparator, FileSave, FileSaveAs, FileSaveAll,
                        FileSaveHtml, kSeparator, FilePrint, FilePageSetup, FileSummary, kSeparator,
                        FileEmail, FileExportImage, FileTextReport, kSeparator});
  // The submenu is a child of the File menu, so it is deleted with it.
  recent_ = new TRecentFilesMenu(recent, file);
  connect(recent_, &TRecentFilesMenu::OpenRequested, this, &TMainMenus::OpenRequested);
  file->addMenu(recent_);
  // The submenu is greyed while the list is empty.
  connect(file, &QMenu::aboutToShow, recent_, &TRecentFilesMenu::Refresh);
  commands.Place(file, {kSeparator, FileExit});

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  commands.Place(edit, {EditUndo,         EditRedo,           kSeparator,       EditCut,
                        EditCopy,         EditPaste,          EditPasteAsCogis, EditDelete,
                        kSeparator,       EditSelectAll,      kSeparator,       EditFind,
                        FindNext,         FindPrevious,       kSeparator,       EditInsertClipart,
                        EditInsertObject, EditInsertShortcut, EditInsertModel,  kSeparator,
                        EditOptions});

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  commands.Place(view, {ViewMagnifier});
  QMenu* bars = view->addMenu(QStringLiteral("Toolbars"));
  // The submenu is kept in no member, so this name is what findChild can find it by.
  bars->setObjectName(QStringLiteral("ToolbarsMenu"));
  commands.Place(bars,
                 {ViewToolbarModify, ViewToolbarNavigation, ViewToolbarPalettes, ViewToolbarQuick,
                  ViewToolbarSpecial, ViewToolbarStandard, ViewToolbarText});
  commands.Place(view, {ViewColorPalette, ViewStatusBar});

  QMenu* model = bar->addMenu(QStringLiteral("&Model"));
  commands.Place(model, {ModelShowGrid, ModelSnapToShape, ModelSnapToGrid, kSeparator, ModelSize,
                         ModelZoomSpeed, kSeparator, ModelBackground, ModelClearBackground});
  QMenu* cogi = bar->addMenu(QStringLiteral("&Cogi"));
  commands.Place(cogi, {CogiRenumber, CogiShowNumber, kSeparator, CogiBrainstorm, kSeparator,
                        CogiLinkGateway, CogiLinkNewModel, CogiLinkWeb, CogiRemoveLink});
  // Menus that show the model's state are brought up to date as they open.
  for (QMenu* menu : {view, model, cogi})
    connect(menu, &QMenu::aboutToShow, this, &TMainMenus::ControlsWanted);

  // Templates and Navigate get no items here; they are kept in members only so that Templates()
  // and Navigate() can return them.
  templates_ = bar->addMenu(QStringLiteral("&Templates"));
  templates_->setObjectName(QStringLiteral("TemplatesMenu"));
  // The window menu gets the list through this lambda rather than as a copy taken now, since
  // windows open and close after the menu is built.
  windows_ = new TWindowMenu(
      models.Area(), [&models] { return models.Windows(); }, &window);
  connect(windows_, &TWindowMenu::WindowChosen, this, [&models](QMdiSubWindow* chosen) {
    // A sub-window whose widget is not a model form casts to null here.
    models.Activate(qobject_cast<TModelForm*>(chosen->widget()));
  });
  bar->addMenu(windows_);
  navigate_ = bar->addMenu(QStringLiteral("&Navigate"));
  navigate_->setObjectName(QStringLiteral("NavigateMenu"));
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  commands.Place(help, {HelpContents, HelpHowTo, kSeparator, HelpSuggestion, HelpReportError,
                        kSeparator, HelpAbout});
  // The survey-mode action sits directly on the bar as a top-level item after Help, not inside any
  // menu.
  bar->addAction(commands.Action(SurveyMode));
}
