// The find bar in the main window: Ctrl+F, the three scopes, results chosen with the mouse,
// F3 and Shift+F3, a model reached only through gateways opened with its object selected,
// Cancel and Esc, and the view of an object found.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <set>

#include "app/find/findbar.h"
#include "app/find/findbinder.h"
#include "app/find/findresults.h"
#include "app/find/foundobjectview.h"
#include "app/shell/modelwindows.h"
#include "app/shelltestsupport.h"
#include "document/modelview.h"
#include "model/layers/gateway.h"
#include "platform/text/rtfreader.h"
#include "platform/text/rtfwriter.h"

using namespace shelltest;

namespace {

class Find : public TShellTest {
 protected:
  // A model file of hexagons in a row, each with its text and, when given, a link.
  QString MakeLinked(const QString& name, const QList<QPair<QString, QString>>& cogis)
  {
    TModelDocument document;
    for (int i = 0; i < cogis.size(); ++i) {
      TCogi* cogi = iotest::AddCogi(document, 2 + 2.5 * i, 2, 7, cogis[i].first);
      if (!cogis[i].second.isEmpty()) cogi->SetLink(cogis[i].second, nullptr);
    }
    const QString path = ModelPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    TModelFile::SaveModelFile(document, path);
    return path;
  }
  TMainForm& Open(const QStringList& files)
  {
    TMainForm& form = Start(files);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  TFindBinder& Binder() const { return *main->Features().Find<TFindBinder>(); }
  TFindBar& Bar() const { return Binder().Bar(); }
  TModelForm& Active() const { return *main->ActiveModel(); }
  QString ActiveName() const { return QFileInfo(Active().Document().FileName).fileName(); }
  void Run(TCommandId id)
  {
    main->UpdateControls();
    main->Context().Commands().Action(id)->trigger();
    QCoreApplication::processEvents();
  }
  bool Enabled(TCommandId id) const
  {
    main->UpdateControls();
    return main->Context().Commands().Action(id)->isEnabled();
  }
  // Types the text into the bar and presses Enter, then waits for the search to end.
  void Search(const QString& text, TFindScope scope)
  {
    Bar().SetScope(scope);
    Bar().TextField().clear();
    QTest::keyClicks(&Bar().TextField(), text);
    QTest::keyClick(&Bar().TextField(), Qt::Key_Return);
    WaitForSearch();
  }
  void WaitForSearch()
  {
    QElapsedTimer waited;
    waited.start();
    while (Bar().Searching() && waited.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(Bar().Searching()) << "the search did not end";
  }
  QStringList Rows() const
  {
    QStringList rows;
    const TFindResults& results = Bar().Results();
    for (int row = 0; row < results.rowCount(); ++row)
      rows << QStringLiteral("%1 %2 %3")
                  .arg(results.index(row, TFindResults::ModelColumn).data().toString())
                  .arg(results.index(row, TFindResults::NumberColumn).data().toInt())
                  .arg(results.index(row, TFindResults::TextColumn).data().toString());
    return rows;
  }
  // The plain text of the active model's selected object.
  QString SelectedText() const
  {
    const CGPObject* object = Active().Document().FirstSelected();
    return object ? TRtfReader::PlainText(object->Text) : QStringLiteral("(nothing selected)");
  }
  QCheckBox* Box(const QString& name) const
  {
    for (QCheckBox* box : Bar().findChildren<QCheckBox*>())
      if (box->accessibleName() == name) return box;
    ADD_FAILURE() << "no box " << name.toStdString();
    return nullptr;
  }
  void ClickRow(int row)
  {
    QTreeView& view = Bar().ResultsView();
    const QRect cell = view.visualRect(Bar().Results().index(row, TFindResults::TextColumn));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
  }
};

}  // namespace

TEST_F(Find, CtrlFOpensTheBarAndEnterFindsInThisModelInTextAndNotes)
{
  const QString path = MakeLinked(QStringLiteral("plan.mdl"), {{QStringLiteral("Budget"), {}},
                                                               {QStringLiteral("Travel plan"), {}},
                                                               {QStringLiteral("Rooms"), {}}});
  TMainForm& form = Open({path});
  EXPECT_TRUE(Bar().isHidden());
  EXPECT_FALSE(Enabled(TCommandId::FindNext));
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Bar().isVisible());
  EXPECT_TRUE(Bar().TextField().hasFocus());
  // The notes of an object count unless left out; the window's model, unsaved, is searched.
  Active().Document().Objects[2]->Notes = TRtfWriter::CentredText(QStringLiteral("a PLAN B"));
  Search(QStringLiteral("plan"), TFindScope::ThisModel);
  EXPECT_EQ(Rows(), (QStringList{"plan.mdl 2 Travel plan", "plan.mdl 3 Notes: a PLAN B"}));
  EXPECT_EQ(Bar().Status(), QStringLiteral("2 results"));
  EXPECT_TRUE(Enabled(TCommandId::FindNext));

  // The match is what the delegate highlights, past the notes mark.
  const QVariantList spans =
      Bar().Results().index(1, TFindResults::TextColumn).data(TFindResults::SpansRole).toList();
  ASSERT_EQ(spans.size(), 1);
  EXPECT_EQ(spans[0].toPoint(), QPoint(9, 4));

  // Enter again on the same search shows the next result, as F3 does.
  QTest::keyClick(&Bar().TextField(), Qt::Key_Return);
  EXPECT_EQ(SelectedText(), QStringLiteral("Travel plan"));
  QTest::keyClick(&Bar().TextField(), Qt::Key_Return);
  EXPECT_EQ(SelectedText(), QStringLiteral("Rooms"));
  EXPECT_FALSE(Bar().Searching());

  // Options take effect at once: the case must match, then the notes are left out.
  Box(QStringLiteral("Match case"))->click();
  WaitForSearch();
  EXPECT_EQ(Rows(), (QStringList{"plan.mdl 2 Travel plan"}));
  Box(QStringLiteral("Match case"))->click();
  Box(QStringLiteral("In notes too"))->click();
  WaitForSearch();
  EXPECT_EQ(Rows(), (QStringList{"plan.mdl 2 Travel plan"}));
  EXPECT_FALSE(Bar().Options().InNotes);

  // Esc closes the bar from any of its controls.
  Bar().TextField().setFocus();
  QTest::keyClick(&Bar().TextField(), Qt::Key_Escape);
  EXPECT_TRUE(Bar().isHidden());
}

TEST_F(Find, AWordOnlyInALinkedModelIsFoundAndChoosingItOpensThatModelWithTheObjectSelected)
{
  // home -> sub/far.mdl -> ../other.mdl (with "moon") and back home; "moon" is nowhere in home.
  const QString home = MakeLinked(QStringLiteral("home.mdl"),
                                  {{QStringLiteral("Start here"), QStringLiteral("sub/far.mdl")},
                                   {QStringLiteral("Broken"), QStringLiteral("gone.mdl")}});
  MakeLinked(QStringLiteral("sub/far.mdl"),
             {{QStringLiteral("Back"), QStringLiteral("../home.mdl")},
              {QStringLiteral("On"), QStringLiteral("../other.mdl")},
              {QStringLiteral("A blue moon"), {}}});
  MakeLinked(QStringLiteral("other.mdl"),
             {{QStringLiteral("Moonlight"), {}}, {QStringLiteral("the MOON, again"), {}}});
  TMainForm& form = Open({home});
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  Search(QStringLiteral("moon"), TFindScope::ThisModel);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(Bar().Status(), QStringLiteral("No results"));

  Search(QStringLiteral("moon"), TFindScope::Web);
  EXPECT_EQ(Rows(), (QStringList{"far.mdl 3 A blue moon", "other.mdl 1 Moonlight",
                                 "other.mdl 2 the MOON, again"}));
  EXPECT_EQ(Bar().Status(), QStringLiteral("3 results in 3 models; 1 model could not be read"));
  ASSERT_EQ(Bar().Unreadable().size(), 1);
  EXPECT_TRUE(Bar().Unreadable()[0].endsWith(QLatin1String("gone.mdl: File not found.")));
  // Nothing was opened to search.
  EXPECT_EQ(form.Models().size(), 1);

  ClickRow(1);
  EXPECT_EQ(ActiveName(), QStringLiteral("other.mdl"));
  EXPECT_EQ(SelectedText(), QStringLiteral("Moonlight"));
  EXPECT_EQ(Active().Document().SelectedCount(), 1);
  EXPECT_GE(Active().Document().Zoom, TModelView(Active().Document()).WholeModelZoom());
  EXPECT_EQ(form.Models().size(), 2);

  // F3 goes on in the same model, then to the first again round the end, in its window.
  Run(TCommandId::FindNext);
  EXPECT_EQ(SelectedText(), QStringLiteral("the MOON, again"));
  Run(TCommandId::FindNext);
  EXPECT_EQ(ActiveName(), QStringLiteral("far.mdl"));
  EXPECT_EQ(SelectedText(), QStringLiteral("A blue moon"));
  Run(TCommandId::FindPrevious);
  EXPECT_EQ(ActiveName(), QStringLiteral("other.mdl"));
  EXPECT_EQ(SelectedText(), QStringLiteral("the MOON, again"));
  EXPECT_EQ(form.Models().size(), 3);
  // The models came as links bring them: on the history, so Back returns.
  Run(TCommandId::NavigateBack);
  EXPECT_EQ(ActiveName(), QStringLiteral("far.mdl"));
}

TEST_F(Find, OpenModelsAreSearchedAsTheyStandAndAResultActivatesItsWindow)
{
  const QString a = MakeLinked(QStringLiteral("a.mdl"), {{QStringLiteral("apple"), {}}});
  const QString b = MakeLinked(QStringLiteral("b.mdl"), {{QStringLiteral("banana"), {}}});
  TMainForm& form = Open({a, b});
  TModelForm* formA = nullptr;
  for (TModelForm* model : form.Models())
    if (model->Document().FileName.endsWith(QLatin1String("a.mdl"))) formA = model;
  ASSERT_TRUE(formA);
  // A change not saved yet is what is found.
  formA->Document().Objects[0]->Text = TRtfWriter::CentredText(QStringLiteral("ripe banana"));
  form.Context().Windows().Activate(formA);
  Run(TCommandId::EditFind);
  Search(QStringLiteral("banana"), TFindScope::ThisModel);
  EXPECT_EQ(Rows(), (QStringList{"a.mdl 1 ripe banana"}));
  Search(QStringLiteral("banana"), TFindScope::OpenModels);
  EXPECT_EQ(Rows(), (QStringList{"a.mdl 1 ripe banana", "b.mdl 1 banana"}));
  EXPECT_EQ(Bar().Status(), QStringLiteral("2 results in 2 models"));
  ClickRow(1);
  EXPECT_EQ(ActiveName(), QStringLiteral("b.mdl"));
  EXPECT_EQ(SelectedText(), QStringLiteral("banana"));
  EXPECT_EQ(form.Models().size(), 2);

  // An object deleted since is said, and nothing else changes.
  TModelDocument& document = Active().Document();
  document.SelectAll();
  document.DeleteSelection();
  dialogs.Forget();
  ClickRow(1);
  const QStringList said = dialogs.Texts(QStringLiteral("message"));
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].endsWith(QLatin1String("Object 1 is no longer in b.mdl.")));
}

TEST_F(Find, ClosingTheBarGaveTheKeysToAnotherModelWindowWhichBecameTheActiveOne)
{
  const QString a = MakeLinked(QStringLiteral("a.mdl"), {{QStringLiteral("apple"), {}}});
  const QString b = MakeLinked(QStringLiteral("b.mdl"), {{QStringLiteral("apple pie"), {}}});
  TMainForm& form = Open({a, b});
  QApplication::setActiveWindow(&form);
  Run(TCommandId::EditFind);
  Search(QStringLiteral("pie"), TFindScope::OpenModels);
  ClickRow(0);
  ASSERT_EQ(ActiveName(), QStringLiteral("b.mdl"));
  Bar().TextField().setFocus();
  QTest::keyClick(&Bar().TextField(), Qt::Key_Escape);
  EXPECT_TRUE(Bar().isHidden());
  EXPECT_EQ(ActiveName(), QStringLiteral("b.mdl"));
  EXPECT_TRUE(Active().isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == &Active());
}

TEST_F(Find, CancelAndEscStopALongSearchAndSayItWasCancelled)
{
  // A chain of models, each linking the next, long enough to be stopped on the way.
  QString first;
  for (int i = 0; i < 60; ++i) {
    const QString path =
        MakeLinked(QStringLiteral("chain/%1.mdl").arg(i),
                   {{QStringLiteral("step %1").arg(i), QStringLiteral("%1.mdl").arg(i + 1)}});
    if (i == 0) first = path;
  }
  Open({first});
  Run(TCommandId::EditFind);
  Bar().SetScope(TFindScope::Web);
  QTest::keyClicks(&Bar().TextField(), QStringLiteral("step"));
  QTest::keyClick(&Bar().TextField(), Qt::Key_Return);
  ASSERT_TRUE(Bar().Searching());
  QPushButton* cancel = nullptr;
  for (QPushButton* button : Bar().findChildren<QPushButton*>())
    if (button->accessibleName() == QStringLiteral("Cancel the search")) cancel = button;
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(cancel->isVisible());
  cancel->click();
  WaitForSearch();
  EXPECT_FALSE(cancel->isVisible());
  EXPECT_TRUE(Bar().Status().endsWith(QLatin1String("; cancelled")))
      << Bar().Status().toStdString();
  EXPECT_LT(Rows().size(), 60);

  // Enter runs a cancelled search again; Esc while it runs closes the bar and stops it too.
  QTest::keyClick(&Bar().TextField(), Qt::Key_Return);
  ASSERT_TRUE(Bar().Searching());
  QTest::keyClick(&Bar().TextField(), Qt::Key_Escape);
  EXPECT_TRUE(Bar().isHidden());
  WaitForSearch();
  EXPECT_TRUE(Bar().Status().endsWith(QLatin1String("; cancelled")));
  // Without a search the whole chain is found, each model once; the link past the end is
  // the one model that could not be read.
  Bar().Open();
  Search(QStringLiteral("step"), TFindScope::Web);
  EXPECT_EQ(Rows().size(), 60);
  EXPECT_EQ(Bar().Unreadable().size(), 1);
}

TEST_F(Find, EveryControlOfTheBarHasItsOwnNameAndTheEditMenuHoldsTheCommands)
{
  Open({MakeLinked(QStringLiteral("m.mdl"), {{QStringLiteral("x"), {}}})});
  std::set<QString> names;
  int controls = 0;
  for (QWidget* child : Bar().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A caption beside a control is read with it.
    if (qobject_cast<QLabel*>(child) && child->objectName().isEmpty()) continue;
    ++controls;
    EXPECT_FALSE(child->accessibleName().isEmpty()) << child->metaObject()->className();
    EXPECT_TRUE(names.insert(child->accessibleName()).second)
        << "twice: " << child->accessibleName().toStdString();
  }
  EXPECT_EQ(controls, 13);
  QStringList edit;
  for (QAction* menu : main->menuBar()->actions())
    if (menu->text() == QStringLiteral("&Edit"))
      for (QAction* item : menu->menu()->actions())
        edit << item->text();
  EXPECT_TRUE(edit.contains(QStringLiteral("&Find...")));
  EXPECT_TRUE(edit.contains(QStringLiteral("Find &Next")));
  EXPECT_TRUE(edit.contains(QStringLiteral("Find Pre&vious")));
}

TEST(FoundObjectView, AnObjectIsShownReadableWithoutZoomingOutPastTheWholeModel)
{
  TModelDocument document;
  document.ClientSize = QSize(800, 600);
  document.SetModelSize(6, 6);
  TCogi* far = iotest::AddCogi(document, 30, 35, 7, QStringLiteral("far away"));
  TCogi* near = iotest::AddCogi(document, 2, 2, 7, QStringLiteral("near"));
  TModelView view(document);
  view.ShowWholeModel();
  ASSERT_LT(document.Zoom, TFoundObjectView::kReadableZoom);

  // From the whole model: readable, and the object in the middle of the window.
  TFoundObjectView::Show(document, *far);
  EXPECT_DOUBLE_EQ(document.Zoom, TFoundObjectView::kReadableZoom);
  const TViewRect shown = view.ViewRect();
  EXPECT_NEAR((shown.TopLeft.X + shown.BottomRight.X) / 2, far->X, 0.05);
  EXPECT_NEAR((shown.TopLeft.Y + shown.BottomRight.Y) / 2, far->Y, 0.05);
  EXPECT_EQ(document.FirstSelected(), far);
  EXPECT_EQ(document.SelectedCount(), 1);

  // Closer in already, with the object in view: the view stays.
  view.SetView(false, 150, near->X + 1, near->Y + 1, 0, 0);
  const TViewRect before = view.ViewRect();
  TFoundObjectView::Show(document, *near);
  EXPECT_DOUBLE_EQ(document.Zoom, 150);
  EXPECT_DOUBLE_EQ(view.ViewRect().TopLeft.X, before.TopLeft.X);
  EXPECT_EQ(document.FirstSelected(), near);
  EXPECT_EQ(document.SelectedCount(), 1);
  // At 150 % but out of view: the zoom is kept, the view moves to it.
  TFoundObjectView::Show(document, *far);
  EXPECT_DOUBLE_EQ(document.Zoom, 150);
  // Near the model's corner the view stops at the model's edges rather than centre it.
  view.ShowWholeModel();
  TFoundObjectView::Show(document, *near);
  EXPECT_DOUBLE_EQ(document.Zoom, TFoundObjectView::kReadableZoom);
  EXPECT_NEAR(view.ViewRect().TopLeft.X, 0, 1e-9);
  EXPECT_NEAR(view.ViewRect().TopLeft.Y, 0, 1e-9);

  // An object larger than the window at that zoom is fitted, but never below the whole model.
  const auto resize = [&](double width, double height) {
    far->Width = width;
    far->Height = height;
    far->SetShape(7, kCogiFreeSize);
    far->Recalculate(&document.Objects, true);
  };
  resize(20, 15);
  TFoundObjectView::Show(document, *far);
  EXPECT_LT(document.Zoom, 100);
  EXPECT_GT(document.Zoom, view.WholeModelZoom());
  resize(400, 300);
  TFoundObjectView::Show(document, *far);
  EXPECT_DOUBLE_EQ(document.Zoom, view.WholeModelZoom());
}
