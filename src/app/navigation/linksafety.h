// What following a link may hand to the desktop without asking. Web pages and mail go to the
// browser and the mail program and documents to the programs that show them; anything that
// may run code of its own (a program, a script, a desktop entry, an address of any other
// kind) is shown in full in a question first, whose answer defaults to No: a model from
// someone else must not run a program on a double click.
#pragma once

#include <QString>

class IDialogService;

class TLinkSafety {
 public:
  // Targets are local paths (absolute) or addresses with a scheme.
  static bool OpensWithoutAsking(const QString& target);
  // The question; true when the user answered Yes.
  static bool AskToRun(IDialogService& dialogs, const QString& target);
};
