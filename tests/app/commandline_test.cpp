/*
 * Runs the built program as a child process with chosen arguments and checks its exit status,
 * standard output and standard error. RunProgram is the one way these tests launch it, so each
 * check rests on a separate process start and returns all three results together in a TRun. The
 * tests cover version and help output, usage errors with status 2, the help of each verb with the
 * options it must list, and how switches, values and the "--" separator are read.
 */
#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Result of one run: the exit code plus both output streams, each decoded from the local 8-bit
// encoding.
struct TRun {
  int Status;
  QString Out;
  QString Err;
};

TRun RunProgram(const QStringList& args)
{
  QProcess process;
  // The executable path must expand to a string literal, because QStringLiteral accepts nothing
  // else.
  process.start(QStringLiteral(MINDORRA_EXECUTABLE), args);
  // Waits up to 30 seconds. A timeout records a failure, yet the function still goes on and
  // returns whatever was read by then.
  EXPECT_TRUE(process.waitForFinished(30000));
  // Standard output and standard error are read separately, so a test can tell which stream a
  // message went to.
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

TEST(CommandLine, VersionHelpAndUsageErrors)
{
  const TRun version = RunProgram({QStringLiteral("--version")});
  EXPECT_EQ(version.Status, 0);
  // The whole output is compared, trailing newline included, so any extra line or text fails this
  // check.
  EXPECT_EQ(version.Out, QStringLiteral("Mindorra " MINDORRA_VERSION "\n"));

  const TRun help = RunProgram({QStringLiteral("--help")});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Out.contains(QStringLiteral("--version")));
  EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: mindorra")));

  const TRun badOption = RunProgram({QStringLiteral("--frobnicate")});
  // Status 2 marks a usage error. It differs from the 0 of help and version, and from the 1 that a
  // missing file gives further down.
  EXPECT_EQ(badOption.Status, 2);
  EXPECT_TRUE(badOption.Out.isEmpty());
  // Exactly one newline means the error is a single line, while nothing at all goes to standard
  // output.
  EXPECT_EQ(badOption.Err.count(QLatin1Char('\n')), 1);
  EXPECT_TRUE(badOption.Err.contains(QStringLiteral("--frobnicate")));

  const TRun badCommand = RunProgram({QStringLiteral("frobnicate")});
  EXPECT_EQ(badCommand.Status, 2);
  EXPECT_TRUE(badCommand.Err.contains(QStringLiteral("unknown verb")));
}

TEST(CommandLine, EveryVerbHasItsHelpAndTheProgramListsThem)
{
  // The general help is fetched once, and each verb's listing line is looked for in it below.
  const TRun all = RunProgram({QStringLiteral("--help")});
  // Each verb is paired with the options its own help must list. --quiet and --help are appended
  // to every list in the loop below, so dump needs none of its own.
  const std::pair<const char*, QStringList> verbs[] = {
      {"dump", {}},
      {"export",
       {QStringLiteral("--format KIND"), QStringLiteral("--out-dir DIR"),
        QStringLiteral("--width N"), QStringLiteral("--pages LIST"), QStringLiteral("--force")}},
      {"print",
       {QStringLiteral("--pages LIST"), QStringLiteral("--objects LIST"),
        QStringLiteral("--no-header"), QStringLiteral("--no-footer"),
        QStringLiteral("--paper NAME"), QStringLiteral("--landscape"),
        QStringLiteral("--copies N")}},
      {"publish", {QStringLiteral("--order position|number")}}};
  for (const auto& [verb, options] : verbs) {
    SCOPED_TRACE(verb);
    const QString name = QString::fromLatin1(verb);
    // A verb listed in the general help begins an indented line and is followed by a space, for
    // example "\n  dump ".
    EXPECT_TRUE(all.Out.contains(QStringLiteral("\n  ") + name + QLatin1Char(' ')));
    // Three ways of asking for help: the long switch, the short switch, and --help after the
    // desktop option and a file name. The last shows that help wins over running the verb on
    // x.mdl.
    for (const QStringList& asked :
         {QStringList{name, QStringLiteral("--help")}, QStringList{name, QStringLiteral("-h")},
          QStringList{QStringLiteral("--no-splash"), name, QStringLiteral("x.mdl"),
                      QStringLiteral("--help")}}) {
      const TRun help = RunProgram(asked);
      EXPECT_EQ(help.Status, 0);
      // Help writes nothing to standard error.
      EXPECT_EQ(help.Err, QString());
      EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: mindorra ") + name));
      // Each option must begin an indented line of the verb's help, for example "\n  --width N".
      for (const QString& option :
           options + QStringList{QStringLiteral("--quiet"), QStringLiteral("--help")})
        EXPECT_TRUE(help.Out.contains(QStringLiteral("\n  ") + option)) << option.toStdString();
      EXPECT_TRUE(help.Out.contains(QStringLiteral("Exit status:")));
      // Every help line stays under 100 characters, and the general help below is held to the same
      // width.
      for (const QString& line : help.Out.split(QLatin1Char('\n')))
        EXPECT_LT(line.size(), 100) << line.toStdString();
    }
  }
  for (const QString& line : all.Out.split(QLatin1Char('\n')))
    EXPECT_LT(line.size(), 100) << line.toStdString();
}

TEST(CommandLine, OptionsAreReadAsOtherLinuxToolsReadThem)
{
  // The desktop's own option before a verb changes nothing: the verb runs.
  const TRun missing = RunProgram({QStringLiteral("--no-splash"), QStringLiteral("dump"),
                                   QStringLiteral("/nonexistent/x.mdl")});
  // Status 1 is a failed run rather than a usage error. The message gives the program, the path
  // and the reason on one line.
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, QStringLiteral("mindorra: /nonexistent/x.mdl: File not found.\n"));
  // A switch takes no value; an option without its value is a usage error naming it.
  const TRun value = RunProgram({QStringLiteral("dump"), QStringLiteral("--quiet=yes")});
  EXPECT_EQ(value.Status, 2);
  // Only the start of the line is fixed, so the rest of the message may vary.
  EXPECT_TRUE(value.Err.startsWith(QStringLiteral("mindorra: dump: --quiet takes no value")));
  const TRun needs = RunProgram({QStringLiteral("export"), QStringLiteral("a.mdl"),
                                 QStringLiteral("b.png"), QStringLiteral("--width")});
  EXPECT_EQ(needs.Status, 2);
  EXPECT_TRUE(needs.Err.contains(QStringLiteral("--width needs a value")));
  const TRun unknown = RunProgram({QStringLiteral("print"), QStringLiteral("--frob")});
  EXPECT_EQ(unknown.Status, 2);
  // The full text is fixed: the program, the verb, the quoted option and a hint that names the
  // verb's own help.
  EXPECT_EQ(unknown.Err, QStringLiteral("mindorra: print: unknown option '--frob' (try 'mindorra "
                                        "print --help')\n"));
  // After "--" a name that starts with a dash is a file.
  const TRun dashed =
      RunProgram({QStringLiteral("dump"), QStringLiteral("--"), QStringLiteral("--odd.mdl")});
  // The dashed name is looked up as a file and not found. The result is therefore the file error
  // with status 1, not an unknown-option error with status 2.
  EXPECT_EQ(dashed.Status, 1);
  EXPECT_EQ(dashed.Err, QStringLiteral("mindorra: --odd.mdl: File not found.\n"));
}
