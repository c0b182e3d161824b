// The user's preferences held in memory for the whole run: every setting of the program's own
// key (the table's lines without a group). Loaded once at start, written at shut-down and by
// the Options dialog; new model windows take their settings and default attributes from it,
// and every window reads the preferences that steer it from the main window's one record.
#pragma once

#include <QVariant>
#include <vector>

#include "app/settings/settingtable.h"
#include "interaction/interactionpreferences.h"
#include "platform/color.h"

class TModelDocument;
class TSettingsStore;

class TPreferences {
 public:
  // Every preference at its default.
  TPreferences();

  void Load(const TSettingsStore& store);
  void Save(TSettingsStore& store) const;
  void RestoreDefaults();

  QVariant Value(TSettingId id) const;
  bool Boolean(TSettingId id) const { return Value(id).toBool(); }
  int Integer(TSettingId id) const { return Value(id).toInt(); }
  double Float(TSettingId id) const { return Value(id).toDouble(); }
  TColorRef Colour(TSettingId id) const { return static_cast<TColorRef>(Value(id).toUInt()); }
  QString Text(TSettingId id) const { return Value(id).toString(); }
  // Clamped into the setting's range like everything read from disk.
  void Set(TSettingId id, const QVariant& value);

  // What the model windows and their text editors read: the model menu, the bee cursors, what
  // format painting copies, the text beep. Kept up to date with every change, at one address
  // for the record's life, so every window reads the one record.
  const TInteractionPreferences& Interaction() const { return interaction_; }
  // A new model's settings, size and orientation and its attributes for new objects.
  void ApplyToNewModel(TModelDocument& document) const;
  // The same for a model that is open already: its fill picture stays.
  void ApplyToModel(TModelDocument& document) const;

  // Whether a line of the table is one of the preferences (the key itself, not a group).
  static bool IsPreference(const TSettingDef& def);

 private:
  void Refresh();

  std::vector<QVariant> values_;
  TInteractionPreferences interaction_;
};
