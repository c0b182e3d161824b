// The menu bar of the main window: File (with the recent files), Edit, View, Model, Cogi,
// Templates, Window, Navigate and Help, then the survey-mode item. Items are the registry's
// actions; the Templates and Navigate menus are filled by the features that own them.
#pragma once

#include <QObject>

class QMainWindow;
class QMdiSubWindow;
class QMenu;
class TCommandRegistry;
class TModelWindows;
class TRecentFiles;
class TRecentFilesMenu;
class TWindowMenu;

class TMainMenus : public QObject {
  Q_OBJECT

 public:
  TMainMenus(QMainWindow& window, TCommandRegistry& commands, const TRecentFiles& recent,
             TModelWindows& windows);

  TRecentFilesMenu& RecentFiles() const { return *recent_; }
  TWindowMenu& Windows() const { return *windows_; }
  QMenu* Templates() const { return templates_; }
  QMenu* Navigate() const { return navigate_; }

 Q_SIGNALS:
  // A recent file was chosen.
  void OpenRequested(const QString& path);
  // A menu whose items show the model's state is about to open.
  void ControlsWanted();

 private:
  TRecentFilesMenu* recent_ = nullptr;
  TWindowMenu* windows_ = nullptr;
  QMenu* templates_ = nullptr;
  QMenu* navigate_ = nullptr;
};
