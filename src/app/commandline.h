// The program's command line: global options, headless verbs and the desktop start.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/verbarguments.h"

class TCommandLine {
 public:
  // A verb runs without any window, on the offscreen platform. Its options are read before
  // it runs: a mistake is a usage error, --help prints Help and --quiet silences notices.
  struct TSubcommand {
    TVerbHelp Help;
    std::function<int(const TVerbArguments& args)> Handler;
  };

  TCommandLine();
  // Returns the process exit status: 0 success, 1 failure, 2 usage error.
  int Run(int argc, char** argv);

  static QString VersionText();
  QString HelpText() const;
  const std::vector<TSubcommand>& Subcommands() const { return subcommands_; }

 private:
  int RunDesktop(int argc, char** argv, const QStringList& files, bool splash);
  int RunHeadless(int argc, char** argv, const TSubcommand& command, const QStringList& args);
  int UsageError(const QString& message) const;
  const TSubcommand* Find(const QString& name) const;

  std::vector<TSubcommand> subcommands_;
};
