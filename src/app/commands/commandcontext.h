// What the features are handed instead of the main window: the window as the parent of their
// dialogs, the dialog service, the settings and the preferences every window shares, the
// recent files, the model windows, the commands, and the menus, bars and status bar they put
// controls in. The main window builds it once its parts stand.
#pragma once

#include <QString>
#include <functional>

#include "app/commands/commandstate.h"

class IDialogService;
class QMainWindow;
class QSplitter;
class QWidget;
class TCommandRegistry;
class TDropDownMenus;
class TMainMenus;
class TMainToolbars;
class TModelForm;
class TModelHistory;
class TModelWindows;
class TPreferences;
class TRecentFiles;
class TSettingsStore;
class TStatusPanel;

class TCommandContext {
 public:
  struct TParts {
    QMainWindow& Window;
    IDialogService& Dialogs;
    TSettingsStore& Store;
    TPreferences& Preferences;
    TRecentFiles& RecentFiles;
    TModelWindows& Windows;
    TCommandRegistry& Commands;
    TMainMenus& Menus;
    TMainToolbars& Toolbars;
    TDropDownMenus& DropDowns;
    TStatusPanel& Status;
    QSplitter& ModelArea;  // the model windows' area, with room above it for bars
  };

  explicit TCommandContext(const TParts& parts) : parts_(parts) {}

  QMainWindow& Window() const { return parts_.Window; }
  IDialogService& Dialogs() const { return parts_.Dialogs; }
  TSettingsStore& Store() const { return parts_.Store; }
  TPreferences& Preferences() const { return parts_.Preferences; }
  TRecentFiles& RecentFiles() const { return parts_.RecentFiles; }
  TModelWindows& Windows() const { return parts_.Windows; }
  TCommandRegistry& Commands() const { return parts_.Commands; }
  TMainMenus& Menus() const { return parts_.Menus; }
  TMainToolbars& Toolbars() const { return parts_.Toolbars; }
  TDropDownMenus& DropDowns() const { return parts_.DropDowns; }
  TStatusPanel& Status() const { return parts_.Status; }
  // Puts a feature's bar at the top of the model area, above the model windows.
  void PlaceAboveModels(QWidget* bar) const;

  TModelForm* ActiveModel() const;
  // The one error path of commands: a beep, and the message (when there is one) in a box.
  void ReportError(const QString& message = QString()) const;

  // ---- What features lend each other
  // The history of visited models, kept by navigation and read by the rules.
  void ShareHistory(const TModelHistory* history) { history_ = history; }
  const TModelHistory* History() const { return history_; }
  // Shows a page of our help ("links.html"); the help feature lends it.
  void LendHelpPages(std::function<void(const QString&)> show) { showHelp_ = std::move(show); }
  void ShowHelpPage(const QString& page) const;
  // Brings a model forward as following a link does: its open window when given, else its
  // file opened (the program's own read-only), joining the history; navigation lends it.
  using TModelShower = std::function<TModelForm*(TModelForm* open, const QString& path)>;
  void LendModelShower(TModelShower show) { showModel_ = std::move(show); }
  TModelForm* ShowLinkedModel(TModelForm* open, const QString& path) const;

  // The state the control rules read, as it is now.
  TCommandState State() const;
  // Every command's enabled, checked and caption state from its rule, then the controls that
  // follow the state.
  void UpdateControls() const;

 private:
  TParts parts_;
  const TModelHistory* history_ = nullptr;
  std::function<void(const QString&)> showHelp_;
  TModelShower showModel_;
};
