/*
 * Keeps one QVariant per line of the setting table, stored at the line's table position, but only
 * the lines IsPreference accepts are filled, loaded and saved; the other slots stay empty
 * QVariants. Each change (defaults, Load, Set) ends in Refresh, which copies the interaction flags
 * into interaction_ so readers of Interaction() see current values. ApplyToModel pushes the stored
 * values into a model document, and ApplyToNewModel also clears its fill picture and centring.
 */
#include "app/settings/preferences.h"

#include "app/settings/settingsstore.h"
#include "document/modeldocument.h"

namespace {

// Reads the setting as an int and narrows it to T; the settings it is used with have table ranges
// no higher than 63, which fit a uint8_t.
template <typename T>
T Byte(const TPreferences& preferences, TSettingId id)
{
  return static_cast<T>(preferences.Integer(id));
}

}  // namespace

// Sized to the whole table so any TSettingId's Index() is a valid slot, even for lines that are
// not preferences.
TPreferences::TPreferences() : values_(settingtable::kCount)
{
  RestoreDefaults();
}

bool TPreferences::IsPreference(const TSettingDef& def)
{
  // Grouped lines such as "Recent Files/Count" fail on the group, the numbered "Recent Files/File"
  // run fails on Series 10, and the toolbar "State" fails on its Toolbars root.
  return def.Root == TSettingRoot::Program && def.Group.empty() && def.Series == 0;
}

void TPreferences::RestoreDefaults()
{
  for (int i = 0; i < settingtable::kCount; ++i)
    if (IsPreference(settingtable::kTable[i])) values_[i] = settingtable::kTable[i].DefaultValue();
  // Refresh must follow so interaction_ matches the new values.
  Refresh();
}

void TPreferences::Load(const TSettingsStore& store)
{
  for (int i = 0; i < settingtable::kCount; ++i)
    if (IsPreference(settingtable::kTable[i])) values_[i] = store.Value(TSettingId::At(i));
  Refresh();
}

void TPreferences::Save(TSettingsStore& store) const
{
  for (int i = 0; i < settingtable::kCount; ++i)
    if (IsPreference(settingtable::kTable[i])) store.Write(TSettingId::At(i), values_[i]);
}

QVariant TPreferences::Value(TSettingId id) const
{
  // A non-preference id yields the empty QVariant, so Boolean reads false and Integer reads 0 for
  // it.
  return values_[id.Index()];
}

void TPreferences::Set(TSettingId id, const QVariant& value)
{
  // Non-preference ids are ignored without error.
  if (!IsPreference(id.Def())) return;
  // Clamp uses the line's own range, e.g. "Pages Down" set to 80 keeps within 1..50.
  values_[id.Index()] = id.Def().Clamp(value);
  Refresh();
}

void TPreferences::Refresh()
{
  // Each name converts to a TSettingId at compile time, so a misspelled name does not build.
  interaction_.PopupMenus = Boolean("Popup Menus");
  interaction_.BeeCursors = Boolean("Bee Cursors");
  interaction_.FormatShape = Boolean("Format Shape");
  interaction_.FormatSize = Boolean("Format Size");
  interaction_.FormatFont = Boolean("Format Font");
  interaction_.FormatFill = Boolean("Format Fill");
  interaction_.FormatLine = Boolean("Format Line");
  interaction_.Format3D = Boolean("Format 3D");
  interaction_.FormatShadow = Boolean("Format Shadow");
  interaction_.TextBeep = Boolean("Text Beep");
}

void TPreferences::ApplyToNewModel(TModelDocument& document) const
{
  ApplyToModel(document);
  // A new model starts without a fill picture and uncentred, which ApplyToModel leaves alone.
  document.FillPicture.reset();
  document.PictureCentred = false;
}

void TPreferences::ApplyToModel(TModelDocument& document) const
{
  document.ZoomFrames = Integer("Animated Zoom Frames");
  document.ShowGrid = Boolean("Show Grid Lines");
  document.ShowPageLines = Boolean("Show Page Lines");
  document.SnapToShape = Boolean("Snap To Shape");
  document.SnapToGrid = Boolean("Snap To Grid");
  // Orientation must be stored before the printer orientation and page size are worked out from
  // it.
  document.Orientation = Byte<std::uint8_t>(*this, "Orientation");
  // The page metrics follow the printer in the model's orientation.
  document.ApplyPrinterOrientation();
  document.UpdatePageSize();
  // Model size in pages, set after the page size is updated; each count is 1..50 by the table.
  document.SetModelSize(Integer("Pages Across"), Integer("Pages Down"));
  document.ModelColor = Colour("Model Color");
  document.FaceColor = Colour("Cogi FG Color");
  document.BackColor = Colour("Cogi BG Color");
  document.TextColor = Colour("Cogi T Color");
  document.LineColor = Colour("Cogi L Color");
  document.CogiSize = Byte<std::uint8_t>(*this, "Cogi Size");
  document.FillStyle = Byte<std::uint8_t>(*this, "Cogi Fill Style");
  document.PatternIndex = Byte<std::uint8_t>(*this, "Cogi Pattern Style");
  document.GradientIndex = Byte<std::uint8_t>(*this, "Cogi Gradient Style");
  document.LineStyle = Byte<std::uint8_t>(*this, "Cogi Line Style");
  // Float gives a double, narrowed here; the table keeps it within 0.0..100.0.
  document.LineWidth = static_cast<float>(Float("Cogi Line Width"));
  document.Shadow = Byte<std::uint8_t>(*this, "Cogi Shadow Style");
  document.Style3D = Byte<std::uint8_t>(*this, "Cogi 3D Style");
  document.ShowNumber = Boolean("Show Number");
  document.ClusterColor = Colour("Cluster Color");
}
