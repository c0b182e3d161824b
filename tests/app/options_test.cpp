// The Options dialog: every preference it edits saved for the next start, Cancel leaving
// everything as it was, Restore Default Preferences emptying the store, OK and Apply reaching
// the models, and the gradient chosen in Fill Properties kept for new objects.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/options/optionscommand.h"
#include "app/options/optionsdialog.h"
#include "app/options/optionspreview.h"
#include "app/settings/preferences.h"
#include "app/settings/settingsstore.h"
#include "app/shelltestsupport.h"
#include "app/text/texteditors.h"
#include "app/text/textform.h"
#include "interaction/cursorid.h"
#include "interaction/modelpaintbox.h"
#include "model/cogi.h"
#include "model/operationmode.h"
#include "testsupport.h"

using namespace shelltest;

namespace {

// Scripted answers that also choose colours and folders.
class TOptionsDialogs : public TScriptedDialogs {
 public:
  // Colours handed out in order, one per colour request. When none are left the chooser returns
  // nothing, as a cancelled choice does.
  std::deque<TColorRef> colours;
  // The answer to every folder request; unset, the chooser returns no folder.
  std::optional<QString> folder;

 protected:
  std::optional<TColorRef> DoChooseColour(const QString& title, TColorRef initial) override
  {
    // The base call is still made so the scripted base sees the request; only the returned colour
    // comes from this queue.
    TScriptedDialogs::DoChooseColour(title, initial);
    if (colours.empty()) return std::nullopt;
    const TColorRef colour = colours.front();
    colours.pop_front();
    return colour;
  }
  std::optional<QString> DoChooseFolder(const QString& caption, const QString& initial) override
  {
    TScriptedDialogs::DoChooseFolder(caption, initial);
    return folder;
  }
};

class Options : public TShellTest {
 protected:
  void SetUp() override
  {
    // The store is made after the shell setup and the preferences load from it, so each dialog
    // starts from what the store holds.
    TShellTest::SetUp();
    store = std::make_unique<TSettingsStore>();
    preferences.Load(*store);
  }

  std::unique_ptr<TOptionsDialog> Dialog(const TOptionsHooks& hooks = {})
  {
    // The dialog edits the fixture's preferences and store. With the default empty hooks, Fill
    // Properties and Size/Orientation are disabled, as the gradient test checks.
    return std::make_unique<TOptionsDialog>(preferences, *store, answers, hooks);
  }
  template <typename T = QAbstractButton>
  static T* Control(TOptionsDialog& dialog, const char* name)
  {
    // Controls are found by object name. A missing one fails the test with its name and comes back
    // as nullptr.
    T* control = dialog.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static QAction* Item(QMenu* menu, const QString& text)
  {
    // Menu items are matched by their exact text, and a miss fails the test with that text.
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
  // Reads the settings again as the next start does.
  static TPreferences Reopened()
  {
    // A new store, not the fixture's, so what comes back is what was written for the next start.
    TSettingsStore reopened;
    TPreferences read;
    read.Load(reopened);
    return read;
  }
  static bool Same(const TPreferences& a, const TPreferences& b)
  {
    // Walks the settings table by index and compares only entries IsPreference accepts; all others
    // are skipped.
    for (int i = 0; i < settingtable::kCount; ++i)
      if (TPreferences::IsPreference(settingtable::kTable[i]) &&
          a.Value(TSettingId::At(i)) != b.Value(TSettingId::At(i)))
        return false;
    return true;
  }

  // Edit > Options in the running window: the boxes named are set as given, then OK.
  void SetInOptions(std::initializer_list<std::pair<const char*, bool>> boxes)
  {
    // singleShot(0) runs the lambda once the event loop turns, which happens inside the modal
    // dialog's loop that the trigger below starts. It must be queued before the trigger, since
    // trigger does not return until the dialog closes.
    QTimer::singleShot(0, [boxes] {
      auto* shown = qobject_cast<TOptionsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(shown, nullptr);
      for (const auto& [name, on] : boxes) {
        auto* box = shown->findChild<QCheckBox*>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(on);
      }
      // OK is found by its object name; clicking it ends the modal loop and lets trigger return.
      shown->findChild<QAbstractButton*>(QStringLiteral("OK"))->click();
    });
    main->Context().Commands().Action(TCommandId::EditOptions)->trigger();
  }

  TOptionsDialogs answers;
  std::unique_ptr<TSettingsStore> store;
  TPreferences preferences;
};

// Fill Properties as the dialogs window would answer it: a gradient.
TOptionsHooks GradientHooks(TFillChoice* seen = nullptr)
{
  TOptionsHooks hooks;
  // Records the preset it was given and answers with the preset's colours plus 4, 5 and 9. The
  // tests read 4 back as Cogi Fill Style and 9 as Cogi Gradient Style.
  hooks.FillProperties = [seen](QWidget*, const TFillChoice& preset) {
    if (seen) *seen = preset;
    return std::optional(TFillChoice{preset.FaceColor, preset.BackColor, 4, 5, 9});
  };
  // Page Setup answers 3 pages across and 2 down with orientation 0, read back as Pages Across 3,
  // PagesDown 2 and Orientation 0.
  hooks.PageSetup = [](QWidget*, const TPageChoice&) {
    return std::optional(TPageChoice{3, 2, 0});
  };
  return hooks;
}

}  // namespace

TEST_F(Options, EverySettingWrittenThroughTheDialogSurvivesARestart)
{
  auto dialog = Dialog(GradientHooks());
  TOptionsDialog& d = *dialog;
  // Each control is clicked once from its default, so every listed preference moves away from the
  // default.
  for (const char* name :
       {"Show Grid Lines", "Snap To Grid", "Snap To Shape", "Line Style", "Shadowed", "3D",
        "Show Number", "Text Beep", "Format Shape", "Format Size", "Format Font", "Format Fill",
        "Format Line", "Format 3D", "Format Shadow", "Load Control Model", "Bee Cursors",
        "Popup Menus", "Large"})
    Control(d, name)->click();
  TColorRef next = 0x102030;
  for (const char* name : {"Model Color", "Cogi FG Color", "Cogi BG Color", "Cogi T Color",
                           "Cogi L Color", "Cluster Color"}) {
    // next += 0x010101 before each push gives 0x112131, 0x122232 and so on, a different colour for
    // each of the six buttons.
    answers.colours.push_back(next += 0x010101);
    Control(d, name)->click();
  }
  // "25" answers the zoom speed prompt and comes back as Animated Zoom Frames 25.
  answers.inputs.push_back(QStringLiteral("25"));
  Control(d, "ZoomSpeed")->click();
  Control(d, "SizeOrientation")->click();
  Item(d.FillMenu(), QStringLiteral("Fill Properties..."))->trigger();
  Item(d.LineThicknessMenu(), QStringLiteral("2 pt"))->trigger();
  Control<QLineEdit>(d, "ControlModel")->setText(Path(QStringLiteral("models/control.mdl")));
  // The folder is given with a trailing slash and expected back without it.
  answers.folder = Path(QStringLiteral("models/")) + QStringLiteral("mine/");
  Control(d, "ModelFolderBrowse")->click();
  Control<QSpinBox>(d, "MaxModels")->setValue(3);
  Control(d, "OK")->click();
  EXPECT_EQ(d.Result(), TOptionsResult::Ok);
  EXPECT_TRUE(answers.Texts(QStringLiteral("message")).isEmpty());

  const TPreferences read = Reopened();
  // After OK the reread store matches the in-memory record, so every preference was written.
  EXPECT_TRUE(Same(read, preferences));
  // Every preference with a control came back changed (Show Page Lines has none).
  const TPreferences defaults;
  for (int i = 0; i < settingtable::kCount; ++i) {
    const TSettingDef& def = settingtable::kTable[i];
    if (!TPreferences::IsPreference(def) || def.Is("Show Page Lines")) continue;
    EXPECT_NE(read.Value(TSettingId::At(i)), defaults.Value(TSettingId::At(i)))
        << std::string(def.Name);
  }
  // Large gives Cogi Size 2, and the 2 pt item gives Cogi Line Width 2.0.
  EXPECT_EQ(read.Integer("Cogi Size"), 2);
  EXPECT_EQ(read.Float("Cogi Line Width"), 2.0);
  EXPECT_EQ(read.Integer("Animated Zoom Frames"), 25);
  EXPECT_EQ(read.Text("Model Folder"), Path(QStringLiteral("models/mine")));
  EXPECT_EQ(read.Integer("Pages Across"), 3);
  EXPECT_EQ(read.Integer("Orientation"), 0);
}

TEST_F(Options, CancelAndEscapeKeepNothingThatWasChangedInTheControls)
{
  // 2.5 matches no thickness item, so the dialog must check Other....
  preferences.Set("Cogi Line Width", 2.5);
  const TPreferences before = preferences;
  // Runs once closing with Cancel and once with Escape; both must leave the preferences as they
  // were.
  for (bool escape : {false, true}) {
    auto dialog = Dialog(GradientHooks());
    TOptionsDialog& d = *dialog;
    // Other... is checked for a width of no item.
    EXPECT_TRUE(Item(d.LineThicknessMenu(), QStringLiteral("Other..."))->isChecked());
    Control(d, "Show Grid Lines")->click();
    Control(d, "Medium")->click();
    answers.colours.push_back(0x123456);
    Control(d, "Cogi FG Color")->click();
    Item(d.FillMenu(), QStringLiteral("Clear"))->trigger();
    Item(d.LineThicknessMenu(), QStringLiteral("\u00be pt"))->trigger();
    EXPECT_TRUE(Item(d.LineThicknessMenu(), QStringLiteral("\u00be pt"))->isChecked());
    EXPECT_FALSE(Item(d.LineThicknessMenu(), QStringLiteral("Other..."))->isChecked());
    Item(d.FillMenu(), QStringLiteral("Fill Properties..."))->trigger();
    Control<QSpinBox>(d, "MaxModels")->setValue(7);
    // Edited() is the dialog's working copy: Medium sets Cogi Size 1 there while preferences stays
    // unchanged until OK.
    EXPECT_EQ(d.Edited().Integer("Cogi Size"), 1);
    if (escape) {
      // The dialog is shown so the Escape key press reaches a visible window.
      d.show();
      QTest::keyClick(&d, Qt::Key_Escape);
    } else {
      Control(d, "Cancel")->click();
    }
    EXPECT_EQ(d.Result(), TOptionsResult::Cancelled);
    EXPECT_TRUE(Same(preferences, before)) << escape;
    // The dialog's menus are its own: used after it closed, they change no preference.
    EXPECT_EQ(d.FillMenu()->parent(), &d);
    Item(d.FillMenu(), QStringLiteral("Solid"))->trigger();
    Item(d.LineThicknessMenu(), QStringLiteral("10 pt"))->trigger();
    EXPECT_TRUE(Same(preferences, before));
  }
  // Nothing was written, and what shut-down writes is what there was before.
  EXPECT_FALSE(store->Contains("Show Grid Lines"));
  preferences.Save(*store);
  store->Sync();
  EXPECT_TRUE(Same(Reopened(), before));
}

TEST_F(Options, RestoreDefaultPreferencesEmptiesTheStoreOnlyWhenConfirmed)
{
  preferences.Set("Max Models", 4);
  preferences.Set("Show Grid Lines", true);
  preferences.Save(*store);
  store->Write("Recent Files/Count", 1);
  store->Write("Recent Files/File", Path(QStringLiteral("models/a.mdl")), 1);
  store->Write("Quotes/Show on Startup", true);
  store->Sync();

  auto dialog = Dialog();
  TOptionsDialog& d = *dialog;
  // No to the prompt removes nothing. The Yes that follows removes every key, even ones that are
  // not preferences, such as the recent files and Quotes entries.
  answers.answers.push_back(TAnswer::No);
  Control(d, "RestoreDefaults")->click();
  EXPECT_TRUE(store->Contains("Recent Files/Count"));
  EXPECT_EQ(preferences.Integer("Max Models"), 4);

  answers.answers.push_back(TAnswer::Yes);
  Control(d, "RestoreDefaults")->click();
  EXPECT_EQ(answers.Texts(QStringLiteral("ask")),
            QStringList({QStringLiteral("Are you sure?"), QStringLiteral("Are you sure?")}));
  for (TSettingId id : {TSettingId("Max Models"), TSettingId("Show Grid Lines"),
                        TSettingId("Recent Files/Count"), TSettingId("Quotes/Show on Startup")})
    EXPECT_FALSE(store->Contains(id));
  // The index argument addresses the numbered entry written above.
  EXPECT_FALSE(store->Contains("Recent Files/File", 1));
  // With the store empty, a fresh read falls back to the default Max Models of 10.
  EXPECT_EQ(Reopened().Integer("Max Models"), 10);
  // The record and the controls are at the defaults, and stay so whatever closes the dialog.
  EXPECT_TRUE(Same(preferences, TPreferences()));
  EXPECT_EQ(Control<QSpinBox>(d, "MaxModels")->value(), 10);
  EXPECT_FALSE(Control(d, "Show Grid Lines")->isChecked());
  Control(d, "Cancel")->click();
  EXPECT_TRUE(Same(preferences, TPreferences()));
  EXPECT_FALSE(store->Contains("Max Models"));
}

TEST_F(Options, TheGradientChosenInFillPropertiesReachesNewObjects)
{
  preferences.Set("Cogi FG Color", 0x00FF00);
  TFillChoice seen;
  auto dialog = Dialog(GradientHooks(&seen));
  Item(dialog->FillMenu(), QStringLiteral("Fill Properties..."))->trigger();
  // The preset given to Fill Properties carries the current Cogi FG Color as its face colour.
  EXPECT_EQ(seen.FaceColor, 0x00FF00u);
  EXPECT_TRUE(Item(dialog->FillMenu(), QStringLiteral("Fill Properties..."))->isChecked());
  Control(*dialog, "OK")->click();

  const TPreferences read = Reopened();
  EXPECT_EQ(read.Integer("Cogi Fill Style"), 4);
  EXPECT_EQ(read.Integer("Cogi Gradient Style"), 9);
  TModelDocument document;
  // A model given the reread preferences must give a new cogi fill style 4 and gradient 9 once its
  // current attributes are applied.
  read.ApplyToNewModel(document);
  CGPObject* cogi = document.CreateObject(okCogi);
  document.ApplyCurrentAttributes(cogi);
  EXPECT_EQ(static_cast<TCogi*>(cogi)->FillStyle, 4);
  EXPECT_EQ(static_cast<TCogi*>(cogi)->GradientIndex, 9);
  // Without the dialogs window to borrow, its menu item cannot be used.
  auto bare = Dialog();
  // Built without hooks, the dialog disables both items that need them.
  EXPECT_FALSE(Item(bare->FillMenu(), QStringLiteral("Fill Properties..."))->isEnabled());
  EXPECT_FALSE(Control(*bare, "SizeOrientation")->isEnabled());
}

TEST_F(Options, TypedNumbersAreCheckedAndHeldToTheirRanges)
{
  auto dialog = Dialog();
  TOptionsDialog& d = *dialog;
  EXPECT_TRUE(Item(d.LineThicknessMenu(), QStringLiteral("\u00be pt"))->isChecked());
  QAction* other = Item(d.LineThicknessMenu(), QStringLiteral("Other..."));
  // Four answers, one per trigger below. "abc" shows one message and keeps the default 0.75, "-2"
  // also keeps 0.75, "100000" is held to the setting's Max, and nullopt is a cancelled prompt.
  answers.inputs = {QStringLiteral("abc"), QStringLiteral("-2"), QStringLiteral("100000"),
                    std::nullopt};
  other->trigger();
  EXPECT_EQ(answers.Texts(QStringLiteral("message")).size(), 1);
  EXPECT_EQ(d.Edited().Float("Cogi Line Width"), 0.75);
  other->trigger();
  EXPECT_EQ(d.Edited().Float("Cogi Line Width"), 0.75);
  other->trigger();
  EXPECT_EQ(d.Edited().Float("Cogi Line Width"), TSettingId("Cogi Line Width").Def().Max);
  EXPECT_TRUE(other->isChecked());
  other->trigger();  // cancelled: the width stays
  EXPECT_EQ(d.Edited().Float("Cogi Line Width"), TSettingId("Cogi Line Width").Def().Max);

  // Three bad zoom answers: each beeps, two of them bring up "Invalid figure", and the value ends
  // at the setting's Max.
  answers.inputs = {QStringLiteral("0"), QStringLiteral("ten"), QStringLiteral("5000")};
  for (int i = 0; i < 3; ++i)
    Control(d, "ZoomSpeed")->click();
  EXPECT_EQ(answers.beeps, 3);
  EXPECT_EQ(
      answers.Texts(QStringLiteral("message")).filter(QStringLiteral("Invalid figure")).size(), 2);
  EXPECT_EQ(d.Edited().Integer("Animated Zoom Frames"),
            static_cast<int>(TSettingId("Animated Zoom Frames").Def().Max));
}

TEST_F(Options, OkAppliesToTheActiveModelAndApplyToEveryModel)
{
  TMainForm& form = Start();
  TModelForm* first = form.ActiveModel();
  ASSERT_NE(first, nullptr);
  TModelForm* second = form.NewModel();
  ASSERT_EQ(form.ActiveModel(), second);
  const double firstWidth = first->Document().ModelWidth;

  auto dialog = Dialog(GradientHooks());
  const QTabWidget* pages = dialog->findChild<QTabWidget*>(QStringLiteral("Pages"));
  ASSERT_NE(pages, nullptr);
  // The dialog opens on the "Other" page of five.
  EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("Other"));
  EXPECT_EQ(pages->count(), 5);
  Control(*dialog, "Large")->click();
  Control(*dialog, "SizeOrientation")->click();  // 3 by 2 pages, portrait
  Control(*dialog, "OK")->click();
  // Finish applies an Ok result to the active model alone, so first keeps CogiSize 0 and an empty
  // undo list.
  TOptionsCommand::Finish(dialog->Result(), preferences, second, form.Models());
  EXPECT_EQ(second->Document().CogiSize, 2);
  EXPECT_EQ(second->Document().PagesAcross, 3);
  EXPECT_EQ(second->Document().UndoList.back().Caption, QStringLiteral("Options Change"));
  EXPECT_EQ(first->Document().CogiSize, 0);
  EXPECT_TRUE(first->Document().UndoList.empty());

  // Apply through the modal dialog, as the command runs it.
  preferences.Set("Cogi Size", 1);
  QTimer::singleShot(0, [] {
    auto* shown = qobject_cast<TOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    shown->findChild<QAbstractButton*>(QStringLiteral("Apply"))->click();
  });
  const TOptionsResult result =
      TOptionsCommand::Run(&form, preferences, *store, answers, second, form.Models());
  EXPECT_EQ(result, TOptionsResult::Apply);
  for (TModelForm* model : {first, second}) {
    EXPECT_EQ(model->Document().CogiSize, 1);
    EXPECT_EQ(model->Document().PagesDown, 2);
    EXPECT_EQ(model->Document().UndoList.back().Caption, QStringLiteral("Options Change"));
  }
  // The 3-by-2 pages change the first model's measured width too.
  EXPECT_NE(first->Document().ModelWidth, firstWidth);
  EXPECT_EQ(Reopened().Integer("Cogi Size"), 1);

  // Cancel changes no model.
  const std::size_t undos = first->Document().UndoList.size();
  // A Cancelled result adds no undo step to any model.
  TOptionsCommand::Finish(TOptionsResult::Cancelled, preferences, first, form.Models());
  EXPECT_EQ(first->Document().UndoList.size(), undos);
}

TEST_F(Options, PagesPicture)
{
  preferences.Set("Show Grid Lines", true);
  preferences.Set("Show Page Lines", true);
  preferences.Set("Cogi Shadow Style", 1);
  preferences.Set("Cogi Size", 1);
  auto dialog = Dialog(GradientHooks());
  QTabWidget* pages = dialog->findChild<QTabWidget*>(QStringLiteral("Pages"));
  ASSERT_NE(pages, nullptr);
  dialog->show();
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    // Each page is grabbed and saved under its tab name in the test output folder.
    const QImage image = dialog->grab().toImage();
    EXPECT_FALSE(image.isNull());
    image.save(testsupport::OutputPath(QStringLiteral("options_%1.png").arg(pages->tabText(i))));
  }
  // The hexagon preview shows the face colour at its centre.
  QImage cogi(220, 190, QImage::Format_RGB32);
  QPainter painter(&cogi);
  TOptionsPreview::DrawCogi(painter, cogi.rect(), preferences);
  painter.end();
  const QColor face = ToQColor(preferences.Colour("Cogi FG Color"));
  int faced = 0;
  // Counts pixels of row 130 between x 60 and 159 that match the face colour; more than 30 of the
  // 100 must.
  for (int x = 60; x < 160; ++x)
    faced += QColor(cogi.pixel(x, 130)) == face;
  EXPECT_GT(faced, 30);
}

TEST_F(Options, OkGivesPopupMenusBeeCursorsAndStandardiseToEveryOpenModelNotOnlyTheActiveOne)
{
  TMainForm& form = Start();
  TModelForm* first = form.ActiveModel();
  TModelForm* second = form.NewModel();
  ASSERT_EQ(form.ActiveModel(), second);
  ASSERT_TRUE(first->PaintBox().Preferences().PopupMenus);
  ASSERT_EQ(first->Document().IdleCursor, crBee);

  // Popup menus and bee cursors off, Format Shape on; every open model gets them and the idle
  // cursor becomes crArrow.
  SetInOptions({{"Popup Menus", false}, {"Bee Cursors", false}, {"Format Shape", true}});
  for (TModelForm* model : {first, second}) {
    SCOPED_TRACE(model->Caption().toStdString());
    EXPECT_FALSE(model->PaintBox().Preferences().PopupMenus);
    EXPECT_TRUE(model->PaintBox().Preferences().FormatShape);
    EXPECT_EQ(model->Document().IdleCursor, crArrow);
    // A right click on the idle surface asks for no model menu any more.
    QSignalSpy menus(&model->PaintBox(), &TModelPaintBox::ModelMenuRequested);
    // A right click at (40, 40) on the idle surface must emit no ModelMenuRequested.
    QTest::mouseClick(&model->PaintBox(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(menus.count(), 0);
  }
  // A window made later reads the same record.
  EXPECT_FALSE(form.NewModel()->PaintBox().Preferences().PopupMenus);
}

TEST_F(Options, WarningBeepOnTextEditingTurnedOffStopsTheBeepOfAnOverflowingText)
{
  TMainForm& form = Start();
  // The form is made the active window so the typed keys reach the text box.
  QApplication::setActiveWindow(&form);
  TModelDocument& document = form.ActiveModel()->Document();
  TCogi* cogi = iotest::AddCogi(document, 3, 3);
  // An ASSERT inside the lambda returns from the lambda only, not from the test.
  const auto typeTooMuch = [&] {
    document.ContextObject = cogi;
    form.Context().Commands().Action(TCommandId::ContextEditText)->trigger();
    ASSERT_EQ(document.Mode, opEditText);
    QTextEdit& box = form.ActiveModel()->TextEditors().TextForm().Box();
    for (int line = 0; line < 12; ++line)
      QTest::keyClicks(&box, QStringLiteral("far more words than the hexagon holds "));
    form.Context().Commands().Action(TCommandId::EndOperation)->trigger();
  };
  dialogs.Forget();
  typeTooMuch();
  EXPECT_GT(dialogs.beeps, 0);  // the text overflows: the beep is on by default

  SetInOptions({{"Text Beep", false}});
  dialogs.Forget();
  typeTooMuch();
  EXPECT_EQ(dialogs.beeps, 0);
}
