// The main window's commands as a user meets them: captions, keys and hints, the commands
// still waiting for their work, saving by extension, Save All, the attribute, order, zoom and
// numbering commands with their typed numbers, the creation tools, mail, help and the
// toolbars kept between runs.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrlQuery>

#include "app/commands/commandcontext.h"
#include "app/commands/commandtable.h"
#include "app/commands/features.h"
#include "app/editing/modelbinder.h"
#include "app/files/filebinder.h"
#include "app/files/imagesize.h"
#include "app/files/imagesizedialog.h"
#include "app/palette/cgpcolorpanel.h"
#include "app/palette/palettebinder.h"
#include "app/publishing/publishingbinder.h"
#include "app/shell/helpbinder.h"
#include "app/shell/helpwindow.h"
#include "app/shell/modelwindows.h"
#include "app/shelltestsupport.h"
#include "app/text/texteditors.h"
#include "app/toolbars/dropdownmenus.h"
#include "app/toolbars/maintoolbars.h"
#include "app/toolbars/modelmenu.h"
#include "app/view/quickzoom.h"
#include "app/view/viewbinder.h"
#include "document/modelview.h"
#include "document/textattributes.h"
#include "interaction/modelpaintbox.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/objectkind.h"
#include "model/operationmode.h"

using namespace shelltest;

namespace {

// Answers the page and report questions without their dialogs, or cancels them.
class TAnsweredPublishing : public IPublishingQuestions {
 public:
  // When set, both questions below answer with no value, the way a closed dialog does.
  bool cancel = false;
  // The listing order is fixed to by-position, and the parent widget is ignored.
  std::optional<TListingOrder> HtmlOrder(QWidget*) override
  {
    return cancel ? std::nullopt : std::optional(TListingOrder::ByPosition);
  }
  std::optional<TReportOptions> ReportOptions(QWidget*, bool, bool, int) override
  {
    return cancel ? std::nullopt : std::optional(TReportOptions());
  }
  // Every page picture is 200 by 150, which the page test checks against the z.jpg written beside
  // z.html.
  std::optional<QSize> PictureSize(QWidget*, TModelDocument&) override { return QSize(200, 150); }
  // Showing the report does nothing, so no report window opens during a test.
  void ShowReport(TTextReportForm&) override {}
};

// One row of expected visible text for a command. An empty Key means the command has no shortcut,
// and an empty Hint skips the tooltip and status-tip checks.
struct TExpectedCommand {
  TCommandId Id;
  const char* Caption;
  const char* Key;
  const char* Hint;
};

// A hint holds a tooltip and a status tip separated by '|'. The tooltip is the part before the
// first bar and the status tip the part after the last bar, so "Open|Opens a model from a file"
// gives the tooltip "Open".
const TExpectedCommand kExpected[] = {
    {TCommandId::FileNew, "&New...", "Ctrl+N", "New|Create a new model of specified size"},
    {TCommandId::FileOpen, "&Open...", "Ctrl+O", "Open|Opens a model from a file"},
    {TCommandId::FileClose, "&Close", "", "Close|Closes the open model"},
    {TCommandId::FileSave, "&Save", "Ctrl+S", "Save|Saves the open model in the current file"},
    {TCommandId::FileSaveAs, "Save &As...", "", "Save As|Save the open model in a new file"},
    {TCommandId::FileSaveAll, "Sa&ve All", "", "Save All|Save all open models"},
    {TCommandId::FileSaveHtml, "Save as HTML...", "",
     "Save as HTML|Create a WEB Page from the open model"},
    {TCommandId::FilePrint, "&Print...", "Ctrl+P", "Print|Print the open model"},
    {TCommandId::FilePageSetup, "Page Setup...", "",
     "Page Setup|Change the Size or Orientation of the open model"},
    {TCommandId::FileSummary, "Summary Info...", "",
     "Summary Info|Display Summary Information and Edit Keywords"},
    {TCommandId::FileEmail, "Send by &EMail...", "Ctrl+E",
     "Send by EMail|Send the Open Model by EMail.  Requires MAPI to be installed."},
    {TCommandId::FileExportImage, "Export Model Image...", "",
     "Export Model Image|Export the model as Text, Rich Text or as an Image"},
    {TCommandId::FileTextReport, "&Text Report", "", "Text Report|Edit the Text Report"},
    {TCommandId::FileExit, "E&xit", "", "Exit|Exits Mindorra"},
    {TCommandId::EditUndo, "&Undo", "Ctrl+Z", ""},
    {TCommandId::EditRedo, "&Redo", "Ctrl+Y", ""},
    {TCommandId::EditCut, "Cu&t", "Ctrl+X", "Cut|Cuts the selected items to the clipboard"},
    {TCommandId::EditCopy, "&Copy", "Ctrl+C", "Copy|Copies the selected items to the clipboard"},
    {TCommandId::EditPaste, "&Paste", "Ctrl+V", "Paste|Pastes items from the clipboard"},
    {TCommandId::EditDelete, "&Delete", "", "Delete|Deletes the selected Cogis"},
    {TCommandId::EditSelectAll, "Select Al&l", "Ctrl+A",
     "Select All|Select all objects in the open model"},
    {TCommandId::EditInsertClipart, "Insert C&lipart...", "",
     "Insert Clipart|Insert an Image into the open model from the Clipart or from a file"},
    {TCommandId::EditInsertObject, "Insert &Object...", "",
     "Insert Object|Inserts an OLE Object into the model"},
    {TCommandId::EditInsertShortcut, "Insert &Shortcut...", "",
     "Insert Shortcut|Creates a shortcut to another file or program"},
    {TCommandId::EditInsertModel, "Insert &Model...", "",
     "Insert Model|Inserts a specified model into the open model"},
    {TCommandId::EditOptions, "&Options...", "", "Options|Model Settings"},
    {TCommandId::ViewMagnifier, "Magnifier", "", "Magnifier|Shows/Hides the Magnifier"},
    {TCommandId::ViewToolbarModify, "Modify", "", ""},
    {TCommandId::ViewToolbarNavigation, "Navigation", "", ""},
    {TCommandId::ViewToolbarPalettes, "Palettes", "", ""},
    {TCommandId::ViewToolbarQuick, "Quick", "", ""},
    {TCommandId::ViewToolbarSpecial, "Special", "", ""},
    {TCommandId::ViewToolbarStandard, "Standard", "", ""},
    {TCommandId::ViewToolbarText, "Text", "", ""},
    {TCommandId::ViewColorPalette, "Color Palette", "",
     "Color Palette|Shows/Hides the Colour Palette"},
    {TCommandId::ViewStatusBar, "Status Bar", "", "Status Bar|Shows/Hides the Status bar"},
    {TCommandId::ModelShowGrid, "Show &Grid", "Ctrl+R",
     "Show Grid|Shows/Hides Gridlines in the open model"},
    {TCommandId::ModelSnapToShape, "Snap To &Shape", "",
     "Snap To Shape|Toggles locking Cogis to each other in the open model"},
    {TCommandId::ModelSnapToGrid, "S&nap To Grid", "Ctrl+G",
     "Snap To Grid|Toggles locking Cogis to the Grid in the open model"},
    {TCommandId::ModelSize, "Model &Size && Orientation", "",
     "Model Size & Orientation|Change the Size or Orientation of the open model"},
    {TCommandId::ModelZoomSpeed, "&Zoom Speed...", "",
     "Zoom Speed|Set the Animated Zoom Speed of the open model"},
    {TCommandId::ModelBackground, "Background...", "",
     "Background|Sets the background texture of the open model"},
    {TCommandId::ModelClearBackground, "C&lear Background", "",
     "Clear Background|Clears the background texture of the open model"},
    {TCommandId::CogiRenumber, "Renumber...", "",
     "Renumber|Pick a starting number - click on Cogis to renumber (Right Click to Stop)"},
    {TCommandId::CogiShowNumber, "Show Number", "",
     "Show Number|Shows or Hides the number at the top of an Cogi."},
    {TCommandId::CogiBrainstorm, "Brainstorm", "",
     "Brainstorm|Displays Brainstorming window - Enter text for rapid creation of Cogis"},
    {TCommandId::CogiLinkGateway, "Link Gateway...", "",
     "Link Gateway|Link the Selected Cogis to a file on your hard drive or on your company's "
     "network"},
    {TCommandId::CogiLinkNewModel, "Link to New Model", "",
     "Link to New Model|Link the selected Cogi to a new model"},
    {TCommandId::CogiLinkWeb, "Link to WEB...", "",
     "Link to WEB|Link the selected Cogis to a WEB Page or Internet Document"},
    {TCommandId::CogiRemoveLink, "Remove Link", "",
     "Remove Link|Removes the link of the selected Cogi"},
    {TCommandId::HelpContents, "&Contents", "F1", "Contents|Shows the help contents"},
    {TCommandId::HelpHowTo, "&How to use help", "", "How to use help|How to use the help pages"},
    {TCommandId::HelpSuggestion, "&Email a suggestion", "",
     "Email a suggestion|Email a suggestion, improvement or a complaint."},
    {TCommandId::HelpReportError, "&Report an Error", "",
     "Report an Error|Email a report of an error in the program."},
    {TCommandId::HelpAbout, "&About", "", "About|About Mindorra"},
    {TCommandId::NewModel, "New Model", "", "New Model|Create a new model of the current size"},
    {TCommandId::OpenModel, "Open Model", "", "Open Model|Opens a model from a file"},
    {TCommandId::SaveModel, "Save Model", "",
     "Save Model|Saves the open model to the current file"},
    {TCommandId::SendByEmail, "Send by EMail", "",
     "Send by EMail|Sends the Open Model by EMail.  Requires MAPI to be installed."},
    {TCommandId::SaveAsHtml, "Save as HTML", "",
     "Save as HTML|Creates a WEB Page from the current model"},
    {TCommandId::PrintView, "Print View", "",
     "Print View|Prints the current view of the open model"},
    {TCommandId::HelpButton, "Help", "", "Help|Help"},
    {TCommandId::FontName, "Font Name", "", "Font Name|Changes the selected items font"},
    {TCommandId::FontSize, "Font Size", "", "Font Size|Changes the selected items font size"},
    {TCommandId::TextBold, "Bold", "", "Bold|Toggles the selected items Bold style on/off"},
    {TCommandId::TextItalic, "Italic", "", "Italic|Toggles the selected items Italic style on/off"},
    {TCommandId::TextUnderline, "Underline", "",
     "Underline|Toggles the selected items underline style on/off"},
    {TCommandId::TextLeft, "Left Justify", "",
     "Left Justify|Left justify the selected item's text"},
    {TCommandId::TextCentre, "Centre", "", "Centre|Centres the selected item's text"},
    {TCommandId::TextRight, "Right Justify", "",
     "Right Justify|Right Justify the selected item's text"},
    {TCommandId::TextIndentLeft, "Indent Left", "",
     "Indent Left|Indent the selected items text left"},
    {TCommandId::TextIndentRight, "Indent Right", "",
     "Indent Right|Indent the selected items text right"},
    {TCommandId::TextBullets, "Bullet List", "",
     "Bullet List|Toggles the selected item's Bullet List numbering on/off"},
    {TCommandId::ToggleQuick, "Toggle Quick Toolbar", "",
     "Toggle Quick Toolbar|Shows/Hides the Quick toolbar"},
    {TCommandId::ToggleModify, "Toggle Modify Toolbar", "",
     "Toggle Modify Toolbar|Shows/Hides the Modification toolbar"},
    {TCommandId::ToggleSpecial, "Toggle Special Toolbar", "",
     "Toggle Special Toolbar|Shows/Hides the Special toolbar"},
    {TCommandId::ControlModel, "Control Model", "",
     "Control Model|Click to return to Control Model"},
    {TCommandId::ToLastModel, "To Last Model", "", "To Last Model|Opens the last model accessed"},
    {TCommandId::ToMainView, "To Main View", "",
     "To Main View|Changes the view to the previously set Main View"},
    {TCommandId::SetMainView, "Set Main View", "",
     "Set Main View|Sets the current view of the model to be the Main View"},
    {TCommandId::WholeModel, "Whole Model", "", "Whole Model|Zooms to show the entire model"},
    {TCommandId::ZoomIn, "Zoom In", "", "Zoom In|Drag a box around the area to zoom to"},
    {TCommandId::ZoomBack, "Zoom Back", "", "Zoom Back|Zooms back to the previous view"},
    {TCommandId::SetZoom, "Set Zoom", "", "Set Zoom|Specify the Zoom for the current Model"},
    {TCommandId::QuickZoom, "Quick Zoom", "", "Quick Zoom|Zoom In or Out quickly"},
    {TCommandId::PanView, "Pan View", "", "Pan View|Drag the model surface to the desired view"},
    {TCommandId::MagnifierButton, "Magnifier", "",
     "Magnifier|Displays/Hides the Magnifier windows"},
    {TCommandId::ChangeSize, "Change Size", "",
     "Change Size|Change Size of any selected cogis or affect any new cogis"},
    {TCommandId::ChangeFill, "Change Fill", "",
     "Change Fill|Changes the Fill of the selected cogis or affect any new cogis"},
    {TCommandId::ShowLine, "Show Line", "", "Show Line|Click to toggle the line on or off"},
    {TCommandId::LineThickness, "Line Thickness", "",
     "Line Thickness|Change the Line thickness of the selected cogis or affect any new cogis"},
    {TCommandId::Shadow, "Shadow", "",
     "Shadow|Toggle shadowing of the selected cogis or affect any new cogis"},
    {TCommandId::Style3D, "3D", "",
     "3D|Toggle 3D style of the selected cogis or affect any new cogis"},
    {TCommandId::SendToBack, "Send to Back", "",
     "Send to Back|Sends the selected cogis to the back of the model"},
    {TCommandId::BringToFront, "Bring to Front", "",
     "Bring to Front|Brings the selected cogis to the front of the model"},
    {TCommandId::RotateRight, "Rotate Right 90\u00b0", "",
     "Rotate Right 90\u00b0|Rotates the selected cogis right by 90\u00b0"},
    {TCommandId::FreeRotate, "Free Rotate", "",
     "Free Rotate|Rotate the selected cogis by any angle"},
    {TCommandId::EndOperation, "End Operation", "",
     "End Operation|Click this button to End the Current Operation.  Or just Right Click the "
     "mouse."},
    {TCommandId::CreateCogis, "Create Hexagon Cogis", "",
     "Create Hexagon Cogis|Click over the model surface to create any number of cogis (Right Click "
     "to Stop)"},
    {TCommandId::BrainstormButton, "Brainstorm", "",
     "Brainstorm|Opens a window which allows quick creation of Cogis."},
    {TCommandId::CreateClusters, "Create Elliptical Clusters", "",
     "Create Elliptical Clusters|Drag boxes on the model surface to create a number of Clusters "
     "(Right Click to Stop)"},
    {TCommandId::EditText, "Edit Text", "",
     "Edit Text|Click this button and then an object to edit it's text"},
    {TCommandId::CreateLabel, "Create Label", "",
     "Create Label|Drag a box on the model surface to create and edit a label (Click outside label "
     "to save)"},
    {TCommandId::DrawArrowPlain, "Draw Arrow", "",
     "Draw Arrow|Drag lines on the model surface to Draw a number of default arrows (Right Click "
     "to Stop)"},
    {TCommandId::DrawLine, "Draw Line", "",
     "Draw Line|Draw Arrow|Drag lines on the model surface to Draw a number of lines (Right Click "
     "to Stop)"},
    {TCommandId::DrawArrowDefault, "Draw Arrow", "",
     "Draw Arrow|Drag lines on the model surface to Draw a number of default arrows (Right Click "
     "to Stop)"},
    {TCommandId::Freeform, "Freeform", "", "Freeform|Draw a freeform shape on the model surface"},
    {TCommandId::LinkCogi, "Link Cogi", "",
     "Link Cogi|Link the Selected Cogis to a file on your hard drive or on your company's network"},
    {TCommandId::Standardise, "Standardise", "",
     "Standardise|Copies the attributes of one object onto another."},
    {TCommandId::StingCogis, "Sting Cogis", "",
     "Sting Cogis|Click an Cogi to Delete (Right Click to Stop Stinging)"},
    {TCommandId::InsertClipart, "Insert Clipart", "",
     "Insert Clipart|Inserts Clipart from Cogi Clipart or from a file"},
    {TCommandId::ObliqueThought, "Oblique Thought", "",
     "Oblique Thought|Displays a random thought which can be placed in an Cogi"},
    {TCommandId::ThoughtCogi, "Create Oblique Thought Cogi", "",
     "Create Oblique Thought Cogi|Creates an Cogi containing an Oblique Thought"},
    {TCommandId::LinkToWeb, "Link to WEB", "",
     "Link to WEB|Link the selected Cogis to a WEB Page or Internet Document"},
    {TCommandId::ActivateGateway, "Activate Gateway", "",
     "Activate Gateway|Goes through the gateway of the selected Cogi"},
    {TCommandId::ContextEditText, "Edit Text", "", "Edit Text|Edit or Add Text in an object"},
    {TCommandId::SmoothPoints, "Smooth Points", "", ""},
    {TCommandId::NavigateBack, "Back", "Alt+Left",
     "Back|Goes back to the model visited before this one"},
    {TCommandId::NavigateForward, "Forward", "Alt+Right",
     "Forward|Goes forward again to the model left with Back"},
};

// Helpers shared by the tests. Each reaches the running main window through main and the faked
// dialogs through dialogs, and neither is declared in this class.
class Commands : public TShellTest {
 protected:
  // Starts the window and makes it the active window, so that key clicks sent to it can reach the
  // window's shortcuts.
  TMainForm& StartActive()
  {
    TMainForm& form = Start();
    QApplication::setActiveWindow(&form);
    return form;
  }
  // Returns the action the command registry holds for id. Trigger fires it the way a click would.
  QAction* Action(TCommandId id) { return main->Context().Commands().Action(id); }
  void Trigger(TCommandId id) { Action(id)->trigger(); }
  // Dereferences the active model, which is null once the last model window closes (checked near
  // the end). Call it only while a model is open.
  TModelDocument& Document() { return main->ActiveModel()->Document(); }
  // Hexagons in a row, the ones whose letters are given selected.
  std::vector<CGPObject*> Cogis(int count, const QString& selected = QString())
  {
    std::vector<CGPObject*> objects;
    for (int i = 0; i < count; ++i) {
      // Each hexagon sits two units to the right of the one before, starting at x=2, so the third
      // one sits at x=6.
      CGPObject* object = iotest::AddCogi(Document(), 2 + 2 * i, 2);
      // Letter A marks index 0, B index 1 and so on, so "BD" selects the second and the fourth
      // hexagon.
      object->Selected = selected.contains(QChar(u'A' + i));
      objects.push_back(object);
    }
    main->UpdateControls();  // as adding objects through a command does
    return objects;
  }
  // Matches the exact caption, ampersands included. A missing caption records a failure without
  // stopping the test and returns null.
  QAction* MenuItem(QMenu* menu, const QString& caption)
  {
    for (QAction* item : menu->actions())
      if (item->text() == caption) return item;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
  }
  void Choose(QMenu* menu, const QString& caption)
  {
    // Triggers the item only when it is found; a missing item has already been reported by
    // MenuItem.
    if (QAction* item = MenuItem(menu, caption)) item->trigger();
  }
  // The objects a model file holds; -1 when it is no model.
  static int ObjectsIn(const QString& path)
  {
    // A fresh document is filled by the model reader, and any exception it throws is counted as
    // "not a model".
    TModelDocument document;
    try {
      TModelFile::OpenModelFile(document, path, true);
    } catch (...) {
      return -1;
    }
    return static_cast<int>(document.Objects.size());
  }
  QString LastError() const
  {
    // Returns the text of the most recent message dialog, or an empty string when none has been
    // shown.
    const QStringList messages = dialogs.Texts(QStringLiteral("message"));
    return messages.isEmpty() ? QString() : messages.back();
  }
};

TEST_F(Commands, EveryCaptionShortcutAndHintIsAsTheTablesGiveThem)
{
  TMainForm& form = Start();
  TCommandRegistry& commands = form.Context().Commands();
  for (const TExpectedCommand& expected : kExpected) {
    // Each failure below is labelled with the command's table name.
    SCOPED_TRACE(TCommandTable::Row(expected.Id).Name);
    QAction* action = commands.Action(expected.Id);
    ASSERT_NE(action, nullptr);
    // An action's object name is its table name, which is how the rules test maps a menu or
    // toolbar action back to its command.
    EXPECT_EQ(action->objectName(), QLatin1String(TCommandTable::Row(expected.Id).Name));
    const QString hint = QString::fromUtf8(expected.Hint);
    // Undo and Redo name what they would undo at run time.
    const bool runTimeCaption =
        expected.Id == TCommandId::EditUndo || expected.Id == TCommandId::EditRedo;
    if (!runTimeCaption) {
      EXPECT_EQ(action->text(), QString::fromUtf8(expected.Caption));
    }
    // An empty Key parses to an empty sequence, so a command listed without a key must have no
    // shortcut.
    EXPECT_EQ(action->shortcut(),
              QKeySequence::fromString(QLatin1String(expected.Key), QKeySequence::PortableText));
    if (!hint.isEmpty()) {
      // Section 0 and section -1 take the first and the last '|'-separated parts, which for a hint
      // with one bar are its two halves.
      EXPECT_EQ(action->toolTip(), hint.section(QLatin1Char('|'), 0, 0));
      EXPECT_EQ(action->statusTip(), hint.section(QLatin1Char('|'), -1));
      // The status tip itself must carry no bar.
      EXPECT_FALSE(action->statusTip().contains(QLatin1Char('|')));
    }
  }
  // One action per key: two on Ctrl+S made Qt call the key ambiguous and neither ran.
  QHash<QKeySequence, QString> owners;
  // Walks every row of the table, not only the rows listed above, and maps each non-empty shortcut
  // to the first command that owns it. A second owner fails the check.
  for (const TCommandRow& row : TCommandTable::Rows()) {
    const QString id = QLatin1String(row.Name);
    const QKeySequence key = commands.Action(row.Id)->shortcut();
    if (key.isEmpty()) continue;
    EXPECT_FALSE(owners.contains(key))
        << id.toStdString() << " and " << owners.value(key).toStdString();
    owners.insert(key, id);
  }
  // Ctrl+S ends up owned by FileSave.
  EXPECT_EQ(owners.value(QKeySequence(QStringLiteral("Ctrl+S"))), QStringLiteral("FileSave"));
  // Redo is also compared against the key combination built from Qt constants, not only against
  // parsed text.
  EXPECT_EQ(commands.Action(TCommandId::EditRedo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
}

TEST_F(Commands, ExactlyTheseCommandsWaitForTheirWorkAndStayDisabled)
{
  TMainForm& form = Start();
  TCommandRegistry& commands = form.Context().Commands();
  using enum TCommandId;
  // In table order.
  const std::vector<TCommandId> waiting = {EditInsertObject, QuickZoom, SmoothPoints};
  // The registry lists the commands that have no work bound, in table order. The comparison is
  // exact, so binding or unbinding any command changes the result.
  EXPECT_EQ(commands.Unavailable(), waiting);
  form.UpdateControls();
  // An unavailable command stays disabled even after a controls update.
  for (TCommandId id : waiting)
    EXPECT_FALSE(commands.Action(id)->isEnabled()) << TCommandTable::Row(id).Name;
  // Wiring one later is one call, and it then acts.
  int printed = 0;
  // Binding a handler makes FilePrint available. After the next update it is enabled, and one
  // trigger runs the handler once.
  commands.Bind(FilePrint, [&printed] { ++printed; });
  form.UpdateControls();
  ASSERT_TRUE(commands.Action(FilePrint)->isEnabled());
  Trigger(FilePrint);
  EXPECT_EQ(printed, 1);
}

TEST_F(Commands, CtrlSOnANeverSavedModelAsksForANameAndWritesAModelTheDumpReads)
{
  TMainForm& form = StartActive();
  Cogis(2);
  // Save waits for changes, so the flag is set before the update that enables it.
  Document().Modified = true;
  form.UpdateControls();  // as every recorded edit does
  const QString path = ModelPath(QStringLiteral("typed.mdl"));
  // The fake save dialog hands back this path on its next request.
  dialogs.saveNames.push_back(path);
  // Ctrl+S on a model that has no file name goes to the save dialog, titled Save Model. Afterwards
  // the model is named and no longer modified.
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs.Count(QStringLiteral("save")), 1);
  EXPECT_EQ(dialogs.asked.back().Title, QStringLiteral("Save Model"));
  EXPECT_TRUE(Document().Named);
  EXPECT_FALSE(Document().Modified);
  QProcess dump;
  // The saved file is read back by the program's own dump verb in a separate process. Two TCogi
  // entries match the two hexagons added above.
  dump.start(QStringLiteral(MINDORRA_EXECUTABLE), {QStringLiteral("dump"), path});
  ASSERT_TRUE(dump.waitForFinished(30000));
  EXPECT_EQ(dump.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(dump.readAllStandardOutput()).count(QStringLiteral("TCogi")), 2);
}

TEST_F(Commands, SavingAsAPictureAsksItsSizeLeavesTheModelUnsavedAndCancelWritesNothing)
{
  TMainForm& form = Start();
  Cogis(1);
  Document().Modified = true;
  const QString picture = ModelPath(QStringLiteral("x.jpg"));
  dialogs.saveNames.push_back(picture);
  // The size question is answered with WxH text, and 800x600 becomes the size of the written
  // image.
  dialogs.inputs.push_back(QStringLiteral("800x600"));
  Trigger(TCommandId::FileSaveAs);
  const QImage written(picture);
  EXPECT_EQ(written.size(), QSize(800, 600));
  // Writing a picture is an export. The model stays unnamed and modified, and the picture does not
  // enter the recent-files list.
  EXPECT_FALSE(Document().Named);
  EXPECT_TRUE(Document().Modified);
  EXPECT_FALSE(
      form.Context().RecentFiles().Files().contains(QFileInfo(picture).absoluteFilePath()));

  // Closing the size question cancels the export; a huge size is bounded.
  const QString bitmap = ModelPath(QStringLiteral("y.bmp"));
  dialogs.saveNames.push_back(bitmap);
  // A null answer is a closed size question, so no bitmap is written.
  dialogs.inputs.push_back(std::nullopt);
  Trigger(TCommandId::FileSaveAs);
  EXPECT_FALSE(QFile::exists(bitmap));
  dialogs.saveNames.push_back(bitmap);
  // 99999x0 is brought within bounds: the width comes down to 6000 and the height goes up to 16.
  // These are the same bounds the size dialog shows further down.
  dialogs.inputs.push_back(QStringLiteral("99999x0"));
  Trigger(TCommandId::FileSaveAs);
  EXPECT_EQ(QImage(bitmap).size(), QSize(6000, 16));

  // A page goes through the same path to its own writer: page and picture, model unnamed.
  TAnsweredPublishing answers;
  // Page questions go to the answering object instead of dialogs, so the HTML save runs without
  // opening any window.
  form.Features().Find<TPublishingBinder>()->SetPublishingQuestions(answers);
  const QString page = ModelPath(QStringLiteral("z.html"));
  dialogs.saveNames.push_back(page);
  // No size answer is queued here. The picture beside the page takes its 200x150 from PictureSize
  // and its base name from the page, giving z.jpg.
  Trigger(TCommandId::FileSaveAs);
  EXPECT_TRUE(QFile::exists(page));
  EXPECT_EQ(QImage(ModelPath(QStringLiteral("z.jpg"))).size(), QSize(200, 150));
  EXPECT_FALSE(Document().Named);
  EXPECT_TRUE(Document().Modified);
}

TEST_F(Commands, SaveAsAPageOrAReportThenCancelSaysNothingAndAFailureSaysOneThing)
{
  TMainForm& form = Start();
  Cogis(2);
  TAnsweredPublishing answers;
  form.Features().Find<TPublishingBinder>()->SetPublishingQuestions(answers);
  // Both the page question and the report question now return no value, as a cancelled dialog
  // would.
  answers.cancel = true;
  for (const char* name : {"c.htm", "c.html", "c.txt", "c.rtf"}) {
    dialogs.Forget();
    dialogs.saveNames.push_back(ModelPath(QString::fromLatin1(name)));
    Trigger(TCommandId::FileSaveAs);
    // For both page extensions and both report extensions, a cancel shows no message and writes no
    // file.
    EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 0) << name << LastError().toStdString();
    EXPECT_FALSE(QFile::exists(ModelPath(QString::fromLatin1(name)))) << name;
  }
  // A cancelled page leaves no picture either.
  EXPECT_FALSE(QFile::exists(ModelPath(QStringLiteral("c.jpg"))));

  // A report under ".rtf" is the report in RTF, under ".txt" its text.
  answers.cancel = false;
  dialogs.saveNames.push_back(ModelPath(QStringLiteral("r.rtf")));
  Trigger(TCommandId::FileSaveAs);
  QFile rtf(ModelPath(QStringLiteral("r.rtf")));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  // The RTF header shows that a .rtf name wrote the report as RTF rather than as plain text.
  EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_FALSE(Document().Named);

  // A page that cannot be written (a folder has its name) says so once, and leaves nothing.
  ASSERT_TRUE(QDir().mkdir(ModelPath(QStringLiteral("taken.htm"))));
  dialogs.Forget();
  dialogs.saveNames.push_back(ModelPath(QStringLiteral("taken.htm")));
  Trigger(TCommandId::FileSaveAs);
  // Exactly one message reports the failure and gives the reason, and no picture is left behind.
  ASSERT_EQ(dialogs.Count(QStringLiteral("message")), 1);
  EXPECT_TRUE(LastError().contains(QStringLiteral("not a regular file")))
      << LastError().toStdString();
  EXPECT_FALSE(QFile::exists(ModelPath(QStringLiteral("taken.jpg"))));
}

TEST_F(Commands, ExportModelImageNeedsObjectsAKnownPictureKindAndNeverNamesTheModel)
{
  Start();
  dialogs.Forget();
  // With no objects, the command beeps and asks for no file name.
  Trigger(TCommandId::FileExportImage);
  EXPECT_EQ(dialogs.Count(QStringLiteral("save")), 0);
  EXPECT_EQ(dialogs.beeps, 1);
  Cogis(2);
  // A .png name is refused with "Unknown graphic format.". The title and default suffix of that
  // request are still checked.
  dialogs.saveNames.push_back(ModelPath(QStringLiteral("x.png")));
  Trigger(TCommandId::FileExportImage);
  EXPECT_EQ(LastError(), QStringLiteral("Error.\n\nUnknown graphic format."));
  EXPECT_EQ(dialogs.fileRequests.back().Title, QStringLiteral("Export Model Image"));
  EXPECT_EQ(dialogs.fileRequests.back().DefaultSuffix, QStringLiteral("bmp"));
  const QString bitmap = ModelPath(QStringLiteral("x.bmp"));
  dialogs.saveNames.push_back(bitmap);
  // A .bmp name is accepted, and its size comes from the queued 320x200 answer.
  dialogs.inputs.push_back(QStringLiteral("320x200"));
  Trigger(TCommandId::FileExportImage);
  EXPECT_EQ(QImage(bitmap).size(), QSize(320, 200));
  EXPECT_FALSE(Document().Named);
}

TEST_F(Commands, ImageSizeDialogOffersPresetsBoundsOtherAndCancelsWhenClosed)
{
  TImageSizeDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Bitmap Size"));
  // The preselected size is 640x480.
  EXPECT_EQ(dialog.ChosenSize(), QSize(640, 480));
  const auto radios = dialog.findChildren<QRadioButton*>();
  // There are six radio buttons. The first gives 320x200, and the last one uses the two typed
  // boxes.
  ASSERT_EQ(radios.size(), 6);
  radios.front()->setChecked(true);
  EXPECT_EQ(dialog.ChosenSize(), QSize(320, 200));
  radios.back()->setChecked(true);
  const auto boxes = dialog.findChildren<QLineEdit*>();
  ASSERT_EQ(boxes.size(), 2);
  // Typed sides are held to the range 16 to 6000, so 0 becomes 16 and 99999 becomes 6000.
  boxes[0]->setText(QStringLiteral("0"));
  boxes[1]->setText(QStringLiteral("99999"));
  EXPECT_EQ(dialog.ChosenSize(), QSize(16, 6000));
  // An empty or unreadable box falls back to 320x200.
  boxes[0]->clear();
  boxes[1]->setText(QStringLiteral("x"));
  EXPECT_EQ(dialog.ChosenSize(), QSize(320, 200));
  // Closing the dialog from the event loop makes exec return Rejected, which the callers treat as
  // a cancel.
  QTimer::singleShot(0, &dialog, &QDialog::close);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // Parse accepts spaces around the x but rejects a negative side.
  EXPECT_EQ(TImageSize::Parse(QStringLiteral("12 x 34")), QSize(12, 34));
  EXPECT_FALSE(TImageSize::Parse(QStringLiteral("-5x3")).has_value());
}

TEST_F(Commands, SaveAllSkipsReadOnlyModelsAsksAboutUnnamedOnesAndGoesOnPastAFailure)
{
  // Three saved models, one of them in a subfolder that is removed later so that its save fails.
  const QString locked = MakeModel(QStringLiteral("locked.mdl"), 1);
  const QString plain = MakeModel(QStringLiteral("plain.mdl"), 1);
  QDir().mkpath(ModelPath(QStringLiteral("gone")));
  const QString doomed = MakeModel(QStringLiteral("gone/doomed.mdl"), 1);
  TMainForm& form = Start({locked, doomed, plain});
  // The locked file's bytes are kept, to show that Save All leaves it untouched.
  const QByteArray lockedBytes = [&] {
    QFile file(locked);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  // Edit is applied to each model, and the one loaded from locked.mdl is marked read-only first.
  // plain.mdl, made with one object, is expected to hold two afterwards.
  for (TModelForm* model : form.Models()) {
    if (model->Document().FileName.endsWith(QLatin1String("locked.mdl")))
      model->Document().ReadOnly = true;
    Edit(*model);
  }
  // An unnamed model is added and edited too, so Save All meets a model that has no file name.
  TModelForm* unnamed = form.NewModel();
  Edit(*unnamed);
  // The folder of one model goes: its save fails and is reported, the next is still saved.
  QDir(ModelPath(QStringLiteral("gone"))).removeRecursively();
  // The queue answers Yes to the question about the unnamed model, then gives named.mdl to its
  // save dialog.
  dialogs.answers.push_back(TAnswer::Yes);
  dialogs.saveNames.push_back(ModelPath(QStringLiteral("named.mdl")));
  dialogs.Forget();
  Trigger(TCommandId::FileSaveAll);
  // plain.mdl comes after doomed.mdl in the opening order, and it still holds its edit even though
  // the save before it failed.
  EXPECT_EQ(ObjectsIn(plain), 2);
  QFile file(locked);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), lockedBytes);
  EXPECT_EQ(ObjectsIn(ModelPath(QStringLiteral("named.mdl"))), 1);
  // No file named Untitled.mdl appears; the unnamed model is written only under the name it was
  // given.
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Untitled.mdl"))));
  // One question was asked, for the unnamed model, and one message was shown, for the failed
  // doomed.mdl.
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 1);
  const QStringList messages = dialogs.Texts(QStringLiteral("message"));
  ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" / ")).toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("doomed.mdl")));
}

TEST_F(Commands, DeleteRemovesTheSelectionStingsWithoutOneAndBeepsOnAnEmptyModel)
{
  Start();
  dialogs.Forget();
  // On an empty model, Delete beeps and does not enter sting mode.
  Trigger(TCommandId::EditDelete);
  EXPECT_EQ(Document().Mode, opNone);
  EXPECT_GE(dialogs.beeps, 1);
  // Three hexagons with only the middle one selected. Delete removes it and records an undo step
  // named Delete Cogis.
  Cogis(3, QStringLiteral("B"));
  Trigger(TCommandId::EditDelete);
  EXPECT_EQ(Document().Objects.size(), 2u);
  EXPECT_EQ(Document().UndoList.back().Caption, QStringLiteral("Delete Cogis"));
  // With nothing selected, Delete removes nothing and enters sting mode instead.
  Trigger(TCommandId::EditDelete);
  EXPECT_EQ(Document().Objects.size(), 2u);
  EXPECT_EQ(Document().Mode, opSting);
}

TEST_F(Commands, CtrlRShowsTheGridAndCtrlGSnapsWhileCtrlSSavesNotSnaps)
{
  TMainForm& form = StartActive();
  const bool grid = Document().ShowGrid;
  const bool snap = Document().SnapToGrid;
  const bool shape = Document().SnapToShape;
  // Each key flips its own setting, so the check compares against the starting value rather than a
  // fixed one.
  QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Document().ShowGrid, !grid);
  QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Document().SnapToGrid, !snap);
  Document().Modified = true;  // Save waits for something to save
  form.UpdateControls();
  // A null save name cancels the save dialog.
  dialogs.saveNames.push_back(std::nullopt);
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  // Ctrl+S must open the save dialog once and must leave SnapToShape unchanged.
  EXPECT_EQ(Document().SnapToShape, shape);
  EXPECT_EQ(dialogs.Count(QStringLiteral("save")), 1);
  QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
}

TEST_F(Commands, SendToBackKeepsTheSelectedInOrderAtTheBack)
{
  Start();
  // The order is A, B, C, D, with B and D selected.
  const std::vector<CGPObject*> abcd = Cogis(4, QStringLiteral("BD"));
  // Send to Back moves the selected hexagons to the start of the list and keeps their order: B, D,
  // A, C. Bring to Front then moves them to the end: A, C, B, D.
  Trigger(TCommandId::SendToBack);
  EXPECT_EQ(Document().Objects, (std::vector<CGPObject*>{abcd[1], abcd[3], abcd[0], abcd[2]}));
  Trigger(TCommandId::BringToFront);
  EXPECT_EQ(Document().Objects, (std::vector<CGPObject*>{abcd[0], abcd[2], abcd[1], abcd[3]}));
}

TEST_F(Commands, SizeFillLineShadowChangeTheSelectionOrElseOnlyTheDefaults)
{
  TMainForm& form = Start();
  auto* cogi = static_cast<TCogi*>(Cogis(1, QStringLiteral("A")).front());
  ASSERT_EQ(cogi->ShapeVariant, 7);
  // With a selection, the size menu resizes the selected hexagon (Medium gives 1.875 by 1.875) and
  // leaves the document's default size at 0.
  Choose(form.Context().DropDowns().SizeMenu(), QStringLiteral("Medium"));
  EXPECT_DOUBLE_EQ(cogi->Width, 1.875);
  EXPECT_DOUBLE_EQ(cogi->Height, 1.875);
  EXPECT_EQ(Document().CogiSize, 0);
  // The half-point item sets the hexagon's line width to 0.5. Shadow then turns on for the hexagon
  // but not for the default.
  Choose(form.Context().DropDowns().LineMenu(), QString::fromUtf8("\u00bd pt"));
  EXPECT_FLOAT_EQ(cogi->LineWidth, 0.5f);
  Trigger(TCommandId::Shadow);
  EXPECT_EQ(cogi->Shadow, 1);
  EXPECT_EQ(Document().Shadow, 0);

  // Once nothing is selected, the same commands set only the document defaults: Large gives
  // CogiSize 2, Clear gives FillStyle 1, Shadow gives 1 and ShowLine gives LineStyle 5. The
  // hexagon keeps its earlier values.
  cogi->Selected = false;
  Choose(form.Context().DropDowns().SizeMenu(), QStringLiteral("Large"));
  Choose(form.Context().DropDowns().FillMenu(), QStringLiteral("Clear"));
  Trigger(TCommandId::Shadow);
  Trigger(TCommandId::ShowLine);
  EXPECT_EQ(Document().CogiSize, 2);
  EXPECT_EQ(Document().FillStyle, 1);
  EXPECT_EQ(Document().Shadow, 1);
  EXPECT_EQ(Document().LineStyle, 5);
  EXPECT_DOUBLE_EQ(cogi->Width, 1.875);
  EXPECT_EQ(cogi->FillStyle, 0);
  EXPECT_EQ(cogi->Shadow, 1);
}

TEST_F(Commands, OtherLineWidthTakesAFigureAndRefusesNegativeEndlessAndHugeOnes)
{
  TMainForm& form = Start();
  QMenu* line = form.Context().DropDowns().LineMenu();
  const float before = Document().LineWidth;
  // Each text is refused and the width stays as it was: a negative value, not-a-number, infinity,
  // a huge value, and text that is not a number.
  for (const char* text : {"-2", "nan", "inf", "1e30", "abc"}) {
    dialogs.inputs.push_back(QString::fromLatin1(text));
    Choose(line, QStringLiteral("Other..."));
    EXPECT_FLOAT_EQ(Document().LineWidth, before) << text;
  }
  // The last text, abc, fails to parse and gets the parse message. At least one of the parsable
  // ones was refused as Invalid figure.
  EXPECT_EQ(LastError(), QStringLiteral("Error.\n\n'abc' is not a valid floating point value"));
  EXPECT_TRUE(dialogs.Texts(QStringLiteral("message"))
                  .contains(QStringLiteral("Error.\n\nInvalid figure")));
  // A valid figure is stored, and the question that asked for it is titled Other Line Width.
  dialogs.inputs.push_back(QStringLiteral("2.5"));
  Choose(line, QStringLiteral("Other..."));
  EXPECT_FLOAT_EQ(Document().LineWidth, 2.5f);
  EXPECT_EQ(dialogs.asked.back().Title, QStringLiteral("Other Line Width"));
}

TEST_F(Commands, ZoomMenuZoomsToItsFiguresAndOtherReadsTextAsAHundredWithinBounds)
{
  TMainForm& form = Start();
  // The paint box and the document's client size are both set to 800x600, so every zoom is worked
  // out on a known surface.
  form.ActiveModel()->PaintBox().resize(800, 600);
  Document().ClientSize = QSize(800, 600);
  QMenu* zoom = form.Context().DropDowns().ZoomMenu();
  Choose(zoom, QStringLiteral("200 %"));
  EXPECT_DOUBLE_EQ(Document().Zoom, 200.0);
  // Text that is not a number sets 100 percent rather than being refused.
  dialogs.inputs.push_back(QStringLiteral("abc"));
  Choose(zoom, QStringLiteral("Other..."));
  EXPECT_DOUBLE_EQ(Document().Zoom, 100.0);
  // A huge number is held to the largest zoom.
  dialogs.inputs.push_back(QStringLiteral("99999999999"));
  Choose(zoom, QStringLiteral("Other..."));
  EXPECT_DOUBLE_EQ(Document().Zoom, TModelView::kMaxZoom);
  // Whole Model gives the zoom that a view over the document computes for the whole model.
  Choose(zoom, QStringLiteral("Whole Model"));
  EXPECT_DOUBLE_EQ(Document().Zoom, TModelView(Document()).WholeModelZoom());

  // Zoom speed: frames above 0 and within reason.
  const int frames = Document().ZoomFrames;
  // 0, text and two billion are each refused as Invalid figure, and the frame count is kept.
  for (const char* text : {"0", "x", "2000000000"}) {
    dialogs.inputs.push_back(QString::fromLatin1(text));
    Trigger(TCommandId::ModelZoomSpeed);
    EXPECT_EQ(Document().ZoomFrames, frames) << text;
    EXPECT_EQ(LastError(), QStringLiteral("Error.\n\nInvalid figure")) << text;
  }
  // 25 frames is accepted and stored.
  dialogs.inputs.push_back(QStringLiteral("25"));
  Trigger(TCommandId::ModelZoomSpeed);
  EXPECT_EQ(Document().ZoomFrames, 25);
}

TEST_F(Commands, RenumberAsksAgainUntilTheStartFitsAndNumbersTheLeftOneFirst)
{
  Start();
  const std::vector<CGPObject*> two = Cogis(2, QStringLiteral("AB"));
  // The queued answers are text, a negative number, the largest int (numbering two hexagons from
  // it would go past that limit) and 7. The command asks again after each of the first three and
  // shows Invalid Number each time.
  dialogs.inputs = {QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("2147483647"),
                    QStringLiteral("7")};
  Trigger(TCommandId::CogiRenumber);
  EXPECT_EQ(dialogs.Count(QStringLiteral("input")), 4);
  EXPECT_EQ(
      dialogs.Texts(QStringLiteral("message")).count(QStringLiteral("Error.\n\nInvalid Number.")),
      3);
  // Numbering goes left to right: the hexagon at x=2 gets 7 and the one at x=4 gets 8.
  EXPECT_EQ(two[0]->Number, 7);
  EXPECT_EQ(two[1]->Number, 8);
  // Cancel stops the loop without a change.
  dialogs.inputs = {std::nullopt};
  Trigger(TCommandId::CogiRenumber);
  EXPECT_EQ(two[0]->Number, 7);
}

TEST_F(Commands, CreationToolsSetTheirFieldsAndEnterTheirModes)
{
  Start();
  // With CogiSize 1 the tool sets a width of 1.875, the same width Medium gave earlier. The angle
  // of 30 is reset to 0.
  Document().CogiSize = 1;
  Document().CreateAngle = 30;
  Trigger(TCommandId::CreateCogis);
  EXPECT_EQ(Document().CreateKind, okCogi);
  EXPECT_EQ(Document().CreateVariant, 7);
  EXPECT_DOUBLE_EQ(Document().CreateWidth, 1.875);
  EXPECT_EQ(Document().CreateAngle, 0);
  EXPECT_EQ(Document().Mode, opPlaceShape);
  QAction* cogis = main->Context().Commands().Action(TCommandId::CreateCogis);
  // The tool action is checked while its mode runs, and choosing Clusters unchecks Hexagon Cogis.
  EXPECT_TRUE(cogis->isChecked());
  Trigger(TCommandId::CreateClusters);
  EXPECT_FALSE(cogis->isChecked());
  EXPECT_EQ(Document().CreateKind, okCluster);
  EXPECT_DOUBLE_EQ(Document().CreateHeight, 1.0);
  EXPECT_EQ(Document().Mode, opCreateClusters);
  Trigger(TCommandId::Freeform);
  EXPECT_EQ(Document().CreateKind, okFreeShape);
  EXPECT_EQ(Document().Mode, opFreeform);
  // Each arrow tool sets a style and two end values. Draw Line sets style 10, and the default Draw
  // Arrow sets the second end to 1.
  const std::tuple<TCommandId, int, int, int> arrows[] = {{TCommandId::DrawArrowPlain, 0, 0, 0},
                                                          {TCommandId::DrawLine, 10, 0, 0},
                                                          {TCommandId::DrawArrowDefault, 0, 0, 1}};
  for (const auto& [id, style, a, b] : arrows) {
    SCOPED_TRACE(TCommandTable::Row(id).Name);
    Trigger(id);
    EXPECT_EQ(Document().NewArrowStyle, style);
    EXPECT_EQ(Document().NewArrowA, a);
    EXPECT_EQ(Document().NewArrowB, b);
    EXPECT_EQ(Document().Mode, opCreateArrows);
  }
  // End Operation returns to no mode and leaves the arrow tool unchecked.
  Trigger(TCommandId::EndOperation);
  EXPECT_EQ(Document().Mode, opNone);
  EXPECT_FALSE(main->Context().Commands().Action(TCommandId::DrawArrowDefault)->isChecked());
}

TEST_F(Commands, SendByEmailHandsAnAttachmentThatOutlivesTheMailProgram)
{
  // A fake mail program is placed first on PATH. It writes its arguments to mail.log so the call
  // can be read back.
  const QString bin = Path(QStringLiteral("bin"));
  QDir().mkpath(bin);
  const QString log = Path(QStringLiteral("mail.log"));
  QFile script(bin + QStringLiteral("/xdg-email"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script echoes all of its arguments into the log and exits with 0.
  script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit 0\n").arg(log).toUtf8());
  script.close();
  // Owner execute permission lets the script be started as a program.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.toLocal8Bit() + ':' + path);
  TMainForm& form = Start({MakeModel(QStringLiteral("plan.mdl"), 3)});
  Trigger(TCommandId::FileEmail);
  QFile logged(log);
  ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
  // The log is split on spaces, so the expected two parts are --attach and one attachment path
  // that contains no space.
  const QStringList args = QString::fromUtf8(logged.readAll()).trimmed().split(QLatin1Char(' '));
  ASSERT_EQ(args.size(), 2);
  EXPECT_EQ(args[0], QStringLiteral("--attach"));
  EXPECT_EQ(QFileInfo(args[1]).fileName(), QStringLiteral("plan.mdl"));
  // The attachment is a copy named after the model, and it reads back as a model with its 3
  // objects.
  EXPECT_EQ(ObjectsIn(args[1]), 3);
  // The mail helper keeps the list of the attachments it has handed out.
  EXPECT_EQ(form.Features().Find<TFileBinder>()->Mail().Attachments(), QStringList{args[1]});
  EXPECT_EQ(dialogs.Count(QStringLiteral("message")), 0);
  // A second mail gets a folder of its own.
  Trigger(TCommandId::SendByEmail);
  // Two mails give two attachments, each in a different folder.
  ASSERT_EQ(form.Features().Find<TFileBinder>()->Mail().Attachments().size(), 2);
  EXPECT_NE(QFileInfo(form.Features().Find<TFileBinder>()->Mail().Attachments()[0]).absolutePath(),
            QFileInfo(form.Features().Find<TFileBinder>()->Mail().Attachments()[1]).absolutePath());
  // PATH is restored first. The first attachment still exists after the mail program has exited.
  qputenv("PATH", path);
  EXPECT_TRUE(QFile::exists(args[1]));
}

TEST_F(Commands, SendByEmailWithoutAMailProgramSaysSo)
{
  Start();
  const QByteArray path = qgetenv("PATH");
  // PATH points at a folder with no mail program, so the launch fails and the message says MAPI
  // failed.
  qputenv("PATH", Path(QStringLiteral("nothing")).toLocal8Bit());
  Trigger(TCommandId::FileEmail);
  qputenv("PATH", path);
  EXPECT_EQ(LastError(), QStringLiteral("Error.\n\nMAPI failed"));
}

TEST_F(Commands, ToolbarLayoutAndVisibilityAreKeptAcrossARestart)
{
  TMainForm& form = Start();
  // There are seven toolbars. Quick starts docked on the left, and the TextProperties bar has the
  // title Text Properties.
  ASSERT_EQ(form.Context().Toolbars().Bars().size(), 7);
  EXPECT_EQ(form.toolBarArea(form.Context().Toolbars().Bar(QStringLiteral("Quick"))),
            Qt::LeftToolBarArea);
  EXPECT_EQ(form.Context().Toolbars().Bar(QStringLiteral("TextProperties"))->windowTitle(),
            QStringLiteral("Text Properties"));
  QMenu* bars = form.findChild<QMenu*>(QStringLiteral("ToolbarsMenu"));
  ASSERT_NE(bars, nullptr);
  // The Toolbars menu has one entry per bar.
  EXPECT_EQ(bars->actions().size(), 7);
  // Hiding Modify through its View item also unchecks the separate Toggle Modify button.
  Trigger(TCommandId::ViewToolbarModify);
  EXPECT_FALSE(form.Context().Toolbars().Bar(QStringLiteral("Modify"))->isVisibleTo(&form));
  EXPECT_FALSE(form.Context().Commands().Action(TCommandId::ToggleModify)->isChecked());
  // Quick is moved to the right area before the restart.
  form.addToolBar(Qt::RightToolBarArea, form.Context().Toolbars().Bar(QStringLiteral("Quick")));
  // After Restart, both the hidden state and the dock area come back.
  TMainForm& again = Restart();
  EXPECT_FALSE(again.Context().Toolbars().Bar(QStringLiteral("Modify"))->isVisibleTo(&again));
  EXPECT_FALSE(again.Context().Commands().Action(TCommandId::ViewToolbarModify)->isChecked());
  EXPECT_EQ(again.toolBarArea(again.Context().Toolbars().Bar(QStringLiteral("Quick"))),
            Qt::RightToolBarArea);
  // Toggle Modify shows the bar again, and its check follows.
  Trigger(TCommandId::ToggleModify);
  EXPECT_TRUE(again.Context().Toolbars().Bar(QStringLiteral("Modify"))->isVisibleTo(&again));
  EXPECT_TRUE(again.Context().Commands().Action(TCommandId::ToggleModify)->isChecked());
}

TEST_F(Commands, QuickZoomStepsWhileHeldAndStopsWhenItsWindowCloses)
{
  TMainForm& form = Start();
  TModelForm* model = form.ActiveModel();
  const double before = model->Document().Zoom;
  TQuickZoom& zoom = form.Features().Find<TViewBinder>()->QuickZoom();
  // Begin with true zooms in at once and pushes the starting view onto the view stack once.
  zoom.Begin(model, true);
  EXPECT_GT(model->Document().Zoom, before);
  EXPECT_TRUE(zoom.Running());
  EXPECT_EQ(model->Document().ViewStack.size(), 1u);
  const double first = model->Document().Zoom;
  // Reversing the direction makes the next step zoom out.
  zoom.SetDirection(false);
  EXPECT_TRUE(zoom.Step());
  EXPECT_LT(model->Document().Zoom, first);
  // The window goes while the button is held: the next step finds it gone and stops.
  model->Document().Modified = false;
  delete form.Context().Windows().WindowOf(model);
  // Step returns false once its model is gone, and the zoom stops running.
  EXPECT_FALSE(zoom.Step());
  EXPECT_FALSE(zoom.Running());
}

TEST_F(Commands, ModelMenuShowsObjectItemsOverAnObjectAndGridItemsOverTheSurface)
{
  TMainForm& form = Start();
  CGPObject* cogi = Cogis(1).front();
  const auto contains = [](const TModelMenu::TItems& items, TCommandId id) {
    return std::find(items.begin(), items.end(), id) != items.end();
  };
  // Over an object, the menu offers object items and no grid item.
  const TModelMenu::TItems over = TModelMenu::Items(Document(), cogi);
  EXPECT_TRUE(contains(over, TCommandId::ContextEditText));
  EXPECT_TRUE(contains(over, TCommandId::CogiShowNumber));
  EXPECT_TRUE(contains(over, TCommandId::CogiLinkGateway));
  EXPECT_FALSE(contains(over, TCommandId::ModelShowGrid));
  const TModelMenu::TItems surface = TModelMenu::Items(Document(), nullptr);
  using enum TCommandId;
  // Over the bare surface, the items are exact and in this order, with a nullopt entry between
  // Snap To Grid and Background.
  EXPECT_EQ(surface,
            (TModelMenu::TItems{EditCut, EditCopy, EditPaste, ModelShowGrid, ModelSnapToShape,
                                ModelSnapToGrid, std::nullopt, ModelBackground}));
  // The right click has made the object under the pointer the selection.
  cogi->ShowNumber = false;
  cogi->Selected = true;
  // The built menu is owned here and deleted when the test ends.
  std::unique_ptr<QMenu> menu(form.Features().Find<TModelBinder>()->BuildModelMenu(cogi));
  QAction* number = MenuItem(menu.get(), QStringLiteral("Show Number"));
  ASSERT_NE(number, nullptr);
  // The Show Number item reflects the object's flag, and triggering it turns the number on.
  EXPECT_FALSE(number->isChecked());
  number->trigger();
  EXPECT_TRUE(cogi->ShowNumber);
}

TEST_F(Commands, HelpContentsOpensOurOwnPagesAndMailLinksNameTheSubject)
{
  TMainForm& form = Start();
  // Contents opens a visible help window on index.html whose text contains Contents.
  Trigger(TCommandId::HelpContents);
  ASSERT_NE(form.Features().Find<THelpBinder>()->HelpWindow(), nullptr);
  EXPECT_TRUE(form.Features().Find<THelpBinder>()->HelpWindow()->isVisible());
  EXPECT_EQ(form.Features().Find<THelpBinder>()->HelpWindow()->CurrentPage(),
            QStringLiteral("index.html"));
  EXPECT_TRUE(form.Features().Find<THelpBinder>()->HelpWindow()->Text().contains(
      QStringLiteral("Contents")));
  // SupportMail builds a mailto address whose subject query holds the text it was given.
  const QUrl mail = THelpBinder::SupportMail(QStringLiteral("Mindorra Suggestion"));
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject")),
            QStringLiteral("Mindorra Suggestion"));
}

}  // namespace

TEST_F(Commands, TheTextBarBoldsEverySelectedTextAsOneStepAndShowsWhatItLeft)
{
  StartActive();
  TCogi* a = iotest::AddCogi(Document(), 2, 2, 7, QStringLiteral("First"));
  TCogi* b = iotest::AddCogi(Document(), 5, 2, 7, QStringLiteral("Second"));
  TCogi* c = iotest::AddCogi(Document(), 8, 2, 7, QStringLiteral("Unselected"));
  // Two of the three hexagons are selected. The third one shows that unselected text is left
  // alone.
  a->Selected = b->Selected = true;
  main->UpdateControls();
  QAction* bold = main->Context().Commands().Action(TCommandId::TextBold);
  ASSERT_TRUE(bold->isEnabled());
  // Bold starts unchecked because the selected text is not bold.
  EXPECT_FALSE(bold->isChecked());

  // One trigger bolds both selected texts, checks the button and records one undo step captioned
  // Adjust Text.
  bold->trigger();
  EXPECT_TRUE(TTextAttributes::StateOfText(a->Text).Bold);
  EXPECT_TRUE(TTextAttributes::StateOfText(b->Text).Bold);
  EXPECT_FALSE(TTextAttributes::StateOfText(c->Text).Bold);
  EXPECT_TRUE(bold->isChecked());
  EXPECT_EQ(main->Context().Commands().Action(TCommandId::EditUndo)->text(),
            QStringLiteral("Undo Adjust Text"));

  // A single Undo removes the bold from both objects, which shows it was one step.
  Trigger(TCommandId::EditUndo);
  // Undo rebuilds the objects, so they are found again by place.
  for (CGPObject* object : Document().Objects)
    EXPECT_FALSE(TTextAttributes::StateOfText(object->Text).Bold);
}

TEST_F(Commands, APaletteColourRecolorsTheSelectionOrBecomesTheDefaultAndPaints)
{
  StartActive();
  TCogi* a = iotest::AddCogi(Document(), 2, 2);
  a->Selected = true;
  const TColorRef picked = MakeColorRef(200, 10, 10);
  // A foreground colour picked with a selection recolours the selected face and records an undo
  // step.
  Q_EMIT main->Features().Find<TPaletteBinder>()->Palette().Change(ptForeground, picked);
  EXPECT_EQ(a->FaceColor, picked);
  EXPECT_TRUE(main->Context()
                  .Commands()
                  .Action(TCommandId::EditUndo)
                  ->text()
                  .contains(QStringLiteral("Change Face Color")));

  // Without a selection, the colour becomes the document's default face colour and the model
  // enters paint mode.
  a->Selected = false;
  const TColorRef other = MakeColorRef(10, 200, 10);
  Q_EMIT main->Features().Find<TPaletteBinder>()->Palette().Change(ptForeground, other);
  EXPECT_EQ(Document().FaceColor, other);
  EXPECT_EQ(Document().Mode, opPaint);
}

TEST_F(Commands, ControlsFollowTheModelSaveZoomAndTheFirstSelectedLine)
{
  StartActive();
  const auto enabled = [this](TCommandId id) { return Action(id)->isEnabled(); };
  TCogi* a = iotest::AddCogi(Document(), 2, 2);
  // Save and Save All follow Modified, while Save As stays enabled either way.
  Document().Modified = false;
  main->UpdateControls();
  EXPECT_FALSE(enabled(TCommandId::FileSave));
  EXPECT_FALSE(enabled(TCommandId::FileSaveAll));
  EXPECT_TRUE(enabled(TCommandId::FileSaveAs));
  Document().Modified = true;
  main->UpdateControls();
  EXPECT_TRUE(enabled(TCommandId::FileSave));
  EXPECT_TRUE(enabled(TCommandId::FileSaveAll));

  // Zoom In is disabled at 400 and enabled at 399.
  Document().Zoom = 400;
  main->UpdateControls();
  EXPECT_FALSE(enabled(TCommandId::ZoomIn));
  Document().Zoom = 399;
  main->UpdateControls();
  EXPECT_TRUE(enabled(TCommandId::ZoomIn));

  const auto checked = [this](const QString& caption) {
    return MenuItem(main->Context().DropDowns().LineMenu(), caption)->isChecked();
  };
  // With a selection, the line menu reflects the first selected object's width. 2.5 has no item,
  // so Other... is checked, while 0.75 checks the three-quarter item.
  a->Selected = true;
  a->LineWidth = 2.5f;
  main->UpdateControls();
  EXPECT_TRUE(checked(QStringLiteral("Other...")));
  EXPECT_FALSE(checked(QStringLiteral("2 pt")));
  a->LineWidth = 0.75f;
  main->UpdateControls();
  EXPECT_TRUE(checked(QString::fromUtf8("\u00be pt")));
  EXPECT_FALSE(checked(QStringLiteral("Other...")));
  // Nothing selected: the model's own width shows.
  a->Selected = false;
  Document().LineWidth = 2.0f;
  main->UpdateControls();
  EXPECT_TRUE(checked(QStringLiteral("2 pt")));

  // No model: the whole Text Properties bar waits, the font boxes with the buttons.
  Document().Modified = false;
  // Closing the only model window leaves no active model.
  ASSERT_TRUE(main->Context().Windows().WindowOf(main->ActiveModel())->close());
  ASSERT_EQ(main->ActiveModel(), nullptr);
  main->UpdateControls();
  EXPECT_FALSE(enabled(TCommandId::TextBold));
  EXPECT_FALSE(main->Context().Toolbars().FontNameBox()->isEnabled());
  EXPECT_FALSE(main->Context().Toolbars().FontSizeBox()->isEnabled());
  // File New stays enabled when no model is open.
  EXPECT_TRUE(enabled(TCommandId::FileNew));
}

TEST_F(Commands, TextTypedIntoAnEmptyObjectTakesTheTextBarDefaults)
{
  StartActive();
  TCogi* a = iotest::AddCogi(Document(), 2, 2);
  main->UpdateControls();
  // Nothing selected: Bold and 20 points become the attributes of new text.
  main->Context().Commands().Action(TCommandId::TextBold)->trigger();
  QComboBox* size = main->Context().Toolbars().FontSizeBox();
  // The size box applies its text when Return is pressed.
  size->setEditText(QStringLiteral("20"));
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);

  // The context Edit Text command opens an editor box on the object, and the text typed there
  // takes the defaults set above.
  Document().ContextObject = a;
  main->Context().Commands().Action(TCommandId::ContextEditText)->trigger();
  QTextEdit* box = main->ActiveModel()->TextEditors().ActiveBox();
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, QStringLiteral("Plan"));
  // End Operation commits the typed text to the object before its attributes are read.
  main->Context().Commands().Action(TCommandId::EndOperation)->trigger();
  const TTextState state = TTextAttributes::StateOfText(a->Text);
  EXPECT_TRUE(state.Bold);
  EXPECT_EQ(state.PointSize, 20);
}
