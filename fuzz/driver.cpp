// Runs a fuzz target as a plain program, without libFuzzer: over every seed file named (or
// every file in a folder named), and over inputs made from each seed by cutting it short,
// changing bytes and writing extreme numbers into it, the same every run. The suite runs it,
// so a target that no longer compiles, or that fails on what its seeds lead to, is seen.
//
//   build/fuzz/rtf_fuzz tests/data/rtf          # exit status 0 when every input passed
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some targets set themselves up first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

// Inputs larger than libFuzzer is usually given are cut to this before they are changed.
constexpr qsizetype kMaxInput = 64 * 1024;

class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t Next()
  {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  qsizetype Below(qsizetype n) { return n > 0 ? static_cast<qsizetype>(Next() % quint64(n)) : 0; }

 private:
  std::uint64_t state_;
};

void Run(const QByteArray& input)
{
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                         static_cast<std::size_t>(input.size()));
}

// The seed, its cuts, bytes changed at random, and counts and sizes made extreme.
int RunVariants(const QByteArray& whole, std::uint64_t seed)
{
  const QByteArray seedBytes = whole.left(kMaxInput);
  TRandom random(seed);
  int runs = 0;
  Run(seedBytes);
  ++runs;
  for (int k = 1; k < 8; ++k) {
    Run(seedBytes.left(seedBytes.size() * k / 8));
    ++runs;
  }
  if (seedBytes.isEmpty()) return runs;
  for (int n = 0; n < 24; ++n) {
    QByteArray changed = seedBytes;
    const int bytes = 1 + static_cast<int>(random.Below(4));
    for (int b = 0; b < bytes; ++b)
      changed[random.Below(changed.size())] = static_cast<char>(random.Next());
    Run(changed);
    ++runs;
  }
  static const std::uint32_t kExtremes[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00FFFFFFu};
  for (int n = 0; n < 16 && seedBytes.size() >= 4; ++n) {
    QByteArray changed = seedBytes;
    const qsizetype at = random.Below(changed.size() - 3);
    const std::uint32_t value = kExtremes[random.Below(5)];
    for (int b = 0; b < 4; ++b)
      changed[at + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
    Run(changed);
    ++runs;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv)
{
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(path).isDir()) {
      const QDir folder(path);
      for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        files << folder.filePath(name);
    } else {
      files << path;
    }
  }
  // Whatever the seeds, the empty input and a few made of nothing but chance.
  int runs = RunVariants(QByteArray(), 0);
  TRandom random(1);
  for (int n = 0; n < 8; ++n) {
    QByteArray noise(static_cast<qsizetype>(random.Below(512)), Qt::Uninitialized);
    for (char& c : noise)
      c = static_cast<char>(random.Next());
    Run(noise);
    ++runs;
  }
  std::uint64_t seed = 2;
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(path));
      return 2;
    }
    runs += RunVariants(file.readAll(), seed++);
  }
  std::printf("%d inputs from %d seed files passed\n", runs, static_cast<int>(files.size()));
  return 0;
}
