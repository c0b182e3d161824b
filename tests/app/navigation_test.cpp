// Walking a web of models through the main window: gateways followed by a double click, the
// history with To Last Model, Back and Forward, the search for moved models, the link
// commands and the links that follow a model as it is saved, closed or undone.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "app/navigation/linkcommands.h"
#include "app/navigation/navigatemenu.h"
#include "app/navigation/navigationbinder.h"
#include "app/navigation/navigator.h"
#include "app/shell/helpbinder.h"
#include "app/shell/mainmenus.h"
#include "app/shell/modelwindows.h"
#include "app/shelltestsupport.h"
#include "document/modelview.h"
#include "interaction/modelpaintbox.h"
#include "io/modelstream.h"
#include "model/embedded/shortcut.h"
#include "model/layers/gateway.h"

using namespace shelltest;

namespace {

// A desktop that records what it was asked to open and opens nothing.
class TRecordingShell : public IShell {
 public:
  // Every path passed to OpenPath, in call order; tests check its size and last entry.
  QStringList opened;
  // Programs passed to StartProgram. Their arguments and the flag are not kept.
  QStringList started;
  bool OpenPath(const QString& path) override
  {
    // Records the path and reports success, so navigation carries on as though the desktop had
    // opened it.
    opened << path;
    return true;
  }
  QString FindProgramFor(const QString&) override { return QString(); }
  bool StartProgram(const QString& program, const QStringList&, bool) override
  {
    started << program;
    return true;
  }
};

class Navigation : public TShellTest {
 protected:
  // A model whose hexagons, one per link in a row, are gateways.
  QString MakeWeb(const QString& relative, const QStringList& links)
  {
    // Link i goes on the cogi placed at x = 2 + 2i, y = 2. For the links {"b.mdl", "c.mdl"} the
    // gateways sit at (2, 2) and (4, 2), two units apart, so each can be brought into view and
    // clicked on its own.
    TModelDocument document;
    for (int i = 0; i < links.size(); ++i)
      iotest::AddCogi(document, 2 + 2 * i, 2)->SetLink(links[i], nullptr);
    // mkpath creates any subfolder named in the relative path, such as "other" in "other/b.mdl",
    // so that the save has a folder to write into.
    const QString path = ModelPath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    TModelFile::SaveModelFile(document, path);
    return path;
  }
  TMainForm& Open(const QStringList& files = {})
  {
    // The recording desktop is set only after Start returns, so the links the tests follow later
    // reach desktop.
    TMainForm& form = Start(files);
    Binder().Navigator().Shell().SetShell(desktop);
    // Hit tests need the model painted, which needs the window on its screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // Find's result is dereferenced unchecked, so every test needs the navigation feature registered
  // with the main window.
  TNavigationBinder& Binder() const { return *main->Features().Find<TNavigationBinder>(); }
  TNavigator& Navigator() const { return Binder().Navigator(); }
  TCommandRegistry& Commands() const { return main->Context().Commands(); }
  // ActiveModel is also dereferenced unchecked, so each caller needs a model window active at that
  // moment.
  TModelForm& Active() const { return *main->ActiveModel(); }
  // Only the file name is compared, so "b.mdl" matches whether the model came from the model
  // folder or from a subfolder such as "found".
  QString ActiveName() const { return QFileInfo(Active().Document().FileName).fileName(); }
  bool Enabled(TCommandId id) const
  {
    // Refreshing first makes the enabled state match the current selection and history, not
    // whatever it was at the last refresh.
    main->UpdateControls();
    return Commands().Action(id)->isEnabled();
  }
  void Run(TCommandId id)
  {
    main->UpdateControls();
    // Triggering the action goes through the same path as a menu click. processEvents then lets
    // queued work, such as activating a window, finish before the test checks.
    Commands().Action(id)->trigger();
    QCoreApplication::processEvents();
  }
  // Matches the stored link exactly, as text, and returns the first match. A null result is how
  // tests confirm a link is gone. Because the comparison is textual, "b.mdl" and its absolute path
  // count as different links.
  static TGateway* GatewayTo(TModelForm& form, const QString& link)
  {
    for (CGPObject* object : form.Document().Objects)
      if (auto* gateway = dynamic_cast<TGateway*>(object); gateway && gateway->Link == link)
        return gateway;
    return nullptr;
  }
  // A serial survives an undo that reads every object back anew, while pointers do not. The result
  // is null when no object has the serial, and also when the object with that serial is not a
  // gateway.
  static TGateway* GatewayBySerial(TModelForm& form, std::int32_t serial)
  {
    for (CGPObject* object : form.Document().Objects)
      if (object->Serial == serial) return dynamic_cast<TGateway*>(object);
    return nullptr;
  }
  // A double click as a hand makes it, with the object brought into view first.
  static void DoubleClick(TModelForm& form, const CGPObject* object)
  {
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on.
    ASSERT_TRUE(object);
    TModelDocument& d = form.Document();
    // The origin is moved 2.5 units left of and 1.5 units above the object. The click point (2.5 ×
    // ScreenDpiX, 1.5 × ScreenDpiY), for example (240, 144) at 96 dpi, is then meant to fall on
    // the object's X, Y.
    d.Zoom = 100;
    d.ViewOrigin = {object->X - 2.5, object->Y - 1.5};
    TModelPaintBox& box = form.PaintBox();
    // Brings the paint box up to date with the new zoom and origin before any event arrives.
    box.PaintNow(false);
    const QPoint at(qRound(2.5 * d.ScreenDpiX), qRound(1.5 * d.ScreenDpiY));
    // Every event uses the same point, given in both box and global coordinates. The changed
    // button is always left; held is what stays down after the event.
    const auto send = [&box, at](QEvent::Type type, Qt::MouseButtons held) {
      QMouseEvent event(type, at, box.mapToGlobal(at), Qt::LeftButton, held, {},
                        QPointingDevice::primaryPointingDevice());
      QApplication::sendEvent(&box, &event);
    };
    // This order (press, release, double click, release) is how Qt delivers a real double click:
    // the double-click event takes the place of the second press.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // The gateway is followed once the double click has been handled.
    QCoreApplication::processEvents();
  }
  // Active() is read at the time of the call, so after one follow it names the model just opened.
  // A link that no gateway carries stops DoubleClick at its assert.
  void FollowTo(const QString& link) { DoubleClick(Active(), GatewayTo(Active(), link)); }
  // The search for a moved file answers at once.
  void SearchFinds(TBrokenLinkForm::TOutcome outcome, const QString& path = QString())
  {
    // Takes the place of the Broken Link window. The locator shows nothing, records the missing
    // path in searchedFor and answers with the outcome and path given. The path stays empty unless
    // a test passes one, as it does for Found.
    Navigator().SetLocator([this, outcome, path](const QString& missing, const QStringList&) {
      searchedFor << missing;
      return TBrokenLinkForm::TResult{outcome, path};
    });
  }

  // Handed to the navigator in Open. Tests read opened and started to see what a gateway or
  // shortcut passed to the desktop.
  TRecordingShell desktop;
  QStringList searchedFor;
};

TEST_F(Navigation, ADoubleClickOpensTheLinkedModelAndASecondOneBringsItForward)
{
  // a.mdl has one gateway, to b.mdl; b.mdl has no gateways.
  const QString a = MakeWeb("a.mdl", {"b.mdl"});
  MakeWeb("b.mdl", {});
  TMainForm& form = Open({a});
  TModelForm* origin = &Active();
  FollowTo("b.mdl");
  EXPECT_EQ(ActiveName(), "b.mdl");
  TModelForm* b = &Active();
  EXPECT_EQ(form.Models().size(), 2);
  // The linking model is idle again and nothing is left busy.
  EXPECT_EQ(origin->Document().Mode, opNone);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // With origin active again, a second double click on the same gateway must bring the existing
  // window forward. The model count stays at 2 and no dialog asks anything.
  form.Context().Windows().Activate(origin);
  DoubleClick(*origin, GatewayTo(*origin, "b.mdl"));
  EXPECT_EQ(&Active(), b);
  EXPECT_EQ(form.Models().size(), 2);
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Navigation, ToLastModelAfterABCGoesToBThenToAAndThenGreys)
{
  const QString a = MakeModel("a.mdl");
  const QString b = MakeModel("b.mdl");
  const QString c = MakeModel("c.mdl");
  TMainForm& form = Open({a});
  // With only one model ever activated there is nowhere to go back to.
  EXPECT_FALSE(Enabled(TCommandId::ToLastModel));
  // The order of activation is a, then b, then c, so the hint names b as the last model.
  form.OpenModel(b, false);
  form.OpenModel(c, false);
  EXPECT_TRUE(Enabled(TCommandId::ToLastModel));
  // A hint is the caption and the status tip joined by "|". After the first jump, the tip names a.
  EXPECT_EQ(Commands().Hint(TCommandId::ToLastModel),
            "To Last Model|Click to display last model accessed - b.mdl");
  Run(TCommandId::ToLastModel);
  EXPECT_EQ(ActiveName(), "b.mdl");
  EXPECT_EQ(Commands().Action(TCommandId::ToLastModel)->statusTip(),
            "Click to display last model accessed - a.mdl");
  Run(TCommandId::ToLastModel);
  EXPECT_EQ(ActiveName(), "a.mdl");
  // Going back forgot the models left.
  EXPECT_FALSE(Enabled(TCommandId::ToLastModel));
  // Even though the history forgot them, all three windows stay open.
  EXPECT_EQ(form.Models().size(), 3);
}

TEST_F(Navigation, BackAndForwardWalkABCBothWaysAndReopenAModelClosedOnTheWay)
{
  const QString a = MakeModel("a.mdl");
  const QString b = MakeModel("b.mdl");
  const QString c = MakeModel("c.mdl");
  TMainForm& form = Open({a});
  form.OpenModel(b, false);
  form.OpenModel(c, false);
  // c was opened last, so there is no forward step yet, and Back names b.
  EXPECT_FALSE(Enabled(TCommandId::NavigateForward));
  EXPECT_EQ(Commands().Hint(TCommandId::NavigateBack), "Back|Goes back to b.mdl");
  Run(TCommandId::NavigateBack);
  EXPECT_EQ(ActiveName(), "b.mdl");
  Run(TCommandId::NavigateBack);
  EXPECT_EQ(ActiveName(), "a.mdl");
  EXPECT_FALSE(Enabled(TCommandId::NavigateBack));
  // Forward retraces the same steps in reverse: b, then c.
  Run(TCommandId::NavigateForward);
  EXPECT_EQ(ActiveName(), "b.mdl");
  Run(TCommandId::NavigateForward);
  EXPECT_EQ(ActiveName(), "c.mdl");
  // Back keeps every model: To Last Model still has somewhere to go.
  EXPECT_TRUE(Enabled(TCommandId::ToLastModel));

  // B closes on the way; stepping back opens its file again.
  TModelForm* closing = nullptr;
  for (TModelForm* model : form.Models())
    if (QFileInfo(model->Document().FileName).fileName() == "b.mdl") closing = model;
  ASSERT_TRUE(closing);
  // processEvents lets the close finish, so Models drops to 2 before Back runs.
  form.Context().Windows().WindowOf(closing)->close();
  QCoreApplication::processEvents();
  ASSERT_EQ(form.Models().size(), 2);
  // The history step outlived b's closed window: Back opens b's file again and the count returns
  // to 3.
  Run(TCommandId::NavigateBack);
  EXPECT_EQ(ActiveName(), "b.mdl");
  EXPECT_EQ(form.Models().size(), 3);
  Run(TCommandId::NavigateForward);
  EXPECT_EQ(ActiveName(), "c.mdl");

  // The mouse's back button and Alt+Left do the same.
  QMouseEvent back(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::BackButton,
                   Qt::BackButton, {}, QPointingDevice::primaryPointingDevice());
  // A back-button press on c's paint box steps back once, to b.
  QApplication::sendEvent(&Active().PaintBox(), &back);
  QCoreApplication::processEvents();
  EXPECT_EQ(ActiveName(), "b.mdl");
  EXPECT_EQ(Commands().Action(TCommandId::NavigateBack)->shortcut(),
            QKeySequence(Qt::ALT | Qt::Key_Left));
}

TEST_F(Navigation, AMissingModelFoundInASubFolderIsRelinkedAfterTheQuestionAndThenOpensDirectly)
{
  // The gateway stores "b.mdl", but the file is moved into a nested subfolder, so following the
  // link finds nothing at first.
  const QString a = MakeWeb("a.mdl", {"b.mdl"});
  const QString moved = MakeModel("b.mdl");
  QDir().mkpath(ModelPath("archive/2024"));
  ASSERT_TRUE(QFile::rename(moved, ModelPath("archive/2024/b.mdl")));
  TMainForm& form = Open({a});
  TModelForm& origin = Active();
  // The one queued answer is Yes, to the question of whether to relink to the found file.
  dialogs.answers = {TAnswer::Yes};
  // The real Broken Link window, searching the model's folder tree.
  FollowTo("b.mdl");
  ASSERT_EQ(dialogs.Count("ask"), 1);
  // The question names the found file by its full path.
  EXPECT_TRUE(dialogs.Texts("ask")[0].contains(ModelPath("archive/2024/b.mdl")));
  EXPECT_EQ(ActiveName(), "b.mdl");
  // Stored relative to the linking model's folder.
  EXPECT_TRUE(GatewayTo(origin, "archive/2024/b.mdl"));
  // The relink goes on the undo list and marks a as modified, so a later save writes the new link.
  EXPECT_EQ(origin.Document().UndoList.back().Caption, "Link Gateway");
  EXPECT_TRUE(origin.Document().Modified);

  dialogs.Forget();
  form.Context().Windows().Activate(&origin);
  // The stored link now leads straight to b: there is no search, no question, and the open window
  // is reused.
  DoubleClick(origin, GatewayTo(origin, "archive/2024/b.mdl"));
  EXPECT_EQ(ActiveName(), "b.mdl");
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(form.Models().size(), 2);
}

TEST_F(Navigation, CancellingTheSearchLeavesTheLinkAndAsksNothing)
{
  const QString a = MakeWeb("a.mdl", {"gone.mdl"});
  TMainForm& form = Open({a});
  // The locator gets the link resolved against a's folder, so "gone.mdl" arrives as
  // ModelPath("gone.mdl").
  SearchFinds(TBrokenLinkForm::TOutcome::Cancelled);
  FollowTo("gone.mdl");
  EXPECT_EQ(searchedFor, QStringList{ModelPath("gone.mdl")});
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(GatewayTo(Active(), "gone.mdl"));
  // Cancelling leaves a's undo list empty and its mode idle.
  EXPECT_TRUE(Active().Document().UndoList.empty());
  EXPECT_EQ(Active().Document().Mode, opNone);
  EXPECT_EQ(form.Models().size(), 1);
}

TEST_F(Navigation, AModelFoundNowhereOffersToRemoveTheLink)
{
  const QString a = MakeWeb("a.mdl", {"gone.mdl"});
  Open({a});
  // NotFound leads to the question about removing the link. The first answer, No, keeps the
  // gateway; the second follow, answered Yes, takes the link away and records "Remove Link".
  SearchFinds(TBrokenLinkForm::TOutcome::NotFound);
  dialogs.answers = {TAnswer::No};
  FollowTo("gone.mdl");
  EXPECT_EQ(dialogs.Texts("ask"),
            QStringList{"The linking file could not be found.\nDo you wish to remove the link?"});
  EXPECT_TRUE(GatewayTo(Active(), "gone.mdl"));
  dialogs.answers = {TAnswer::Yes};
  FollowTo("gone.mdl");
  EXPECT_FALSE(GatewayTo(Active(), "gone.mdl"));
  EXPECT_EQ(Active().Document().UndoList.back().Caption, "Remove Link");
}

// ---- Faults mended: each test is named after the fault it pins

using NavigationFaults = Navigation;

TEST_F(NavigationFaults, TheSearchRelinkedSilentlyToTheFirstFileOfThatName)
{
  const QString a = MakeWeb("a.mdl", {"b.mdl"});
  const QString elsewhere = MakeWeb("other/b.mdl", {});
  TMainForm& form = Open({a});
  // A file with the same name elsewhere is found. Answering No must leave a as it was: no relink,
  // no second model and no undo entry.
  SearchFinds(TBrokenLinkForm::TOutcome::Found, elsewhere);
  dialogs.answers = {TAnswer::No};
  FollowTo("b.mdl");
  EXPECT_EQ(dialogs.Count("ask"), 1);
  EXPECT_TRUE(GatewayTo(Active(), "b.mdl"));
  EXPECT_EQ(form.Models().size(), 1);
  EXPECT_TRUE(Active().Document().UndoList.empty());
}

TEST_F(NavigationFaults, TheSearchKeptAPointerToAGatewayThatAnUndoReplaced)
{
  const QString a = MakeWeb("a.mdl", {"b.mdl"});
  const QString found = MakeWeb("found/b.mdl", {});
  Open({a});
  TModelForm& origin = Active();
  // The serial is taken before the search, because the undo inside the locator replaces the
  // gateway object.
  const std::int32_t serial = GatewayTo(origin, "b.mdl")->Serial;
  Edit(origin);
  // While the search runs the program goes on: an undo reads every object back anew.
  Navigator().SetLocator([&origin, found](const QString&, const QStringList&) {
    // The undo runs between the double click and the relink question, so anything held from before
    // the search now refers to replaced objects.
    origin.Recorder().Undo(origin.Document());
    return TBrokenLinkForm::TResult{TBrokenLinkForm::TOutcome::Found, found};
  });
  dialogs.answers = {TAnswer::Yes};
  FollowTo("b.mdl");
  // The gateway now in the model, found by its serial, took the new link.
  ASSERT_TRUE(GatewayBySerial(origin, serial));
  // The link is stored relative to a's folder: "found/b.mdl".
  EXPECT_EQ(GatewayBySerial(origin, serial)->Link, "found/b.mdl");
  EXPECT_EQ(ActiveName(), "b.mdl");
}

TEST_F(NavigationFaults, TheSearchKeptAPointerToAModelWhoseWindowClosed)
{
  const QString a = MakeWeb("a.mdl", {"b.mdl"});
  const QString found = MakeWeb("found/b.mdl", {});
  TMainForm& form = Open({a});
  TModelForm* origin = &Active();
  Navigator().SetLocator([&form, origin, found](const QString&, const QStringList&) {
    // The linking model's window closes while the search is still running.
    origin->ApproveClose();
    form.Context().Windows().WindowOf(origin)->close();
    return TBrokenLinkForm::TResult{TBrokenLinkForm::TOutcome::Found, found};
  });
  dialogs.answers = {TAnswer::Yes};
  FollowTo("b.mdl");
  EXPECT_EQ(ActiveName(), "b.mdl");
  // Only the found model remains: a's window is gone and b took its place.
  EXPECT_EQ(form.Models().size(), 1);
}

TEST_F(NavigationFaults, AReadErrorInTheLinkedModelLeftTheLinkingModelBusy)
{
  const QString a = MakeWeb("a.mdl", {"zeros.mdl"});
  // A file of 64 zero bytes, which the reader rejects as "Unknown format".
  QFile zeros(ModelPath("zeros.mdl"));
  ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
  zeros.write(QByteArray(64, '\0'));
  zeros.close();
  TMainForm& form = Open({a});
  TModelForm& origin = Active();
  FollowTo("zeros.mdl");
  EXPECT_EQ(dialogs.Texts("message"),
            QStringList{"Error.\n\nUnable to load model. Unknown format"});
  // After the load error, a is idle again, no busy cursor is left, and no second model was added.
  EXPECT_EQ(origin.Document().Mode, opNone);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form.Models().size(), 1);
  // The model answers the mouse again: a click selects.
  DoubleClick(origin, origin.Document().Objects.front());
  EXPECT_TRUE(origin.Document().Objects.front()->Selected);
}

TEST_F(NavigationFaults, SavingALinkedNewModelChangedTheLinkingModelWithoutMarkingIt)
{
  // An empty link gives a gateway with nothing behind it, ready for Link to New Model.
  const QString a = MakeWeb("a.mdl", {QString()});
  TMainForm& form = Open({a});
  TModelForm& origin = Active();
  // The command acts on the selected object.
  origin.Document().Objects.front()->Selected = true;
  Run(TCommandId::CogiLinkNewModel);
  TModelForm& created = Active();
  ASSERT_NE(&created, &origin);
  auto* gateway = static_cast<TGateway*>(origin.Document().Objects.front());
  // Until the new model is saved, the gateway refers to its document in memory, not to a file
  // name.
  EXPECT_EQ(gateway->LinkedModel, &created.Document());
  EXPECT_EQ(origin.Document().UndoList.back().Caption, "Link Cogi");
  // The linking model is saved: its file has no link yet.
  ASSERT_TRUE(form.Context().Windows().SaveModelFile(origin, a));
  ASSERT_FALSE(origin.Document().Modified);
  QDir().mkpath(ModelPath("plans"));
  // Saving the new model turns the in-memory link into a file link relative to a's folder,
  // "plans/new.mdl". It also clears LinkedModel and records "Link Gateway" on a, marking a as
  // modified.
  ASSERT_TRUE(form.Context().Windows().SaveModelFile(created, ModelPath("plans/new.mdl")));
  EXPECT_EQ(gateway->Link, "plans/new.mdl");
  EXPECT_EQ(gateway->LinkedModel, nullptr);
  EXPECT_TRUE(origin.Document().Modified);
  EXPECT_EQ(origin.Document().UndoList.back().Caption, "Link Gateway");
  // So closing it asks, and the link reaches the file.
  dialogs.answers = {TAnswer::Yes};
  // The queued Yes answers the save question when the window closes. Reading a's file back then
  // shows the link was saved.
  EXPECT_TRUE(form.Context().Windows().WindowOf(&origin)->close());
  EXPECT_EQ(dialogs.Count("ask"), 1);
  TModelDocument reread;
  TModelFile::OpenModelFile(reread, a, false);
  EXPECT_EQ(static_cast<TGateway*>(reread.Objects.front())->Link, "plans/new.mdl");
}

TEST_F(NavigationFaults, UndoLostALinkMadeWithLinkToNewModel)
{
  const QString a = MakeWeb("a.mdl", {QString()});
  TMainForm& form = Open({a});
  TModelForm& origin = Active();
  origin.Document().Objects.front()->Selected = true;
  // The serial identifies the gateway across undo and redo, which replace its object.
  const std::int32_t serial = origin.Document().Objects.front()->Serial;
  Run(TCommandId::CogiLinkNewModel);
  TModelForm& created = Active();
  form.Context().Windows().Activate(&origin);
  Edit(origin);
  origin.Recorder().Undo(origin.Document());
  // The first undo reverses Edit only, and the link to the new window survives it.
  EXPECT_EQ(GatewayBySerial(origin, serial)->LinkedModel, &created.Document());
  // Following it still brings the new model forward.
  form.Context().Windows().Activate(&origin);
  DoubleClick(origin, GatewayBySerial(origin, serial));
  EXPECT_EQ(&Active(), &created);
  // One more undo goes back to before the link, and redo brings it back.
  origin.Recorder().Undo(origin.Document());
  EXPECT_FALSE(GatewayBySerial(origin, serial)->HasGateway());
  origin.Recorder().Redo(origin.Document());
  EXPECT_EQ(GatewayBySerial(origin, serial)->LinkedModel, &created.Document());
  // A file never carries the window: read back, even as a snapshot would be, it has no link.
  TModelDocument reread;
  // The written model is read straight back in. The gateway comes back without a link because only
  // LinkedModel was set, never a file name.
  TModelStream::ReadModel(reread, TModelStream::WriteModel(origin.Document()), false, true);
  EXPECT_FALSE(static_cast<TGateway*>(reread.Objects.front())->HasGateway());
  // Once the new model's window is gone, an undo cannot bring back a link to it.
  created.ApproveClose();
  form.Context().Windows().WindowOf(&created)->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(GatewayBySerial(origin, serial)->HasGateway());
  origin.Recorder().Undo(origin.Document());
  origin.Recorder().Redo(origin.Document());
  EXPECT_FALSE(GatewayBySerial(origin, serial)->HasGateway());
}

TEST_F(NavigationFaults, ClosingALinkedModelChangedTheLinkingModelWithoutMarkingIt)
{
  const QString a = MakeWeb("a.mdl", {QString()});
  TMainForm& form = Open({a});
  TModelForm& origin = Active();
  origin.Document().Objects.front()->Selected = true;
  const std::int32_t serial = origin.Document().Objects.front()->Serial;
  Run(TCommandId::CogiLinkNewModel);
  TModelForm& created = Active();
  // The new model is saved as "new.mdl" before the undo, so the window the undo relinks to now has
  // a name.
  ASSERT_TRUE(form.Context().Windows().SaveModelFile(created, ModelPath("new.mdl")));
  // An undo in the linking model brings back the link to the window, now named.
  origin.Recorder().Undo(origin.Document());
  ASSERT_EQ(GatewayBySerial(origin, serial)->LinkedModel, &created.Document());
  // a is saved while its gateway still refers to the window, so a is clean just before the close.
  ASSERT_TRUE(form.Context().Windows().SaveModelFile(origin, a));
  ASSERT_FALSE(origin.Document().Modified);
  form.Context().Windows().WindowOf(&created)->close();
  QCoreApplication::processEvents();
  // Closing the linked window turns the link into the file name and marks a as modified, so the
  // change is not lost without a question.
  EXPECT_EQ(GatewayBySerial(origin, serial)->Link, "new.mdl");
  EXPECT_TRUE(origin.Document().Modified);
}

TEST_F(NavigationFaults, ALinkToAScriptRanOnADoubleClickWithoutAsking)
{
  QFile script(ModelPath("run.sh"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\ntouch ran\n");
  script.close();
  // The owner execute bit makes the file a program rather than a document.
  script.setPermissions(script.permissions() | QFile::ExeOwner);
  // Two gateways: one to the script and one to a web page.
  const QString a = MakeWeb("a.mdl", {"run.sh", "https://example.org/page"});
  Open({a});
  dialogs.answers = {TAnswer::No};
  FollowTo("run.sh");
  ASSERT_EQ(dialogs.Count("ask"), 1);
  // Answering No starts nothing. The question names the full path, and No is its default button.
  EXPECT_TRUE(dialogs.Texts("ask")[0].startsWith("Run " + ModelPath("run.sh") + "?"));
  EXPECT_EQ(dialogs.buttons.back(), TButtons::YesNoDefaultNo);
  EXPECT_TRUE(desktop.opened.isEmpty());
  dialogs.answers = {TAnswer::Yes};
  FollowTo("run.sh");
  // After a Yes, the script goes to StartProgram with its full path, not to OpenPath.
  EXPECT_EQ(desktop.started, QStringList{ModelPath("run.sh")});
  // A web page opens without a question.
  dialogs.Forget();
  FollowTo("https://example.org/page");
  // The web link is passed to OpenPath unchanged.
  EXPECT_EQ(desktop.opened.last(), "https://example.org/page");
  EXPECT_TRUE(dialogs.asked.empty());

  // A shortcut's double click asks the same way.
  auto* shortcut = static_cast<TShortCut*>(Active().Document().CreateObject(okShortCut));
  // The shortcut is placed at (2, 5), below the row of gateways at y = 2, so the click reaches it
  // alone.
  shortcut->X = 2;
  shortcut->Y = 5;
  shortcut->Width = shortcut->Height = 1;
  shortcut->SetTarget(ModelPath("run.sh"));
  shortcut->Recalculate(&Active().Document().Objects, true);
  dialogs.answers = {TAnswer::No};
  DoubleClick(Active(), shortcut);
  EXPECT_EQ(dialogs.Count("ask"), 1);
  // The counts are unchanged: the No answer ran nothing, and opened still holds only the web page.
  EXPECT_EQ(desktop.started.size(), 1);
  EXPECT_EQ(desktop.opened.size(), 1);
}

// ---- Keywords, the main view and the control model

TEST_F(Navigation, AGatewayToItsOwnModelShowsItsMainViewOrOpensNothing)
{
  TModelDocument document;
  // self.mdl links to itself and has a main view from (6, 5) to (9, 7).
  iotest::AddCogi(document, 2, 2)->SetLink("self.mdl", nullptr);
  document.MainViewTopLeft = {6, 5};
  document.MainViewBottomRight = {9, 7};
  TModelFile::SaveModelFile(document, ModelPath("self.mdl"));
  // plain.mdl also links to itself, but without a main view being set.
  const QString plain = MakeWeb("plain.mdl", {"plain.mdl"});
  TMainForm& form = Open({ModelPath("self.mdl")});
  FollowTo("self.mdl");
  const TModelDocument& d = Active().Document();
  // Following the self-link zooms to the main view: the origin ends near x = 6, the zoom is above
  // 100, and no window is added.
  EXPECT_NEAR(d.ViewOrigin.X, 6, 1.5);
  EXPECT_GT(d.Zoom, 100);
  EXPECT_EQ(form.Models().size(), 1);

  form.OpenModel(plain, false);
  // Following plain.mdl's self-link keeps plain active with two models and asks nothing.
  FollowTo("plain.mdl");
  EXPECT_EQ(ActiveName(), "plain.mdl");
  EXPECT_EQ(form.Models().size(), 2);
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Navigation, KeywordsWorkInAnyCase)
{
  const QString control = MakeModel("home.mdl");
  TModelDocument document;
  // The case varies on purpose. The help links differ in their separator (colon or space), and
  // "x1" is not a number.
  const QStringList links = {"cgptomainview", "CgpHelp:12",        "cgphelp 3",
                             "cgphelp:x1",    "cgpToControlModel", "cgptolastmodel"};
  for (int i = 0; i < links.size(); ++i)
    iotest::AddCogi(document, 2 + 2 * i, 2)->SetLink(links[i], nullptr);
  document.MainViewTopLeft = {1, 1};
  document.MainViewBottomRight = {4, 3};
  TModelFile::SaveModelFile(document, ModelPath("keys.mdl"));
  TMainForm& form = Open({ModelPath("keys.mdl")});
  // The control model preference is set after the window opens, and the keyword reads it when
  // followed.
  form.Context().Preferences().Set("Control Model", control);

  FollowTo("cgptomainview");
  EXPECT_NEAR(Active().Document().ViewOrigin.X, 1, 1.0);
  FollowTo("CgpHelp:12");
  THelpBinder* help = main->Features().Find<THelpBinder>();
  ASSERT_TRUE(help->HelpWindow());
  // Topic 12 shows "links.html" and topic 3 shows "text.html"; the topic that is not a number gets
  // an error message instead.
  EXPECT_EQ(help->HelpWindow()->CurrentPage(), "links.html");
  FollowTo("cgphelp 3");
  EXPECT_EQ(help->HelpWindow()->CurrentPage(), "text.html");
  FollowTo("cgphelp:x1");
  EXPECT_EQ(dialogs.Texts("message"),
            QStringList{"Error.\n\n\"x1\" is not a valid help topic number."});
  FollowTo("cgpToControlModel");
  EXPECT_EQ(ActiveName(), "home.mdl");
  // Going back to keys makes home the last model accessed, so the keyword returns to home.
  form.Context().Windows().Activate(form.Models().back());
  ASSERT_EQ(ActiveName(), "keys.mdl");
  FollowTo("cgptolastmodel");
  EXPECT_EQ(ActiveName(), "home.mdl");
  // No keyword was passed to the desktop.
  EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(Navigation, SetMainViewAsksFirstAndTheControlModelNeedsChoosing)
{
  // A new model has no main view (a saved one always has).
  TMainForm& form = Open();
  EXPECT_FALSE(Enabled(TCommandId::ToMainView));
  dialogs.answers = {TAnswer::No};
  // With a No answer the main view stays unset and To Main View stays off. Yes sets it and records
  // "Set Main View".
  Run(TCommandId::SetMainView);
  EXPECT_EQ(dialogs.Texts("ask"), QStringList{"Are you sure you wish to change the Main View?"});
  EXPECT_FALSE(Enabled(TCommandId::ToMainView));
  dialogs.answers = {TAnswer::Yes};
  Run(TCommandId::SetMainView);
  EXPECT_TRUE(Enabled(TCommandId::ToMainView));
  EXPECT_EQ(Active().Document().UndoList.back().Caption, "Set Main View");

  // The control model named by default does not exist yet: said so, with where to choose one.
  dialogs.Forget();
  // The default control model preference names a file that is not present. A message points to
  // Edit > Options, and nothing opens.
  Run(TCommandId::ControlModel);
  ASSERT_EQ(dialogs.Count("message"), 1);
  EXPECT_TRUE(dialogs.Texts("message")[0].startsWith("Your Control Model, "));
  EXPECT_TRUE(dialogs.Texts("message")[0].contains("Edit > Options"));
  EXPECT_EQ(form.Models().size(), 1);
}

// ---- The link commands

TEST_F(Navigation, LinkGatewayStoresAModelInTheFolderTreeRelativeAndOthersAbsolute)
{
  // a has two unlinked gateways; sub/b.mdl lies inside a's folder tree.
  const QString a = MakeWeb("a.mdl", {QString(), QString()});
  MakeWeb("sub/b.mdl", {});
  TMainForm& form = Open({a});
  TModelDocument& d = Active().Document();
  // Without a gateway selected the commands are off, and Link Gateway does nothing at all.
  EXPECT_FALSE(Enabled(TCommandId::CogiLinkGateway));
  // Called directly with nothing selected, Link Gateway neither beeps nor asks, unlike Link to
  // WEB.
  form.Features().Find<TNavigationBinder>()->Links().LinkGateway(Active());
  EXPECT_EQ(dialogs.beeps, 0);
  EXPECT_TRUE(dialogs.asked.empty());

  d.Objects[0]->Selected = true;
  EXPECT_TRUE(Enabled(TCommandId::CogiLinkGateway));
  EXPECT_FALSE(Enabled(TCommandId::CogiRemoveLink));
  // openChoices queues the file dialog's answer.
  dialogs.openChoices = {TFileChoice{{ModelPath("sub/b.mdl")}, false}};
  Run(TCommandId::LinkCogi);
  EXPECT_EQ(dialogs.fileRequests.back().Title, "Link Gateway");
  EXPECT_EQ(dialogs.fileRequests.back().Folder, Path("models"));
  // The dialog is titled "Link Gateway", opens in the models folder, and its filter has no "CGP"
  // entry.
  EXPECT_FALSE(dialogs.fileRequests.back().Filter.contains("CGP"));
  // A file inside a's folder tree is stored relative, as "sub/b.mdl". The undo caption is "Link
  // Cogi" even though the dialog says Link Gateway.
  EXPECT_EQ(static_cast<TGateway*>(d.Objects[0])->Link, "sub/b.mdl");
  EXPECT_EQ(d.UndoList.back().Caption, "Link Cogi");
  EXPECT_TRUE(Enabled(TCommandId::CogiRemoveLink));

  d.Objects[0]->Selected = false;
  d.Objects[1]->Selected = true;
  // A file outside a's folder tree is stored as its absolute path.
  const QString outside = Path("home/elsewhere.mdl");
  dialogs.openChoices = {TFileChoice{{outside}, false}};
  Run(TCommandId::CogiLinkGateway);
  EXPECT_EQ(static_cast<TGateway*>(d.Objects[1])->Link, outside);
  // Remove Link clears the link and records "Remove Link".
  Run(TCommandId::CogiRemoveLink);
  EXPECT_FALSE(static_cast<TGateway*>(d.Objects[1])->HasGateway());
  EXPECT_EQ(d.UndoList.back().Caption, "Remove Link");
}

TEST_F(Navigation, LinkToWebTakesTheTypedLinkAndOffersItNextTime)
{
  TMainForm& form = Open({MakeWeb("a.mdl", {QString()})});
  TModelDocument& d = Active().Document();
  // Without a selected gateway Link to WEB beeps.
  dialogs.Forget();
  form.Features().Find<TNavigationBinder>()->Links().LinkToWeb(Active());
  EXPECT_EQ(dialogs.beeps, 1);
  d.Objects[0]->Selected = true;
  // Spaces around the typed text are trimmed. The link is then written to the hyperlink history
  // file as Link1, to be offered next time.
  dialogs.inputs = {QStringLiteral("  https://example.org/plan  ")};
  Run(TCommandId::LinkToWeb);
  EXPECT_EQ(static_cast<TGateway*>(d.Objects[0])->Link, "https://example.org/plan");
  EXPECT_EQ(d.UndoList.back().Caption, "Link Cogi");
  QFile typed(Path("config/Mindorra/Hyperlinks.ini"));
  ASSERT_TRUE(typed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(typed.readAll().contains("Link1=https://example.org/plan"));
  // Cancelled, nothing changes.
  dialogs.inputs = {std::nullopt};
  Run(TCommandId::CogiLinkWeb);
  EXPECT_EQ(static_cast<TGateway*>(d.Objects[0])->Link, "https://example.org/plan");
}

TEST_F(Navigation, ActivateGatewayFollowsTheGatewayUnderTheModelMenu)
{
  const QString a = MakeWeb("a.mdl", {"b.mdl", QString()});
  MakeModel("b.mdl");
  Open({a});
  TModelDocument& d = Active().Document();
  // ContextObject is the object the model menu was opened over. The second gateway has no link, so
  // Activate Gateway is off for it.
  d.ContextObject = d.Objects[1];
  EXPECT_FALSE(Enabled(TCommandId::ActivateGateway));
  d.ContextObject = d.Objects[0];
  EXPECT_TRUE(Enabled(TCommandId::ActivateGateway));
  Run(TCommandId::ActivateGateway);
  EXPECT_EQ(ActiveName(), "b.mdl");
}

TEST_F(Navigation, SavingIntoAnotherFolderKeepsRelativeLinksLeadingWhereTheyLed)
{
  const QString a = MakeWeb("a.mdl", {"b.mdl", "https://example.org"});
  MakeModel("b.mdl");
  TMainForm& form = Open({a});
  TModelForm& model = Active();
  // A save that fails leaves the links as they were.
  EXPECT_FALSE(form.Context().Windows().SaveModelFile(model, Path("no/such/folder/a.mdl")));
  EXPECT_TRUE(GatewayTo(model, "b.mdl"));
  QDir().mkpath(Path("elsewhere"));
  ASSERT_TRUE(form.Context().Windows().SaveModelFile(model, Path("elsewhere/a.mdl")));
  // After saving into a folder outside b's, the relative link is rewritten to b's absolute path so
  // it still leads to b. The web link is left as it is.
  EXPECT_TRUE(GatewayTo(model, ModelPath("b.mdl")));
  EXPECT_TRUE(GatewayTo(model, "https://example.org"));
  FollowTo(ModelPath("b.mdl"));
  EXPECT_EQ(ActiveName(), "b.mdl");
}

// ---- The Navigate menu and the shipped web of models

TEST_F(Navigation, TheNavigateMenuOpensTheShippedModelsReadOnly)
{
  const QString control = MakeModel("home.mdl");
  TMainForm& form = Open();
  QMenu* menu = form.Context().Menus().Navigate();
  const QList<QAction*> items = menu->actions();
  // Fourteen items in all: Control Model, Welcome, Menu, a separator at index 3, then further
  // model items.
  ASSERT_EQ(items.size(), 14);
  EXPECT_EQ(items[0]->text(), "Control Model");
  EXPECT_EQ(items[1]->text(), "Welcome");
  EXPECT_EQ(items[2]->text(), "Menu");
  EXPECT_TRUE(items[3]->isSeparator());
  // Item 0 is left out because its path follows the preference and may name a file that does not
  // exist.
  for (int i = 1; i < 14; ++i) {
    if (i == 3) continue;
    auto* item = qobject_cast<TMyMenuItem*>(items[i]);
    ASSERT_TRUE(item) << i;
    EXPECT_TRUE(QFileInfo(item->Path()).isFile()) << item->Path().toStdString();
    EXPECT_EQ(item->statusTip(), "Click to open model " + QFileInfo(item->Path()).fileName());
  }
  // The control model item follows the preference.
  auto* controlItem = qobject_cast<TMyMenuItem*>(items[0]);
  EXPECT_EQ(controlItem->Path(), form.Context().Preferences().Text("Control Model"));
  form.Context().Preferences().Set("Control Model", control);
  // Emitting aboutToShow re-reads the preference, as happens just before the menu opens.
  Q_EMIT menu->aboutToShow();
  EXPECT_EQ(controlItem->Path(), control);
  items[0]->trigger();
  EXPECT_EQ(ActiveName(), "home.mdl");

  dialogs.Forget();
  items[1]->trigger();
  EXPECT_EQ(ActiveName(), "Welcome.mdl");
  // The shipped model opens read-only, with "(Read Only)" added to its caption.
  EXPECT_TRUE(Active().Document().ReadOnly);
  EXPECT_EQ(Active().Caption(), "Welcome.mdl  (Read Only)");
  // Read-only by being ours, not by the file's mark: no warning box.
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Navigation, TheShippedWebWalksFromWelcomeToATutorialAndBack)
{
  TMainForm& form = Open();
  // Action 1 is Welcome.
  form.Context().Menus().Navigate()->actions()[1]->trigger();
  ASSERT_EQ(ActiveName(), "Welcome.mdl");
  FollowTo("Entry Menu.mdl");
  ASSERT_EQ(ActiveName(), "Entry Menu.mdl");
  // A link starting with "../" is resolved against the linking model's folder.
  FollowTo("../Tutorials/Gateways.mdl");
  ASSERT_EQ(ActiveName(), "Gateways.mdl");
  FollowTo("Cogis.mdl");
  ASSERT_EQ(ActiveName(), "Cogis.mdl");
  // ToLastModel takes Cogis back to Gateways and forgets Cogis. The upper-case keyword then goes
  // from Gateways to the model before it, Entry Menu, and Back returns to Welcome.
  Run(TCommandId::ToLastModel);
  EXPECT_EQ(ActiveName(), "Gateways.mdl");
  FollowTo("CGPTOLASTMODEL");
  EXPECT_EQ(ActiveName(), "Entry Menu.mdl");
  Run(TCommandId::NavigateBack);
  EXPECT_EQ(ActiveName(), "Welcome.mdl");
  // Nothing was asked on the way, and every model was read whole.
  for (const auto& asked : dialogs.asked)
    ADD_FAILURE() << asked.What.toStdString() << ": " << asked.Text.toStdString();
  // Named documents are the ones read from files; the new model the start made is skipped.
  for (TModelForm* model : form.Models())
    if (model->Document().Named)
      EXPECT_TRUE(model->Document().ReadOnly) << model->Caption().toStdString();
  // Four of the program's models beside the new model the start made.
  EXPECT_EQ(form.Models().size(), 5);
}

}  // namespace
