#include "app/navigation/guardedshell.h"

#include <QFileInfo>

#include "app/navigation/linksafety.h"

bool TGuardedShell::OpenPath(const QString& path)
{
  if (path.isEmpty()) return false;
  if (TLinkSafety::OpensWithoutAsking(path)) return shell_->OpenPath(path);
  if (!TLinkSafety::AskToRun(dialogs_, path)) return false;
  // The user said Run: a program is started, not shown in an editor as the desktop would.
  const QFileInfo file(path);
  if (file.isFile() && file.isExecutable())
    return shell_->StartProgram(file.absoluteFilePath(), {}, false);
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
