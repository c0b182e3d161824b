// The desktop as links and shortcuts reach it: what may run code is asked about first (see
// TLinkSafety), everything else goes straight to the shell underneath.
#pragma once

#include "platform/shell.h"

class IDialogService;

class TGuardedShell : public IShell {
 public:
  TGuardedShell(IShell& shell, IDialogService& dialogs) : shell_(&shell), dialogs_(dialogs) {}

  // The shell underneath (tests put one in that records what it is asked).
  void SetShell(IShell& shell) { shell_ = &shell; }
  IShell& Shell() const { return *shell_; }

  // False without asking the shell when the user refused; a program the user agreed to run
  // is started.
  bool OpenPath(const QString& path) override;
  QString FindProgramFor(const QString& document) override;
  // Only a program the shell itself named for a document is started this way.
  bool StartProgram(const QString& program, const QStringList& arguments, bool minimised) override;

 private:
  IShell* shell_;
  IDialogService& dialogs_;
};
