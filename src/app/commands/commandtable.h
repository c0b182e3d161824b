// The table of every main-window command: its caption with the access key, shortcut, icon
// and hint, as data. The registry builds one action per row; the features bind the work and
// the control rule of the commands they own, and menus, toolbars and popups place the
// actions by id.
#pragma once

#include <array>

#include "app/commands/commandid.h"

struct TCommandRow {
  TCommandId Id;
  const char* Name;      // the action's object name: the id as written
  const char* Caption;   // with "&" before the access key
  const char* Shortcut;  // portable text ("Ctrl+N"), empty for none
  const char* Icon;      // name of an icon in resources/icons, empty for none
  const char* Hint;      // short part "|" long part
  bool Checkable = false;
};

class TCommandTable {
 public:
  static const std::array<TCommandRow, kCommandCount>& Rows();
  static const TCommandRow& Row(TCommandId id) { return Rows()[static_cast<std::size_t>(id)]; }
};
