/*
 * Builds the main window in a fixed order and drives its start-up and shut-down. Build makes the
 * settings store and preferences, then the model area, windows, status bar, menus and toolbars,
 * and hands them all by reference to one TCommandContext and to the features. Signals from the
 * model windows and menus lead to UpdateControls, which needs the context. The first show restores
 * the layout and settings and starts a one-second single-shot timer, and its RunLoadStep opens the
 * models and hides the splash. Closing asks every model window first and writes the settings only
 * when all of them agree.
 */
#include "app/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusTipEvent>

#include "app/commands/commandcontext.h"
#include "app/commands/features.h"
#include "app/dialogs/accessiblenames.h"
#include "app/dialogs/dialogservice.h"
#include "app/dialogs/qtdialogservice.h"
#include "app/modelform.h"
#include "app/settings/settingsstore.h"
#include "app/shell/mainmenus.h"
#include "app/shell/modelwindows.h"
#include "app/shell/recentfilesmenu.h"
#include "app/shell/splashform.h"
#include "app/shell/statuspanel.h"
#include "app/toolbars/dropdownmenus.h"
#include "app/toolbars/maintoolbars.h"
#include "interaction/cursorlibrary.h"

namespace {

const QString kTitle = QStringLiteral("Mindorra");

// Only names ending in .mdl, in any letter case, count as model files. Other start arguments are
// ignored.
bool IsModelName(const QString& path)
{
  return path.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive);
}

// Hides the splash however the step it guards ends.
struct TSplashGuard {
  ~TSplashGuard() { TSplashForm::HideSplash(); }
};

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(std::make_unique<TQtDialogService>(this)),
      dialogs_(*ownDialogs_),
      commands_(this)
{
  Build();
}

TMainForm::TMainForm(IDialogService& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), commands_(this)
{
  Build();
}

TMainForm::~TMainForm()
{
  // The model windows go before the pieces they refer to.
  delete mdiArea_;
  // Deleting a child removes it from modelArea_, so Qt does not delete it a second time.
  mdiArea_ = nullptr;
}

void TMainForm::Build()
{
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("MainForm"));
  // The store and preferences come first because the model windows and the context are handed the
  // preferences.
  store_ = std::make_unique<TSettingsStore>();
  preferences_.Load(*store_);
  modelArea_ = new QSplitter(Qt::Vertical, this);
  modelArea_->setObjectName(QStringLiteral("ModelAreaSplit"));
  modelArea_->setChildrenCollapsible(false);
  mdiArea_ = new QMdiArea(modelArea_);
  mdiArea_->setObjectName(QStringLiteral("ModelArea"));
  mdiArea_->setAccessibleName(QStringLiteral("Models"));
  modelArea_->addWidget(mdiArea_);
  setCentralWidget(modelArea_);
  windows_ = new TModelWindows(*mdiArea_, dialogs_, preferences_, recent_, this);
  status_ = new TStatusPanel(this);
  setStatusBar(status_);
  auto* menus = new TMainMenus(*this, commands_, recent_, *windows_);
  TAccessibleNames::NameControls(this);
  auto* dropDowns = new TDropDownMenus(this);
  toolbars_ = new TMainToolbars(*this, commands_, *dropDowns, &menus->RecentFiles());
  // The context is built only after every part exists, since it takes each one by reference. The
  // features come after it for the same reason.
  context_ = std::make_unique<TCommandContext>(
      TCommandContext::TParts{*this, dialogs_, *store_, preferences_, recent_, *windows_, commands_,
                              *menus, *toolbars_, *dropDowns, *status_, *modelArea_});
  features_ = std::make_unique<TFeatures>(*context_);
  resize(1024, 720);

  // Each new model window is handed to the features as it appears.
  connect(windows_, &TModelWindows::WindowAdded, this,
          [this](TModelForm& form) { features_->ModelWindowAdded(form); });
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateControls);
  connect(windows_, &TModelWindows::ControlsChanged, this, &TMainForm::UpdateControls);
  connect(windows_, &TModelWindows::HintChanged, this, &TMainForm::ShowHint);
  connect(windows_, &TModelWindows::ProgressChanged, status_, &TStatusPanel::ShowProgress);
  connect(windows_, &TModelWindows::ProgressEnded, status_, &TStatusPanel::EndProgress);
  connect(menus, &TMainMenus::OpenRequested, this,
          [this](const QString& path) { OpenModel(path, false); });
  connect(menus, &TMainMenus::ControlsWanted, this, &TMainForm::UpdateControls);
  // Only FirstShow starts the timer. RunLoadStep then runs one second later, once.
  loadTimer_.setSingleShot(true);
  loadTimer_.setInterval(1000);
  connect(&loadTimer_, &QTimer::timeout, this, &TMainForm::RunLoadStep);

  // A cursor file that could not be loaded is reported once; its cursor is the default.
  for (const QString& message : TCursorLibrary::Shared().TakeMessages())
    dialogs_.ReportError(message);
  // UpdateControls goes through context_, so it can run only at the end of Build.
  UpdateControls();
}

void TMainForm::UpdateControls()
{
  context_->UpdateControls();
}

// ---- Start-up -----------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  // Only the first show runs the start-up. Later shows, after a hide, do nothing more.
  if (!firstShow_) return;
  firstShow_ = false;
  FirstShow();
}

void TMainForm::FirstShow()
{
  // A machine without a printer is normal: models take the default page and print to PDF.
  restoreState(store_->Bytes("State"));
  recent_.Load(*store_);
  toolbars_->SetPaletteVisible(store_->Boolean("Other Toolbars/Color Palette"));
  status_->setVisible(store_->Boolean("Other Toolbars/Status Bar"));
  setWindowTitle(kTitle);
  QApplication::setApplicationDisplayName(kTitle);
  const QString folder = preferences_.Text("Model Folder");
  // A model folder that is set but missing is created with any missing parents. A failure is not
  // reported.
  if (!folder.isEmpty() && !QFileInfo::exists(folder)) QDir().mkpath(folder);
  loadTimer_.start();
}

void TMainForm::RunLoadStep()
{
  // Guarded so that a second call, from the timer or directly, does nothing.
  if (loadStepDone_) return;
  loadStepDone_ = true;
  loadTimer_.stop();
  // The guard hides the splash even if a step below throws. On a normal return, HideSplash runs
  // twice: once explicitly and once from the guard.
  const TSplashGuard splash;
  const int recovered = windows_->RecoverModels();
  // Models named on the command line open after a recovery as well.
  bool named = false;
  // With the start files "a.mdl" and "notes.txt", only a.mdl opens, and named then keeps the
  // control model closed.
  for (const QString& file : startFiles_)
    if (IsModelName(file)) {
      named = true;
      OpenModel(file, false);
    }
  // The control model opens only when nothing was recovered, no model was named and the preference
  // is set. A single recovered model is enough to skip it.
  if (recovered == 0 && !named && preferences_.Boolean("Load Control Model")) {
    const QString control = preferences_.Text("Control Model");
    if (QFileInfo(control).isFile()) OpenModel(control, false);
  }
  // If nothing opened, including when the control model file was missing, one new model is made.
  if (Models().isEmpty()) NewModel();
  UpdateControls();
  if (TModelForm* model = ActiveModel()) model->Repaint();
  TSplashForm::HideSplash();
  // The thought comes last, after the splash has gone. With no hook set, nothing is shown.
  if (store_->Boolean("Quotes/Show on Startup") && thoughtHook_) thoughtHook_();
}

// ---- Model windows ------------------------------------------------------------------------

TModelForm* TMainForm::ActiveModel() const
{
  return windows_->ActiveModel();
}

QList<TModelForm*> TMainForm::Models() const
{
  return windows_->Models();
}

TModelForm* TMainForm::CreateModelWindow()
{
  TModelForm* form = windows_->CreateModelWindow();
  UpdateControls();
  return form;
}

TModelForm* TMainForm::OpenModel(const QString& path, bool readOnly)
{
  TModelForm* form = windows_->OpenModel(path, readOnly);
  UpdateControls();
  return form;
}

int TMainForm::RecoverModels()
{
  const int recovered = windows_->RecoverModels();
  UpdateControls();
  return recovered;
}

int TMainForm::RecoverModels(std::vector<TRecoveryClaim> claims)
{
  const int recovered = windows_->RecoverModels(std::move(claims));
  UpdateControls();
  return recovered;
}

TModelForm* TMainForm::NewModel()
{
  return CreateModelWindow();
}

bool TMainForm::SurveyMode() const
{
  return windows_->SurveyMode();
}

// ---- Hints --------------------------------------------------------------------------------

void TMainForm::ShowHint(const QString& hint)
{
  // Hints from the model windows go through TCommandRegistry::LongHint. Status tips, handled
  // below, are shown just as they arrive.
  status_->SetHint(TCommandRegistry::LongHint(hint));
}

bool TMainForm::event(QEvent* event)
{
  // Menu items, buttons and panels show their long hint in the hint area.
  if (event->type() == QEvent::StatusTip) {
    status_->SetHint(static_cast<QStatusTipEvent*>(event)->tip());
    // Returning true marks the tip handled, so QMainWindow does not also pass it to its status bar
    // in its own way.
    return true;
  }
  return QMainWindow::event(event);
}

// ---- Shut-down ----------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event)
{
  // If any model window refuses, the program keeps running and nothing is saved.
  if (!windows_->CloseAll()) {
    event->ignore();
    return;
  }
  // Disconnected first, so that sub-window activation during the closing no longer calls
  // UpdateControls.
  disconnect(mdiArea_, nullptr, this, nullptr);
  SaveSettings();
  TRecovery::RemoveLeftovers();
  TSplashForm::HideSplash();
  event->accept();
}

void TMainForm::SaveSettings()
{
  preferences_.Save(*store_);
  // This saveState pairs with the restoreState in FirstShow under the same "State" key.
  store_->Write("State", saveState());
  recent_.Save(*store_);
  store_->Write("Other Toolbars/Color Palette", toolbars_->PaletteVisible());
  // isHidden reads only the bar's own flag, so its setting is kept right even when the main window
  // itself is no longer visible.
  store_->Write("Other Toolbars/Status Bar", !status_->isHidden());
  store_->Sync();
}
