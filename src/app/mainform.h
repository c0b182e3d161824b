// The main window: the frame of the program. It composes the menus, the toolbars, the model
// windows' area, the colour palette's bar and the status bar, hands them to the features
// (each binds its own commands), and runs the start-up after the first show (recovery files,
// the models named on the command line, the control model or a new model) and the shut-down
// (every model window's close question, then the settings written).
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/commands/commandregistry.h"
#include "app/settings/preferences.h"
#include "app/shell/recentfiles.h"
#include "io/recovery.h"

class IDialogService;
class QMdiArea;
class QSplitter;
class TCommandContext;
class TFeatures;
class TMainToolbars;
class TModelForm;
class TModelWindows;
class TSettingsStore;
class TStatusPanel;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // With the desktop's own dialogs.
  explicit TMainForm(QWidget* parent = nullptr);
  // With a dialog service of the caller's (tests answer the questions in-process).
  explicit TMainForm(IDialogService& dialogs, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- Start-up
  // The arguments the program was started with that name model files.
  void SetStartFiles(const QStringList& files) { startFiles_ = files; }
  // The delayed load step: recovery files, then the files named on the command line, else
  // the control model or one new model; then the splash goes. Runs once; the load timer
  // started by the first show calls it.
  void RunLoadStep();
  bool LoadStepDone() const { return loadStepDone_; }
  // What shows the oblique thought at start when the user wants it.
  void SetThoughtHook(std::function<void()> hook) { thoughtHook_ = std::move(hook); }

  // ---- Model windows
  TModelForm* ActiveModel() const;
  QList<TModelForm*> Models() const;
  TModelForm* CreateModelWindow();
  TModelForm* OpenModel(const QString& path, bool readOnly);
  int RecoverModels();
  // Restores recovery files claimed earlier, one window each; returns how many.
  int RecoverModels(std::vector<TRecoveryClaim> claims);
  // The New Model command: a new model of the preferred size, without asking.
  TModelForm* NewModel();
  bool SurveyMode() const;

  // ---- What the window composes
  // The parts the features are handed.
  TCommandContext& Context() const { return *context_; }
  TFeatures& Features() const { return *features_; }
  void UpdateControls();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Build();
  // The first show: toolbar layout, recent files, bar visibility, the model folder and the
  // load timer.
  void FirstShow();
  void SaveSettings();
  void ShowHint(const QString& hint);

  std::unique_ptr<IDialogService> ownDialogs_;
  IDialogService& dialogs_;
  std::unique_ptr<TSettingsStore> store_;
  TPreferences preferences_;
  TRecentFiles recent_;
  TCommandRegistry commands_;
  QSplitter* modelArea_ = nullptr;  // the model windows and the bars above them
  QMdiArea* mdiArea_ = nullptr;
  TModelWindows* windows_ = nullptr;
  TStatusPanel* status_ = nullptr;
  TMainToolbars* toolbars_ = nullptr;
  std::unique_ptr<TCommandContext> context_;
  QTimer loadTimer_;
  QStringList startFiles_;
  std::function<void()> thoughtHook_;
  bool firstShow_ = true;
  bool loadStepDone_ = false;
  // Last, so that the features go first, while everything they hold on to still stands.
  std::unique_ptr<TFeatures> features_;
};
