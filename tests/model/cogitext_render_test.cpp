/*
 * Draws Cogis whose text is rich text into images, to check that formatted text is laid out and
 * painted. The first test paints four hexagon Cogis, saves the picture under the test output path,
 * and scans the first hexagon's pixels for red and blue ink. The second gives one Cogi about
 * 200,000 characters and checks that only the lines its box shows are laid out. It also checks
 * that enlarging the box lays out more on the next draw.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/cogi.h"
#include "platform/canvas.h"
#include "testsupport.h"

namespace {

// Hand-written rich text in the style a rich-edit control produces.
const char* const kSamples[] = {
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;"
    "\\red0\\green90\\blue200;}\\pard\\qc\\f0\\fs20\\b Bold title\\b0\\par"
    "\\pard\\qc\\cf1 red words\\cf0  and \\cf2 blue\\cf0\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\fs18{\\pntext\\f1\\'b7\\tab}"
    "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 first point\\par"
    "{\\pntext\\f1\\'b7\\tab}second point\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard\\ql\\f0\\fs18 Left aligned "
    "text that wraps over several lines\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20\\i Turned\\i0  text\\par}",
};

}  // namespace

TEST(CogiText, FormattedTextInHexagonsPicture)
{
  QImage image(1100, 260, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // 96 dots per inch both ways, so one model inch is 96 image pixels.
  TCanvas canvas(painter, 96, 96);
  std::vector<std::unique_ptr<TCogi>> cogis;
  for (int i = 0; i < 4; ++i) {
    auto cogi = std::make_unique<TCogi>();
    cogi->X = 1.4 + i * 2.7;
    cogi->Y = 1.3;
    cogi->SetShape(7, 2);
    cogi->FaceColor = 0x99EEFF;
    cogi->Text = QByteArray(kSamples[i]);
    if (i == 3) cogi->Angle = 30;
    cogi->Recalculate(nullptr, true);
    // Recalculate runs with no neighbour objects; EnsureTextLayout then builds the layout that the
    // assertion inspects before drawing.
    cogi->EnsureTextLayout();
    ASSERT_FALSE(cogi->TextLayout.Empty()) << i;
    cogi->Draw(canvas, false, 0, 0, 100);
    cogis.push_back(std::move(cogi));
  }
  painter.end();
  image.save(testsupport::OutputPath(QStringLiteral("cogi_text.png")));
  // Text colours reach the pixels: some clearly red ink in the first hexagon, blue too.
  bool red = false;
  bool blue = false;
  for (int y = 60; y < 200; ++y)
    for (int x = 20; x < 210; ++x) {
      const QColor c(image.pixel(x, y));
      red = red || (c.red() > 150 && c.green() < 80 && c.blue() < 80);
      blue = blue || (c.blue() > 150 && c.red() < 80);
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
}

TEST(CogiText, ALongTextDrawsOnlyWhatItsHexagonShowsAndGrowingTheHexagonShowsMore)
{
  QString words;
  while (words.size() < 200000)
    words += QStringLiteral("idea ");
  TCogi cogi;
  cogi.X = 2;
  cogi.Y = 2;
  cogi.SetShape(7, 2);
  cogi.Text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + words.toLatin1() + "}";
  cogi.Recalculate(nullptr, true);
  // Counts the laid-out characters, the TTextCharacter entries, as a measure of how much of the
  // text the layout holds.
  const auto listed = [&cogi] {
    std::size_t count = 0;
    for (const TTextLayoutEntry& e : cogi.TextLayout.Entries())
      count += std::holds_alternative<TTextCharacter>(e) ? 1 : 0;
    return count;
  };
  QImage image(400, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TCanvas canvas(painter, 96, 96);
  cogi.Draw(canvas, false, 0, 0, 100);
  const std::size_t small = listed();
  EXPECT_GT(small, 0u);
  EXPECT_LT(small, 1000u) << "the hexagon shows a few lines of the 200,000 characters";
  // The box grows without a new layout (as a drag shows it): the next drawing lays out the
  // lines it now shows.
  cogi.Height *= 2;
  cogi.Draw(canvas, false, 0, 0, 100);
  EXPECT_GT(listed(), small + small / 2);
  // The layout's shown height follows the doubled Height scaled by TextHeight, so the next draw
  // covered the larger box.
  EXPECT_DOUBLE_EQ(cogi.TextLayout.ShownHeight(), cogi.Height * cogi.TextHeight);
}
