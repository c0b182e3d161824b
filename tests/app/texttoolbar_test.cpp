// The Text Properties toolbar of the main window: what it shows for a model's selection, its
// commands reaching the selection or the defaults, and the open text editor taking them in
// text mode.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "app/shelltestsupport.h"
#include "app/text/textbinder.h"
#include "app/text/textcommands.h"
#include "app/toolbars/maintoolbars.h"
#include "document/modeldocument.h"
#include "document/textdefaults.h"
#include "model/cogi.h"
#include "testsupport.h"

using namespace shelltest;

namespace {

const QByteArray kBoldTwelve =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qr\\f0\\fs24\\b Bold idea\\par}";

class TextToolbar : public TShellTest {
 protected:
  void SetUp() override
  {
    TShellTest::SetUp();
    Start();
    QApplication::setActiveWindow(main.get());
    cogi = static_cast<TCogi*>(Document().CreateObject(okCogi));
    cogi->SetShape(7, kCogiLarge);
    cogi->X = 2;
    cogi->Y = 2;
    cogi->Text = kBoldTwelve;
    cogi->Recalculate(&Document().Objects, true);
    main->UpdateControls();
  }
  TModelDocument& Document() { return main->ActiveModel()->Document(); }
  QAction* Button(TCommandId id) { return main->Context().Commands().Action(id); }
  QComboBox* FontSize() { return main->Context().Toolbars().FontSizeBox(); }
  TTextBinder& Text() { return *main->Features().Find<TTextBinder>(); }

  TCogi* cogi = nullptr;
};

}  // namespace

TEST_F(TextToolbar, ASelectedHexagonWithBoldTwelvePointTextPressesBoldAndShowsTwelve)
{
  // Nothing selected: the defaults, Arial 8 centred.
  EXPECT_FALSE(Button(TCommandId::TextBold)->isChecked());
  EXPECT_EQ(FontSize()->currentText(), QStringLiteral("8"));
  EXPECT_TRUE(Button(TCommandId::TextCentre)->isChecked());

  Document().SelectObject(cogi, false);
  main->UpdateControls();
  EXPECT_TRUE(Button(TCommandId::TextBold)->isChecked());
  EXPECT_FALSE(Button(TCommandId::TextItalic)->isChecked());
  EXPECT_EQ(FontSize()->currentText(), QStringLiteral("12"));
  EXPECT_TRUE(Button(TCommandId::TextRight)->isChecked());
  EXPECT_FALSE(Button(TCommandId::TextCentre)->isChecked());
  QToolBar* bar = main->Context().Toolbars().Bar(QStringLiteral("TextProperties"));
  ASSERT_NE(bar, nullptr);
  bar->grab().toImage().save(testsupport::OutputPath(QStringLiteral("text_toolbar.png")));

  // Italic pressed reaches the selection; a size typed as "abc" is taken as 12.
  Button(TCommandId::TextItalic)->trigger();
  EXPECT_TRUE(TTextAttributes::StateOfText(cogi->Text).Italic);
  Button(TCommandId::TextItalic)->trigger();
  EXPECT_FALSE(TTextAttributes::StateOfText(cogi->Text).Italic);
  FontSize()->setEditText(QStringLiteral("30"));
  QTest::keyClick(FontSize()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(TTextAttributes::StateOfText(cogi->Text).PointSize, 30);
  FontSize()->setEditText(QStringLiteral("abc"));
  QTest::keyClick(FontSize()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(TTextAttributes::StateOfText(cogi->Text).PointSize, 12);
  EXPECT_EQ(FontSize()->currentText(), QStringLiteral("12"));
  // The defaults were never the target.
  EXPECT_EQ(Text().TextDefaults().State().PointSize, 8);
}

TEST_F(TextToolbar, InTextModeTheOpenEditorTakesTheCommands)
{
  Document().SelectObject(cogi, false);
  main->UpdateControls();
  std::vector<TTextAttribute> taken;
  Text().TextCommands().SetTextModeHook(
      [&taken](TTextAttribute code, const TTextToolbarValues& values) {
        taken.push_back(code);
        EXPECT_FALSE(values.Bold);  // the button's state after the click
        return true;
      });
  Button(TCommandId::TextBold)->trigger();
  EXPECT_EQ(taken, std::vector<TTextAttribute>{TTextAttribute::Bold});
  EXPECT_EQ(cogi->Text, kBoldTwelve);

  // Showing an editor's attributes runs no command.
  TTextState state;
  state.FontName = QStringLiteral("Arial");
  state.Italic = true;
  Text().TextCommands().Show(state);
  EXPECT_TRUE(Button(TCommandId::TextItalic)->isChecked());
  EXPECT_EQ(taken.size(), 1u);
}
