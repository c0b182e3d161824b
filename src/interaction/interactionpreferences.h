// The preferences the operation modes and the text editors read: the right-click menu, the
// bee cursors, what format painting copies and the warning beep of text editing.
#pragma once

struct TInteractionPreferences {
  bool PopupMenus = true;
  bool BeeCursors = true;
  bool FormatShape = false;
  bool FormatSize = false;
  bool FormatFont = true;
  bool FormatFill = true;
  bool FormatLine = true;
  bool Format3D = true;
  bool FormatShadow = true;
  bool TextBeep = true;
};
