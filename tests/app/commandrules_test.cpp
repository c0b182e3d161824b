// Every command of the table shows one state wherever it stands: in each state of the program
// tried here, a command whose rule says disabled is disabled in every menu, toolbar and popup
// that shows it, and one its rule allows is enabled there.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <map>
#include <set>

#include "app/commands/commandstate.h"
#include "app/commands/commandtable.h"
#include "app/shell/modelwindows.h"
#include "app/shelltestsupport.h"
#include "app/text/texteditors.h"
#include "app/toolbars/maintoolbars.h"
#include "interaction/modelpaintbox.h"
#include "model/cogi.h"
#include "model/objectkind.h"
#include "model/operationmode.h"
#include "model/shapes/freeshape.h"

using namespace shelltest;

namespace {

class CommandRules : public TShellTest {
 protected:
  struct TShown {
    QString Place;
    bool Enabled;
  };

  using TPlaces = std::multimap<TCommandId, TShown>;

  // Where each command stands in the menu bar's menus and on the toolbars (the font boxes
  // stand for their commands), and whether it shows enabled there.
  TPlaces Bars() const
  {
    TPlaces shown;
    const auto note = [&shown](const QAction* action, const QString& place, bool enabled) {
      if (const auto id = IdOf(action)) shown.insert({*id, {place, enabled}});
    };
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
      for (const QAction* action : menu->actions()) {
        if (action->menu()) walk(action->menu());
        note(action, QStringLiteral("menu ") + menu->title(), action->isEnabled());
      }
    };
    for (const QAction* top : main->menuBar()->actions())
      if (top->menu())
        walk(top->menu());
      else
        note(top, QStringLiteral("menu bar"), top->isEnabled());
    const TMainToolbars& bars = main->Context().Toolbars();
    for (const QToolBar* bar : bars.Bars())
      for (QAction* action : bar->actions())
        if (const QWidget* button = bar->widgetForAction(action))
          note(action, QStringLiteral("toolbar ") + bar->objectName(), button->isEnabled());
    shown.insert(
        {TCommandId::FontName, {QStringLiteral("font box"), bars.FontNameBox()->isEnabled()}});
    shown.insert(
        {TCommandId::FontSize, {QStringLiteral("size box"), bars.FontSizeBox()->isEnabled()}});
    return shown;
  }

  // Every place agrees with what the command's rule says now.
  void Check(const TPlaces& shown)
  {
    const TCommandState state = main->Context().State();
    const TCommandRegistry& commands = main->Context().Commands();
    for (const auto& [id, place] : shown) {
      const bool allowed = commands.Evaluate(id, state).Enabled;
      EXPECT_EQ(place.Enabled, allowed)
          << TCommandTable::Row(id).Name << " in " << place.Place.toStdString();
      (allowed ? enabledSomewhere : disabledSomewhere).insert(id);
      placed.insert(id);
    }
  }

  // The bars after an update, then the model menu of a right click over each object given
  // (none: the bare surface) while it shows.
  void CheckEverywhere(const QString& label, std::initializer_list<CGPObject*> popups = {})
  {
    SCOPED_TRACE(label.toStdString());
    main->UpdateControls();
    Check(Bars());
    for (CGPObject* object : popups) {
      Q_EMIT main->ActiveModel()->PaintBox().ModelMenuRequested(QPoint(5, 5), object);
      QMenu* popup = nullptr;
      for (QMenu* menu : main->findChildren<QMenu*>(QStringLiteral("ModelMenu")))
        if (menu->isVisible()) popup = menu;
      ASSERT_NE(popup, nullptr);
      TPlaces shown = Bars();
      for (const QAction* action : popup->actions())
        if (const auto id = IdOf(action))
          shown.insert({*id, {QStringLiteral("model menu"), action->isEnabled()}});
      Check(shown);
      popup->close();
      QApplication::processEvents();
    }
  }

  static std::optional<TCommandId> IdOf(const QAction* action)
  {
    for (const TCommandRow& row : TCommandTable::Rows())
      if (action->objectName() == QLatin1String(row.Name)) return row.Id;
    return std::nullopt;
  }

  TModelDocument& Document() { return main->ActiveModel()->Document(); }

  std::set<TCommandId> placed;
  std::set<TCommandId> enabledSomewhere;
  std::set<TCommandId> disabledSomewhere;
};

}  // namespace

TEST_F(CommandRules, ACommandItsRuleDisablesIsDisabledInEveryMenuToolbarAndPopupShowingIt)
{
  Start();
  QApplication::setActiveWindow(main.get());
  CheckEverywhere(QStringLiteral("an empty model"), {nullptr});

  TCogi* plain = iotest::AddCogi(Document(), 2, 2, 7, QStringLiteral("Plain"));
  TCogi* linked = iotest::AddCogi(Document(), 5, 2, 7, QStringLiteral("Linked"));
  linked->SetLink(QStringLiteral("http://example.org/"), nullptr);
  CGPObject* shape = Document().CreateObject(okFreeShape);
  CheckEverywhere(QStringLiteral("objects, none selected"), {plain, linked, shape, nullptr});

  linked->Selected = true;
  Document().Modified = true;
  Document().Zoom = 400;
  Document().MainViewBottomRight = {4, 4};
  CheckEverywhere(QStringLiteral("a linked hexagon selected, modified, at the largest zoom"),
                  {linked, nullptr});

  // Text mode with a selection in the editor and text on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  Document().ContextObject = plain;
  main->Context().Commands().Action(TCommandId::ContextEditText)->trigger();
  ASSERT_EQ(Document().Mode, opEditText);
  QTextEdit* box = main->ActiveModel()->TextEditors().ActiveBox();
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, QStringLiteral("Idea"));
  box->selectAll();
  CheckEverywhere(QStringLiteral("text mode"));
  main->Context().Commands().Action(TCommandId::EndOperation)->trigger();

  dialogs.answers.push_back(TAnswer::No);
  main->Context().Commands().Action(TCommandId::SurveyMode)->trigger();
  CheckEverywhere(QStringLiteral("survey mode"), {nullptr});
  main->Context().Commands().Action(TCommandId::SurveyMode)->trigger();

  Document().Modified = false;
  ASSERT_TRUE(main->Context().Windows().WindowOf(main->ActiveModel())->close());
  CheckEverywhere(QStringLiteral("no model"));

  // The whole table was seen, and the rules were tried both ways.
  for (const TCommandRow& row : TCommandTable::Rows())
    if (row.Id != TCommandId::QuickZoom)  // the rocker stands for it, outside the rules
      EXPECT_TRUE(placed.count(row.Id)) << row.Name << " shown nowhere";
  EXPECT_GT(disabledSomewhere.size(), 60u);
  std::size_t both = 0;
  for (TCommandId id : disabledSomewhere)
    both += enabledSomewhere.count(id);
  EXPECT_GT(both, 50u);
}
