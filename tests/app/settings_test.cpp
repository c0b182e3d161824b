// The settings store: defaults, reading that creates nothing, and values from a hand-edited
// or hostile file held inside their ranges.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <cmath>

#include "app/settings/preferences.h"
#include "app/settings/settingsstore.h"
#include "app/shelltestsupport.h"
#include "interaction/modelpaintbox.h"

using namespace shelltest;

namespace {

using Settings = TShellTest;

// Whether a value is of its setting's type and inside its range.
bool InRange(const TSettingDef& def, const QVariant& value)
{
  // The rules each setting type must meet once read, checked separately from the store's own code.
  switch (def.Type) {
    case TSettingType::Boolean:
      return value.typeId() == QMetaType::Bool;
    case TSettingType::Integer:
    case TSettingType::Code:
    case TSettingType::Colour: {
      const int number = value.toInt();
      // An integer, code or colour value must be held as an int, not as text or a double, and must
      // lie within Min and Max.
      if (value.typeId() != QMetaType::Int || number < def.Min || number > def.Max) return false;
      // A code is allowed only when its bit is set in `Codes`. For example, 5 passes only if bit 5
      // of the mask is 1.
      return def.Type != TSettingType::Code || ((def.Codes >> number) & 1u);
    }
    case TSettingType::Float: {
      const double number = value.toDouble();
      // `isfinite` rejects the nan, inf and -inf poisons even before the range is checked.
      return std::isfinite(number) && number >= def.Min && number <= def.Max;
    }
    case TSettingType::Text:
    case TSettingType::File:
    case TSettingType::Folder: {
      const QString text = value.toString();
      // Text is bounded only by length; a file or folder must also be empty or an absolute path.
      return text.size() <= def.MaxLength &&
             (def.Type == TSettingType::Text || text.isEmpty() || QDir::isAbsolutePath(text));
    }
    case TSettingType::Bytes:
      return value.toByteArray().size() <= def.MaxLength;
  }
  // Reached only for a type the switch does not list, which counts as out of range.
  return false;
}

// On disk, the settings file writes spaces in keys as "%20", as the hand-written files below show.
QString Key(const TSettingDef& def, int number = 0)
{
  QString key = def.Key(number);
  return key.replace(QLatin1Char(' '), QLatin1String("%20"));
}

}  // namespace

TEST_F(Settings, AFirstStartReadsTheDefaultsAndCreatesNothing)
{
  TPreferences preferences;
  {
    // The store is scoped so that whatever it does on destruction has happened before the files
    // are checked.
    const TSettingsStore store;
    preferences.Load(store);
    for (int i = 0; i < settingtable::kCount; ++i)
      EXPECT_FALSE(store.Contains(TSettingId::At(i), 1));
  }
  // Only reading defaults creates no settings folder, under either name.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("config/Mindorra"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("config/CGP"))));

  TModelDocument document;
  preferences.ApplyToNewModel(document);
  EXPECT_EQ(document.ZoomFrames, 10);
  EXPECT_EQ(document.PagesAcross, 4);
  EXPECT_EQ(document.PagesDown, 4);
  EXPECT_EQ(document.Orientation, 1);
  EXPECT_EQ(document.ModelColor, 0xFFFFFFu);
  EXPECT_EQ(document.FaceColor, 0x00FFFFu);
  EXPECT_EQ(document.BackColor, 0xD9FFFFu);
  EXPECT_EQ(document.TextColor, 0u);
  EXPECT_EQ(document.LineColor, 0u);
  EXPECT_EQ(document.CogiSize, 0);
  EXPECT_EQ(document.FillStyle, 0);
  EXPECT_EQ(document.LineStyle, 0);
  EXPECT_FLOAT_EQ(document.LineWidth, 0.75f);
  EXPECT_EQ(document.Shadow, 0);
  EXPECT_EQ(document.Style3D, 0);
  EXPECT_TRUE(document.ShowNumber);
  EXPECT_FALSE(document.ShowGrid);
  EXPECT_EQ(preferences.Integer("Max Models"), 10);
  const TInteractionPreferences interaction = preferences.Interaction();
  EXPECT_TRUE(interaction.PopupMenus);
  EXPECT_TRUE(interaction.BeeCursors);
  EXPECT_FALSE(interaction.FormatShape);
  EXPECT_TRUE(interaction.FormatFont);
}

TEST_F(Settings, ValuesComeBackAsWrittenAndAFolderLosesItsTrailingSeparator)
{
  {
    TSettingsStore store;
    store.Write("Cogi Line Width", 2.5);
    store.Write("Max Models", 3);
    store.Write("Bee Cursors", false);
    // The trailing separator is written here and is gone when read back.
    store.Write("Model Folder", Path(QStringLiteral("models/")));
    store.Write("Cogi FG Color", 0x123456);
    // Eight bytes that start with a zero, so the value must not be cut short at the first NUL.
    store.Write("State", QByteArray("\x00\x01layout", 8));
  }
  const TSettingsStore store;
  EXPECT_DOUBLE_EQ(store.Float("Cogi Line Width"), 2.5);
  EXPECT_EQ(store.Integer("Max Models"), 3);
  EXPECT_FALSE(store.Boolean("Bee Cursors"));
  EXPECT_EQ(store.Text("Model Folder"), Path(QStringLiteral("models")));
  EXPECT_EQ(store.Integer("Cogi FG Color"), 0x123456);
  EXPECT_EQ(store.Bytes("State"), QByteArray("\x00\x01layout", 8));
  // A stored line style other than none reads as solid.
  WriteSettings(QStringLiteral("[General]\nCogi%20Line%20Style=2\n"));
  // Only a style of 5 survives; 2 reads as 0.
  EXPECT_EQ(TSettingsStore().Integer("Cogi Line Style"), 0);
  WriteSettings(QStringLiteral("[General]\nCogi%20Line%20Style=5\n"));
  EXPECT_EQ(TSettingsStore().Integer("Cogi Line Style"), 5);
}

TEST_F(Settings, EveryValueOfAHostileFileIsHeldInItsRange)
{
  const QString huge(5000, QLatin1Char('x'));
  // Each poison is written to every key at once: numbers outside any range, infinities, text where
  // numbers belong, an overlong string and a list.
  const QStringList poisons = {
      QStringLiteral("nan"),       QStringLiteral("inf"),         QStringLiteral("-inf"),
      QStringLiteral("1e308"),     QStringLiteral("-1e308"),      QStringLiteral("abc"),
      QStringLiteral("-7"),        QStringLiteral("99999999999"), huge,
      QStringLiteral("a, b, c, d")};
  for (const QString& poison : poisons) {
    QString text = QStringLiteral("[General]\n");
    // A series setting has keys numbered 1 to `Series`; any other setting has only number 0.
    for (const TSettingDef& def : settingtable::kTable)
      for (int n = def.Series > 0 ? 1 : 0; n <= def.Series; ++n)
        text += Key(def, n) + QLatin1Char('=') + poison + QLatin1Char('\n');
    WriteSettings(text);
    const TSettingsStore store;
    for (int i = 0; i < settingtable::kCount; ++i) {
      const TSettingDef& def = settingtable::kTable[i];
      for (int n = def.Series > 0 ? 1 : 0; n <= def.Series; ++n)
        EXPECT_TRUE(InRange(def, store.Value(TSettingId::At(i), n)))
            << def.Key(n).toStdString() << " = " << poison.left(20).toStdString();
    }
  }
  // Numbers past the range take its nearest end; what is no number takes the default.
  WriteSettings(
      QStringLiteral("[General]\nMax%20Models=1e9\nPages%20Across=-3\n"
                     "Cogi%20Line%20Width=nan\nAnimated%20Zoom%20Frames=inf\n"
                     "Model%20Color=-1\n[Recent%20Files]\nCount=2000000000\n"));
  const TSettingsStore store;
  // 1e9 clamps to 32768 and -3 to 1. nan gives the default 0.75, inf gives 100, -1 for the colour
  // gives white, and the recent-file count gives 10.
  EXPECT_EQ(store.Integer("Max Models"), 32768);
  EXPECT_EQ(store.Integer("Pages Across"), 1);
  EXPECT_DOUBLE_EQ(store.Float("Cogi Line Width"), 0.75);
  EXPECT_EQ(store.Integer("Animated Zoom Frames"), 100);
  EXPECT_EQ(store.Integer("Model Color"), 0xFFFFFF);
  EXPECT_EQ(store.Integer("Recent Files/Count"), 10);
}

TEST_F(Settings, ASettingsFileThatIsNoPlainFileIsLeftAlone)
{
  const QString path = TSettingsStore::FilePath(TSettingRoot::Program);
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Reading a FIFO would wait for a writer for ever.
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  TSettingsStore store;
  // The FIFO is not read, so the default 10 comes back.
  EXPECT_EQ(store.Integer("Max Models"), 10);
  store.Write("Max Models", 4);
  store.Sync();
  // Writing and syncing did not replace the FIFO with a plain file.
  EXPECT_FALSE(QFileInfo(path).isFile());
}

TEST_F(Settings, AHostileFileStartsTheProgramQuicklyWithEveryValueClamped)
{
  QString text = QStringLiteral(
      "[General]\nMax%20Models=0\nPages%20Across=1e9\nPages%20Down=2147483648\n"
      "Animated%20Zoom%20Frames=1e12\nCogi%20Line%20Width=inf\nCogi%20Size=77\n"
      "Cogi%20Fill%20Style=-1\nCogi%20Pattern%20Style=1000\nOrientation=nan\n"
      "Model%20Folder=relative/folder\nControl%20Model=");
  // A 100000-character value, and ten recent files of 10000 characters each below, both past any
  // length limit.
  text += QString(100000, QLatin1Char('y'));
  text += QStringLiteral("\n[Recent%20Files]\nCount=1e300\n");
  for (int i = 1; i <= 10; ++i)
    text += QStringLiteral("File%1=%2\n").arg(i).arg(QString(10000, QLatin1Char('z')));
  text += QStringLiteral("[Other%20Toolbars]\nStatus%20Bar=maybe\n");
  WriteSettings(text);
  QElapsedTimer clock;
  clock.start();
  TMainForm& form = Start();
  // The whole start, up to the end of the load step, must take under a second despite the
  // oversized file.
  EXPECT_LT(clock.elapsed(), 1000);
  ASSERT_EQ(form.Models().size(), 1);
  const TModelDocument& document = form.ActiveModel()->Document();
  // 1e9 and 2147483648, which is one past the largest int, both clamp to 50.
  EXPECT_EQ(document.PagesAcross, 50);
  EXPECT_EQ(document.PagesDown, 50);
  EXPECT_EQ(document.ZoomFrames, 100);
  EXPECT_FLOAT_EQ(document.LineWidth, 100.0f);
  // A size of 77 gives 2, a fill of -1 gives 0, a pattern of 1000 gives 48, and an orientation of
  // nan gives 1.
  EXPECT_EQ(document.CogiSize, 2);
  EXPECT_EQ(document.FillStyle, 0);
  EXPECT_EQ(document.PatternIndex, 48);
  EXPECT_EQ(document.Orientation, 1);
  // Zero models clamps up to 1.
  EXPECT_EQ(form.Context().Preferences().Integer("Max Models"), 1);
  // The relative folder is refused, and the default Documents folder under the fixture's home is
  // used.
  EXPECT_EQ(form.Context().Preferences().Text("Model Folder"), Documents());
  // The overlong recent files are all dropped.
  EXPECT_TRUE(form.Context().RecentFiles().Files().isEmpty());
  // "maybe" is no boolean, and the status bar stays shown.
  EXPECT_FALSE(form.statusBar()->isHidden());
  // Starting from the hostile file raised no dialog at all.
  EXPECT_TRUE(dialogs.asked.empty());
}
