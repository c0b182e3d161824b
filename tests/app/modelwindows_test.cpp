// The life of model windows: the open-model limit, the close question, what closing saves,
// recovered windows, survey mode and the Window menu.
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/shell/mainmenus.h"
#include "app/shell/modelwindows.h"
#include "app/shell/windowmenu.h"
#include "app/shelltestsupport.h"
#include "interaction/modelpaintbox.h"
#include "io/modelstream.h"

using namespace shelltest;

namespace {

// The base class starts the shell and supplies the scripted dialogs: answers and saveNames are
// consumed in order, and asked records each question put.
class ModelWindows : public TShellTest {
 protected:
  TMainForm& StartWithLimit(int limit)
  {
    // In the INI text "%20" stands for the space in the key. QString::arg replaces only the
    // lowest-numbered marker, %1, so %20 is left alone.
    WriteSettings(QStringLiteral("[General]\nMax%20Models=%1\n").arg(limit));
    return Start();
  }

  // close() on the MDI sub-window returns false when the close question refuses, so tests see the
  // outcome of that question.
  bool Close(TModelForm* form) { return main->Context().Windows().WindowOf(form)->close(); }

  bool IsOpen(TModelForm* form) const { return main->Models().contains(form); }

  // The objects a model file holds, read as the program reads it; -1 when it is no model.
  static int ObjectsIn(const QString& path)
  {
    TModelDocument document;
    // Any exception from reading, such as an unreadable or non-model file, makes the count -1.
    try {
      TModelFile::OpenModelFile(document, path, true);
    } catch (...) {
      return -1;
    }
    return static_cast<int>(document.Objects.size());
  }
};

}  // namespace

TEST_F(ModelWindows, TheOpenModelLimitAsksWithYesNoAndCancel)
{
  TMainForm& form = StartWithLimit(2);
  TModelForm* first = form.ActiveModel();
  Edit(*first);
  TModelForm* second = form.NewModel();
  Edit(*second);

  // With a limit of 2 and two modified models, a third must close one. Cancel makes NewModel
  // return null and keeps both.
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_EQ(form.NewModel(), nullptr);
  // The question names the active model.
  EXPECT_EQ(
      dialogs.Texts(QStringLiteral("ask")),
      QStringList{QStringLiteral("Mindorra needs to close Model 2\n\nSave it before closing?")});
  // Models lists the most recently active window first.
  EXPECT_EQ(form.Models(), (QList<TModelForm*>{second, first}));

  // No closes the active model, Model 2, unsaved and opens the new one in its place.
  dialogs.answers.push_back(TAnswer::No);
  TModelForm* third = form.NewModel();
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(IsOpen(second));
  EXPECT_EQ(form.Models(), (QList<TModelForm*>{third, first}));

  Edit(*third);
  const QString saved = ModelPath(QStringLiteral("third.mdl"));
  // Yes saves through the queued file name first. One Edit leaves one object in the saved file.
  dialogs.answers.push_back(TAnswer::Yes);
  dialogs.saveNames.push_back(saved);
  ASSERT_NE(form.NewModel(), nullptr);
  EXPECT_FALSE(IsOpen(third));
  EXPECT_EQ(ObjectsIn(saved), 1);
}

TEST_F(ModelWindows, AnUnmodifiedModelMakesRoomWithoutAQuestion)
{
  TMainForm& form = StartWithLimit(1);
  TModelForm* first = form.ActiveModel();
  TModelForm* second = form.NewModel();
  ASSERT_NE(second, nullptr);
  // An unmodified window is closed to make room with no question asked.
  EXPECT_FALSE(IsOpen(first));
  EXPECT_EQ(form.Models().size(), 1);
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ModelWindows, AYesWhoseSaveIsCancelledOrFailsKeepsTheModelAndMakesNoWindow)
{
  TMainForm& form = StartWithLimit(1);
  TModelForm* model = form.ActiveModel();
  Edit(*model);
  dialogs.answers.push_back(TAnswer::Yes);
  // A null save name cancels the save dialog, so the Yes is withdrawn and no window is made.
  dialogs.saveNames.push_back(std::nullopt);
  EXPECT_EQ(form.NewModel(), nullptr);
  EXPECT_TRUE(IsOpen(model));

  dialogs.answers.push_back(TAnswer::Yes);
  // The folder does not exist, so the save fails. The failure shows one message, and the model
  // stays open and modified.
  dialogs.saveNames.push_back(Path(QStringLiteral("no such folder/plan.mdl")));
  EXPECT_EQ(form.NewModel(), nullptr);
  EXPECT_TRUE(IsOpen(model));
  EXPECT_TRUE(model->Document().Modified);
  EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 1);
  EXPECT_EQ(form.Models().size(), 1);
}

TEST_F(ModelWindows, TheInitiatingAndBusyWindowsAreNeverClosedByTheLimit)
{
  TMainForm& form = StartWithLimit(2);
  TModelForm* older = form.ActiveModel();
  TModelForm* newer = form.NewModel();
  // The least recently used window started the action: the other one goes.
  ASSERT_NE(form.Context().Windows().CreateModelWindow(older), nullptr);
  EXPECT_TRUE(IsOpen(older));
  EXPECT_FALSE(IsOpen(newer));

  // One busy, the other the initiator: nothing may go, so the limit gives way.
  TModelForm* current = form.ActiveModel();
  // With older busy and the new active window as initiator, no window may close, and the limit is
  // exceeded to three without a question.
  older->Document().Mode = opLocked;
  ASSERT_NE(form.Context().Windows().CreateModelWindow(current), nullptr);
  EXPECT_TRUE(IsOpen(older));
  EXPECT_TRUE(IsOpen(current));
  EXPECT_EQ(form.Models().size(), 3);
  EXPECT_TRUE(dialogs.asked.empty());
  older->Document().Mode = opNone;
}

TEST_F(ModelWindows, TheCloseQuestionsThreeAnswers)
{
  TMainForm& form = Start();
  TModelForm* model = form.ActiveModel();
  Edit(*model);
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(Close(model));
  // The close question begins with a newline and names the model's caption.
  EXPECT_EQ(dialogs.Texts(QStringLiteral("ask")),
            QStringList{QStringLiteral("\nSave Changes to Model 1 ?")});
  EXPECT_TRUE(IsOpen(model));

  // Yes on a model never saved offers the save dialog; cancelling it keeps the window.
  dialogs.answers.push_back(TAnswer::Yes);
  dialogs.saveNames.push_back(std::nullopt);
  EXPECT_FALSE(Close(model));
  // The save dialog for a never-saved model proposes its caption as the file name.
  EXPECT_EQ(dialogs.fileRequests.back().FileName, QStringLiteral("Model 1"));

  const QString saved = ModelPath(QStringLiteral("kept.mdl"));
  dialogs.answers.push_back(TAnswer::Yes);
  dialogs.saveNames.push_back(saved);
  EXPECT_TRUE(Close(model));
  EXPECT_EQ(ObjectsIn(saved), 1);

  TModelForm* other = form.NewModel();
  Edit(*other);
  dialogs.answers.push_back(TAnswer::No);
  // No closes the window without saving.
  EXPECT_TRUE(Close(other));
  // An unmodified window closes without a word.
  dialogs.Forget();
  EXPECT_TRUE(Close(form.NewModel()));
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ModelWindows, ClosingWithAPictureOrPageNameStillWritesTheModel)
{
  TMainForm& form = Start();
  for (const QString& name : {QStringLiteral("plan.jpg"), QStringLiteral("plan.bmp"),
                              QStringLiteral("plan.htm"), QStringLiteral("plan.txt")}) {
    TModelForm* model = form.ActiveModel();
    Edit(*model);
    dialogs.answers.push_back(TAnswer::Yes);
    dialogs.saveNames.push_back(ModelPath(name));
    // A picture, page or text name is not written as given: the model goes to that name with
    // ".mdl" appended, and the named file is not created.
    EXPECT_TRUE(Close(model)) << name.toStdString();
    EXPECT_FALSE(QFile::exists(ModelPath(name))) << name.toStdString();
    EXPECT_EQ(ObjectsIn(ModelPath(name + QStringLiteral(".mdl"))), 1) << name.toStdString();
    // Each round closes the active window, so a new model is made for the next one.
    form.NewModel();
  }

  // A model whose own file name ends in ".bmp" goes back to that file as a model.
  TModelDocument document;
  // The saved file starts with one object, and each Edit adds one, so the counts go 2 after Save
  // All and 3 after the close.
  iotest::AddCogi(document, 2, 2);
  const QString chart = ModelPath(QStringLiteral("chart.bmp"));
  TModelFile::SaveModelFile(document, chart);
  TModelForm* named = form.OpenModel(chart, false);
  ASSERT_NE(named, nullptr);
  Edit(*named);
  form.Context().Commands().Action(TCommandId::FileSaveAll)->trigger();
  EXPECT_EQ(ObjectsIn(chart), 2);
  EXPECT_FALSE(named->Document().Modified);
  Edit(*named);
  // No save name is queued: the model already has its file, so Yes writes straight back to
  // chart.bmp.
  dialogs.answers.push_back(TAnswer::Yes);
  EXPECT_TRUE(Close(named));
  EXPECT_EQ(ObjectsIn(chart), 3);
}

TEST_F(ModelWindows, EditsOfARunningToolAreAskedAboutOnCloseLimitAndExit)
{
  const QString plan = MakeModel(QStringLiteral("plan.mdl"), 3);
  TMainForm& form = StartWithLimit(1);
  // The lambda reopens the head of the recent files and stings the first object. The document is
  // not yet marked modified, yet the close question is still put.
  const auto sting = [&form]() -> TModelForm* {
    TModelForm* model = form.OpenModel(form.Context().RecentFiles().Files().front(), false);
    model->PaintBox().Machine().SetMode(opSting);
    model->Document().StingObject(model->Document().Objects.front());
    EXPECT_FALSE(model->Document().Modified);
    return model;
  };
  // Opening plan.mdl once puts it at the head of the recent files that the lambda reads.
  form.OpenModel(plan, false);
  TModelForm* model = sting();
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(Close(model));
  EXPECT_EQ(dialogs.Texts(QStringLiteral("ask")),
            QStringList{QStringLiteral("\nSave Changes to plan.mdl ?")});
  // After the question, the running tool's edits count as changes to the document.
  EXPECT_TRUE(model->Document().Modified);
  dialogs.answers.push_back(TAnswer::No);
  EXPECT_TRUE(Close(model));

  // The open-model limit.
  model = sting();
  dialogs.Forget();
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_EQ(form.NewModel(), nullptr);
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 1);

  // Exit.
  dialogs.answers.push_back(TAnswer::No);
  EXPECT_TRUE(Close(model));
  sting();
  dialogs.Forget();
  dialogs.answers.push_back(TAnswer::Cancel);
  // On Exit, Cancel refuses the main window's close after one question and keeps the model open.
  EXPECT_FALSE(form.close());
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 1);
  EXPECT_EQ(form.Models().size(), 1);
}

TEST_F(ModelWindows, EveryRecoveryFileComesBackModifiedWhateverTheLimit)
{
  QDir().mkpath(RecoveryFolder());
  for (int i = 0; i < 3; ++i) {
    TModelDocument document;
    iotest::AddCogi(document, 2, 2);
    // %1 gives each of the three files its own name, and all three match the pattern counted at
    // the end.
    QFile file(RecoveryFolder() + QStringLiteral("/CGP Recover 1-999999-%1.MDL").arg(i));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile is closed when it leaves scope at the end of each pass, so the data is on disk
    // before Start.
    file.write(TModelStream::WriteModel(document, false));
  }
  TMainForm& form = StartWithLimit(2);
  const QList<TModelForm*> models = form.Models();
  // Three recovered models open although the limit is 2.
  ASSERT_EQ(models.size(), 3);
  for (TModelForm* model : models) {
    EXPECT_TRUE(model->Caption().endsWith(QStringLiteral(" Recovered")));
    EXPECT_TRUE(model->Document().Modified);
    EXPECT_EQ(model->Document().Objects.size(), 1u);
  }
  // Neither the limit nor Exit lets them go without asking.
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_EQ(form.NewModel(), nullptr);
  dialogs.answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(form.close());
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 2);
  // Cancelled questions leave every recovery file in place.
  EXPECT_EQ(QDir(RecoveryFolder()).entryList({QStringLiteral("CGP Recover *.MDL")}).size(), 3);
}

TEST_F(ModelWindows, SurveyModeOnAndOff)
{
  TMainForm& form = StartWithLimit(1);
  TModelForm* model = form.ActiveModel();
  Edit(*model);
  QAction* item = form.Context().Commands().Action(TCommandId::SurveyMode);
  // The item's text carries trailing spaces while survey mode is off and none while it is on.
  EXPECT_EQ(item->text(), QStringLiteral("Survey Mode        "));
  // Turning it on offers each modified model a save; Cancel still enters survey mode.
  dialogs.answers.push_back(TAnswer::Cancel);
  item->trigger();
  EXPECT_TRUE(form.SurveyMode());
  EXPECT_EQ(dialogs.Texts(QStringLiteral("ask")),
            QStringList{QStringLiteral("\nSave Changes to Model 1 ?")});
  EXPECT_TRUE(IsOpen(model));
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Mindorra - SURVEY MODE")));
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(item->text(), QStringLiteral("Survey Mode"));
  // Save and Save All are disabled throughout survey mode.
  EXPECT_FALSE(form.Context().Commands().Action(TCommandId::FileSave)->isEnabled());
  EXPECT_FALSE(form.Context().Commands().Action(TCommandId::FileSaveAll)->isEnabled());

  // Modified models go without a question, by the limit or by closing.
  dialogs.Forget();
  TModelForm* next = form.NewModel();
  ASSERT_NE(next, nullptr);
  // The modified model was closed by the limit without being asked about.
  EXPECT_FALSE(IsOpen(model));
  Edit(*next);
  EXPECT_TRUE(Close(next));
  EXPECT_TRUE(dialogs.asked.empty());

  item->trigger();
  EXPECT_FALSE(form.SurveyMode());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(item->text(), QStringLiteral("Survey Mode        "));
  EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("SURVEY")));
  TModelForm* fresh = form.NewModel();
  ASSERT_NE(fresh, nullptr);
  // Outside survey mode Save waits only for something to save.
  EXPECT_FALSE(form.Context().Commands().Action(TCommandId::FileSave)->isEnabled());
  Edit(*fresh);
  EXPECT_TRUE(form.Context().Commands().Action(TCommandId::FileSave)->isEnabled());
}

TEST_F(ModelWindows, TheWindowMenuActivatesTheRightWindowAmongNewModel1AndNewModel10)
{
  TMainForm& form = StartWithLimit(20);
  for (int i = 2; i <= 10; ++i)
    form.NewModel();
  TWindowMenu& menu = form.Context().Menus().Windows();
  menu.Rebuild();
  // The first five actions are the menu's fixed items (Arrange Icons at index 3). Window items
  // follow, most recently active first, numbered with an & accelerator.
  QList<QAction*> items = menu.actions().mid(5);
  ASSERT_EQ(items.size(), 10);
  EXPECT_EQ(items.front()->text(), QStringLiteral("&1 New Model 10"));
  EXPECT_TRUE(items.front()->isChecked());
  EXPECT_EQ(items.back()->text(), QStringLiteral("&10 New Model 1"));
  EXPECT_FALSE(items.back()->isChecked());
  EXPECT_TRUE(menu.actions()[3]->isEnabled());  // Arrange Icons
  // The last item is the oldest window. Triggering it activates New Model 1, which moves to the
  // top after a rebuild.
  items.back()->trigger();
  EXPECT_EQ(form.ActiveModel()->Caption(), QStringLiteral("New Model 1"));

  menu.Rebuild();
  items = menu.actions().mid(5);
  EXPECT_EQ(items.front()->text(), QStringLiteral("&1 New Model 1"));
  items.back()->trigger();
  EXPECT_EQ(form.ActiveModel()->Caption(), QStringLiteral("New Model 2"));
}

TEST_F(ModelWindows, NewModelsAreNumberedByTheWindowsOpenAtThatMoment)
{
  TMainForm& form = Start();
  // A new model's number is one more than the windows open at that moment, so this third window is
  // "New Model 3".
  form.NewModel();
  TModelForm* third = form.NewModel();
  EXPECT_EQ(third->Caption(), QStringLiteral("New Model 3"));
  // Closing the second and making another gives a second "New Model 3"; the Window menu
  // still tells them apart by the window each item is bound to.
  ASSERT_TRUE(Close(form.Models()[1]));
  TModelForm* fourth = form.NewModel();
  EXPECT_EQ(fourth->Caption(), QStringLiteral("New Model 3"));
  form.Context().Menus().Windows().Rebuild();
  const QList<QAction*> items = form.Context().Menus().Windows().actions().mid(5);
  ASSERT_EQ(items.size(), 3);
  // After the rebuild, the order is fourth, third, first. Item 1 is bound to the third window, not
  // matched by its caption, so the right one of the two "New Model 3" windows is activated.
  items[1]->trigger();
  EXPECT_EQ(form.ActiveModel(), third);
}
