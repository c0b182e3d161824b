#include "app/navigation/guardedshell.h"

#include "app/navigation/linksafety.h"

bool TGuardedShell::OpenPath(const QString& path)
{
  if (path.isEmpty()) return false;
  if (!TLinkSafety::OpensWithoutAsking(path) && !TLinkSafety::AskToRun(dialogs_, path))
    return false;
  return shell_->OpenPath(path);
}

QString TGuardedShell::FindProgramFor(const QString& document)
{
  return shell_->FindProgramFor(document);
}

bool TGuardedShell::StartProgram(const QString& program, const QStringList& arguments,
                                 bool minimised)
{
  return shell_->StartProgram(program, arguments, minimised);
}
