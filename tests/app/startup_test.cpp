// The start: what the load step opens, the splash, and where the default folders lie.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>

#include "app/ideas/quoteform.h"
#include "app/shell/modelwindows.h"
#include "app/shell/splashform.h"
#include "app/shelltestsupport.h"
#include "io/modelstream.h"

using namespace shelltest;

namespace {

// Each test drives the main window through the harness's Start and Restart, reads the open windows
// back through Captions, and counts the dialogs shown through dialogs.
class Startup : public TShellTest {
 protected:
  // A recovery file a copy of the program left when it was killed (no running copy holds it).
  void LeaveRecoveryFile(int number, int cogis)
  {
    // The model holds `cogis` objects added one by one; LeaveRecoveryFile(1, 3) writes a model
    // with three of them.
    TModelDocument document;
    for (int i = 0; i < cogis; ++i)
      iotest::AddCogi(document, 1 + i, 1);
    // mkpath makes any missing parents and succeeds when the folder already exists, so several
    // recovery files can be left one after another.
    QDir().mkpath(RecoveryFolder());
    // The number fills %1, so LeaveRecoveryFile(1, 3) writes a file whose name ends in "-1.MDL".
    QFile file(RecoveryFolder() + QStringLiteral("/CGP Recover 1000-999999-%1.MDL").arg(number));
    // A fatal assertion in a void helper returns only from the helper; the calling test goes on,
    // so a failure here shows up later in its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes and flushes when it leaves scope at the end of this helper, before any
    // Start reads the folder.
    file.write(TModelStream::WriteModel(document, false));
  }
};

}  // namespace

TEST_F(Startup, AFreshStartMakesOneMaximisedNewModel1)
{
  TMainForm& form = Start();
  ASSERT_EQ(Captions(), QStringList{QStringLiteral("New Model 1")});
  TModelForm* model = form.ActiveModel();
  EXPECT_EQ(model->Document().FileName, QStringLiteral("Model 1"));
  EXPECT_FALSE(model->Document().Named);
  EXPECT_FALSE(model->Document().Modified);
  EXPECT_TRUE(form.Context().Windows().WindowOf(model)->isMaximized());
  // The preferences reached the new model: 4 x 4 landscape pages, ten zoom frames.
  EXPECT_EQ(model->Document().PagesAcross, 4);
  EXPECT_EQ(model->Document().PagesDown, 4);
  EXPECT_EQ(model->Document().Orientation, 1);
  EXPECT_EQ(model->Document().ZoomFrames, 10);
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Mindorra")));
  // A plain first start asks the user nothing.
  EXPECT_TRUE(dialogs.asked.empty());
}

// The model file is named as the only argument and opens in place of the usual new model; its two
// objects show that the file's contents were read.
TEST_F(Startup, AModelOnTheCommandLineOpensAloneAndOtherArgumentsAreIgnored)
{
  // MakeModel takes a file name and an object count; here the model holds two objects, the number
  // checked against Objects below.
  const QString plan = MakeModel(QStringLiteral("plan.mdl"), 2);
  Start({plan});
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("plan.mdl")});
  EXPECT_EQ(main->ActiveModel()->Document().Objects.size(), 2u);

  // An empty text file is not a model, so when it is named on the command line the start falls
  // back to a fresh New Model 1.
  QFile notes(ModelPath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  Restart({notes.fileName()});
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("New Model 1")});
}

TEST_F(Startup, TheControlModelOpensOnlyWhenThePreferenceAsks)
{
  const QString control = MakeModel(QStringLiteral("control.mdl"));
  // QString::arg fills the lowest-numbered marker, which is %1, so the %20 in the key stays as it
  // is and is read as a space, giving "Control Model".
  WriteSettings(QStringLiteral("[General]\nControl%20Model=%1\n").arg(control));
  Start();
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("control.mdl")});

  // The preference is changed in the running program, and Restart has to carry it into the next
  // start, which then opens only a new model.
  main->Context().Preferences().Set("Load Control Model", false);
  Restart();
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("New Model 1")});
}

// Three things compete here: the control model from the settings, a recovery file holding three
// cogis, and a model named on the command line. The expected result is two windows, the named
// model and one recovered model, so the control model stays closed.
TEST_F(Startup, FilesNamedOnTheCommandLineOpenAlsoAfterARecovery)
{
  const QString control = MakeModel(QStringLiteral("control.mdl"));
  WriteSettings(QStringLiteral("[General]\nControl%20Model=%1\n").arg(control));
  LeaveRecoveryFile(1, 3);
  const QString plan = MakeModel(QStringLiteral("plan.mdl"));
  Start({plan});
  const QStringList captions = Captions();
  ASSERT_EQ(captions.size(), 2) << captions.join(QLatin1Char(';')).toStdString();
  EXPECT_TRUE(captions.contains(QStringLiteral("plan.mdl")));
  EXPECT_EQ(captions.filter(QStringLiteral(" Recovered")).size(), 1);
}

TEST_F(Startup, TheSplashIsHiddenWhateverTheLoadStepMeets)
{
  TSplashForm::ShowSplash(false);
  ASSERT_NE(TSplashForm::Current(), nullptr);
  EXPECT_FALSE(TSplashForm::Current()->ShowsAbout());
  EXPECT_EQ(TSplashForm::Current()->size(), QSize(575, 371));
  // Sixty-four zero bytes do not form a readable model.
  QFile garbage(ModelPath(QStringLiteral("garbage.mdl")));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(64, '\0'));
  garbage.close();
  // One file is missing and one is unreadable; each failure is expected to give its own message,
  // which makes the two counted below.
  Start({ModelPath(QStringLiteral("missing.mdl")), garbage.fileName()});
  EXPECT_EQ(TSplashForm::Current(), nullptr);
  // Both failures were told, and the user still has a model to work on.
  EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 2);
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("New Model 1")});
}

TEST_F(Startup, TheDefaultModelFolderIsTheDocumentsFolderNotALiteralWindowsPath)
{
  const QString work = Path(QStringLiteral("work"));
  QDir().mkpath(work);
  const QString previous = QDir::currentPath();
  // With the working folder moved, anything made through a relative path would land in `work`,
  // which must still be empty afterwards.
  QDir::setCurrent(work);
  Start();
  // The previous folder is restored before the checks run, so later tests start from it.
  QDir::setCurrent(previous);
  EXPECT_EQ(main->Context().Preferences().Text("Model Folder"), Documents());
  EXPECT_EQ(main->Context().Preferences().Text("Control Model"),
            Documents() + QStringLiteral("/Mindorra Control Model.mdl"));
  // The model folder exists now, and nothing was made where the program was started.
  EXPECT_TRUE(QFileInfo(Documents()).isDir());
  EXPECT_TRUE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

  // A folder written the old way is not taken for a folder here.
  main.reset();
  // In the source the backslashes are doubled twice; the settings file holds C:\\My Models, which
  // the settings reader turns back into a single backslash.
  WriteSettings(QStringLiteral("[General]\nModel%20Folder=C:\\\\My Models\n"));
  Start();
  EXPECT_EQ(main->Context().Preferences().Text("Model Folder"), Documents());
}

TEST_F(Startup, TheBarsAndTheThoughtFollowTheSettings)
{
  WriteSettings(
      QStringLiteral("[Other%20Toolbars]\nStatus%20Bar=false\n"
                     "[Quotes]\nShow%20on%20Startup=true\n"));
  int thoughts = 0;
  // The window is built by hand instead of through Start, so the thought hook is in place before
  // the first load step runs.
  main = std::make_unique<TMainForm>(dialogs);
  main->SetThoughtHook([&thoughts] { ++thoughts; });
  main->show();
  main->RunLoadStep();
  // The load step runs twice, but the thought is expected only once.
  main->RunLoadStep();
  EXPECT_EQ(thoughts, 1);
  EXPECT_TRUE(main->statusBar()->isHidden());
  // Kept as it is at shut-down; the program's own thought window now greets the start.
  bool greeted = false;
  // A zero-delay timer fires once an event loop runs, and the modal thought window's own loop runs
  // one. The lambda therefore sees the thought window as the active modal widget.
  QTimer::singleShot(0, [&greeted] {
    auto* thought = qobject_cast<TQuoteForm*>(QApplication::activeModalWidget());
    greeted = thought != nullptr;
    // Closing the modal window ends its loop; without this, Restart would not return.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  Restart();
  EXPECT_TRUE(greeted);
  EXPECT_TRUE(main->statusBar()->isHidden());
}
