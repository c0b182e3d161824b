// Times finding text and prints one table:
//   find_bench [--rounds R] [N ...]        (default 5 runs each of 10000 and 50000 objects)
// For each size: `mindorra dump` and `mindorra find` of the same model as whole processes
// (find of a word found in a fifth of the objects, and of one found nowhere, which reads
// and searches everything), with their peak memory; then the find bar in a real main window
// on the model open there: the time from Enter to the first result shown and to the search's
// end, for a common word and for one that only the last object holds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/commands/features.h"
#include "app/find/findbar.h"
#include "app/find/findbinder.h"
#include "app/mainform.h"
#include "io/modelfile.h"
#include "model/cogi.h"
#include "platform/memorypolicy.h"
#include "platform/text/rtfwriter.h"
#include "support/modelgenerator.h"

namespace {

const QString kLastWord = QStringLiteral("lighthouse");

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

struct TProcessCost {
  double Ms = -1;
  double PeakMb = -1;
};

// A whole process, its output thrown away; a status above 1 (find's "nothing matched" is 1)
// counts as a failure.
TProcessCost RunProcess(const QStringList& args)
{
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../mindorra");
  std::vector<QByteArray> words{program.toLocal8Bit()};
  for (const QString& arg : args)
    words.push_back(arg.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return {};
  return {timer.nsecsElapsed() / 1.0e6, usage.ru_maxrss / 1024.0};
}

TProcessCost MedianCost(int runs, const QStringList& args)
{
  std::vector<double> ms;
  std::vector<double> mb;
  for (int i = 0; i < runs; ++i) {
    const TProcessCost cost = RunProcess(args);
    ms.push_back(cost.Ms);
    mb.push_back(cost.PeakMb);
  }
  return {Median(ms), Median(mb)};
}

// The generated model, with one word of its own in its last hexagon.
int Generate(int count, const QString& path)
{
  TModelDocument document;
  TModelGenerator::Build(document, count);
  for (auto it = document.Objects.rbegin(); it != document.Objects.rend(); ++it)
    if (auto* cogi = dynamic_cast<TCogi*>(*it)) {
      cogi->Text = TRtfWriter::CentredText(QStringLiteral("the ") + kLastWord);
      break;
    }
  TModelFile::SaveModelFile(document, path);
  return 0;
}

// Enter in the find bar to the first result shown, and to the end of the search.
std::pair<double, double> BarTimes(TFindBinder& binder, const QString& text, int runs)
{
  TFindBar& bar = binder.Bar();
  bar.SetScope(TFindScope::ThisModel);
  bar.SetText(text);
  std::vector<double> first;
  std::vector<double> all;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    binder.Search();
    double firstMs = -1;
    while (bar.Searching() || firstMs < 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (firstMs < 0 && bar.ResultCount() > 0) firstMs = timer.nsecsElapsed() / 1.0e6;
      if (!bar.Searching() && bar.ResultCount() == 0) break;
    }
    first.push_back(firstMs);
    all.push_back(timer.nsecsElapsed() / 1.0e6);
  }
  return {Median(first), Median(all)};
}

}  // namespace

int main(int argc, char** argv)
{
  TMemoryPolicy::Apply();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The main window reads and writes settings: a folder of the bench's own.
  QTemporaryDir home;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QLatin1String(name)).toLocal8Bit());
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 3 && args[0] == QLatin1String("--generate"))
    return Generate(args[1].toInt(), args[2]);
  int runs = 5;
  QList<int> sizes;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
      runs = std::clamp(args[++i].toInt(), 1, 50);
    else
      sizes << args[i].toInt();
  }
  if (sizes.isEmpty()) sizes = {10000, 50000};

  QTemporaryDir dir;
  std::printf("Whole processes (ms, peak MB), medians of %d runs:\n", runs);
  std::printf("%8s %9s %7s %9s %7s %9s %7s\n", "objects", "dump", "MB", "find", "MB", "find-none",
              "MB");
  std::vector<std::pair<int, QString>> models;
  for (int n : sizes) {
    // Made by a process of its own: a process started from this one counts this one's memory
    // at the start in its peak, which must stay small.
    const QString model = dir.filePath(QStringLiteral("model%1.mdl").arg(n));
    QProcess generate;
    generate.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--generate"), QString::number(n), model});
    generate.waitForFinished(-1);
    models.emplace_back(n, model);
    const TProcessCost dump = MedianCost(runs, {QStringLiteral("dump"), model});
    const TProcessCost find =
        MedianCost(runs, {QStringLiteral("find"), model, QStringLiteral("risk")});
    const TProcessCost none =
        MedianCost(runs, {QStringLiteral("find"), model, QStringLiteral("zebra")});
    std::printf("%8d %9.0f %7.0f %9.0f %7.0f %9.0f %7.0f\n", n, dump.Ms, dump.PeakMb, find.Ms,
                find.PeakMb, none.Ms, none.PeakMb);
  }

  std::printf("\nFind bar, this model, from Enter (ms), medians of %d runs:\n", runs);
  std::printf("%8s %12s %12s %12s %12s\n", "objects", "common:1st", "common:all", "last:1st",
              "last:all");
  TMainForm main;
  main.show();
  // The start-up step runs now, not in the middle of a measurement.
  main.RunLoadStep();
  TFindBinder& binder = *main.Features().Find<TFindBinder>();
  binder.Bar().Open();
  for (const auto& [n, model] : models) {
    main.OpenModel(model, false);
    const auto common = BarTimes(binder, QStringLiteral("risk"), runs);
    const auto last = BarTimes(binder, kLastWord, runs);
    std::printf("%8d %12.1f %12.1f %12.1f %12.1f\n", n, common.first, common.second, last.first,
                last.second);
  }
  return 0;
}
