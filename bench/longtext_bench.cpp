// Times a hexagon, a clear label and an arrow holding one long text of 25,000 to 800,000
// characters (words, or one word without spaces): laying the text out, and the model written
// as a PNG and as an SVG picture, as `mindorra export` writes them. Each doubling of the text
// should no more than double the time; the last column is that ratio for the whole export.
//
//   QT_QPA_PLATFORM=offscreen build/bench/longtext_bench
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

#include "document/modeldocument.h"
#include "io/pictures/modelpictures.h"
#include "io/pictures/svgpicture.h"
#include "model/arrow.h"
#include "model/cogi.h"
#include "model/objectkind.h"
#include "model/shapes/label.h"
#include "platform/text/rtfwriter.h"
#include "render/text/textmeasurer.h"

namespace {

QString Text(int length, bool words)
{
  QRandomGenerator random(7);
  QString text;
  text.reserve(length);
  while (text.size() < length) {
    if (words && !text.isEmpty()) text += QLatin1Char(' ');
    const int word = words ? 2 + random.bounded(8) : length;
    for (int i = 0; i < word && text.size() < length; ++i)
      text += QChar(u'a' + random.bounded(26));
  }
  return text;
}

// A model of one object of the kind holding the text.
void Build(TModelDocument& document, int kind, const QByteArray& rtf)
{
  CGPObject* object = document.CreateObject(kind);
  if (auto* arrow = dynamic_cast<TArrow*>(object)) {
    arrow->FromX = 1.0;
    arrow->FromY = 3.0;
    arrow->ToX = 7.0;
    arrow->ToY = 3.0;
  } else {
    object->X = 4.0;
    object->Y = 4.0;
    if (auto* cogi = dynamic_cast<TCogi*>(object)) cogi->SetShape(7, 2);
  }
  object->Text = rtf;
  object->Recalculate(&document.Objects, true);
}

double Milliseconds(const std::function<void()>& work)
{
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  std::printf("%-8s %-8s %9s %10s %10s %10s %8s\n", "object", "text", "chars", "layout ms",
              "png ms", "svg ms", "growth");
  const std::pair<const char*, int> kinds[] = {
      {"hexagon", okCogi}, {"label", okLabel}, {"arrow", okArrow}};
  for (const auto& [name, kind] : kinds) {
    for (const bool words : {true, false}) {
      double previous = 0.0;
      for (int length = 25'000; length <= 800'000; length *= 2) {
        const QByteArray rtf = TRtfWriter::CentredText(Text(length, words));
        TTextLayout layout;
        const double layoutMs = Milliseconds([&] {
          BuildTextLayout(rtf, TTextMeasurer::ObjectControlWidth(2.0, 0.8), layout, 2.0);
        });
        TModelDocument document;
        Build(document, kind, rtf);
        const double pngMs =
            Milliseconds([&] { TModelPictures::Png(document, QSize(1600, 1200)); });
        const double svgMs = Milliseconds(
            [&] { TSvgPicture::Write(document, QSize(1600, 1200), 96, QStringLiteral("bench")); });
        const double total = pngMs + svgMs;
        std::printf("%-8s %-8s %9d %10.1f %10.1f %10.1f %8s\n", name, words ? "words" : "one word",
                    length, layoutMs, pngMs, svgMs,
                    previous > 0.0 ? qPrintable(QString::number(total / previous, 'f', 2)) : "");
        std::fflush(stdout);
        previous = total;
      }
    }
  }
  return 0;
}
