// The two introductory models: the welcome a new user sees first, and the entry menu that
// leads to every tutorial and example.
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/shapes/blockarrow.h"
#include "model/shapes/label.h"
#include "modelgen/catalogue.h"
#include "modelgen/look.h"

namespace modelgen {

using namespace look;

// Unlike the tutorials, this page builds its own header without TutorialPage, so it has no Menu
// hexagon or next arrow. Every position is measured from the window band's top.
void DescribeWelcome(TModelBuilder& b)
{
  b.Canvas(Paper, false);
  const TModelBuilder::TBand band = b.WindowBand();
  const double top = band.Top;

  b.Label(0.6, top + 0.45, 6.0, QStringLiteral("Welcome to Mindorra"),
          {30.0, Heading, TAlign::Left, true});
  b.Label(0.64, top + 1.2, 5.0, QStringLiteral("Think on a page, one idea at a time."),
          {15.0, Muted, TAlign::Left});
  // The 3.95 width keeps the wrapped paragraph on the left half, clear of the honeycomb centred at
  // x 7.35.
  b.Label(0.64, top + 1.95, 3.95,
          QStringLiteral("Put each idea in a hexagon, a **Cogi**. Move it next to the ideas it "
                         "belongs with, gather them in **clusters**, join them with **arrows**, "
                         "and the shape of your thinking appears.\n\n"
                         "Give colours a meaning, link models to each other through "
                         "**gateways**, and share the result as a picture, a web page or a "
                         "report."),
          {13.0, Ink, TAlign::Left});

  // This is the page's main gateway. Its link names a file in the same folder, so it opens
  // "Introductory Screens/Entry Menu.mdl".
  TBlockArrow& start =
      b.BlockArrow(2.0, top + 4.75, 2.8, 1.15, 0, QStringLiteral("**Take the tour**"), Way, 13.0);
  b.Link(start, QStringLiteral("Entry Menu.mdl"));
  b.Notes(start, QStringLiteral("A gateway to the menu of tutorials. Double-click it."));
  b.Label(0.64, top + 5.5, 4.6,
          QStringLiteral("Double-click anything that shows a small beehive to go where it "
                         "leads. **To Last Model** brings you back."),
          Aside);

  // A honeycomb of questions around one idea: what a first model often looks like.
  const double cx = 7.35, cy = top + 3.2;
  const double w = TCogi::StandardSize(7, kCogiMedium).Width;
  // The spacing is one medium Cogi's standard width plus a 0.05 gap, so neighbouring hexagons sit
  // close together without overlapping.
  const double step = w + 0.05;
  TCogi& idea = b.Cogi(cx, cy, kCogiMedium, QStringLiteral("**Your idea**"), Sun, 14.0);
  // The picture itself leads on: the middle of the honeycomb opens the first tutorial.
  b.Link(idea, QStringLiteral("../Tutorials/Cogis.mdl"));
  b.Notes(idea, QStringLiteral("A gateway to the first tutorial: how to make Cogis of your own."));
  // The six offsets place the petals round the centre, in units of the spacing. Horizontal
  // neighbours sit at dx ±1 on the centre row; the others sit at dx ±0.5 one row up or down.
  // Worked example for the petal at (0.5, -1): x = cx + 0.5 · step and y = cy − 0.75 · step. The
  // 0.75 draws the rows closer than the column spacing so the hexagons nest.
  const struct {
    double dx, dy;
    const char* text;
    TTint tint;
  } petals[] = {
      {-0.5, -1, "Why does it matter?", Sky}, {0.5, -1, "What do we know?", Mint},
      {1, 0, "What could go wrong?", Coral},  {0.5, 1, "What is the next step?", Mint},
      {-0.5, 1, "Who is involved?", Lilac},   {-1, 0, "What causes it?", Coral},
  };
  // The centre idea goes into the list first, so the cluster is sized round the whole honeycomb,
  // centre included.
  std::vector<CGPObject*> members{&idea};
  for (const auto& petal : petals) {
    TCogi& cogi = b.Cogi(cx + petal.dx * step, cy + petal.dy * step * 0.75, kCogiMedium,
                         QString::fromUtf8(petal.text), petal.tint, 12.0);
    members.push_back(&cogi);
  }
  TCluster& ground = b.ClusterAround(members, QString(), SunGround, 0.1, 0);
  // With no line and no title, the cluster shows only as a pale Sun background behind the
  // honeycomb.
  ground.LineStyle = kLineNone;
}

// Like the welcome page, the entry menu builds its own header. Its one way back is the Welcome
// hexagon at the top right, which links to a file in the same folder.
void DescribeEntryMenu(TModelBuilder& b)
{
  b.Canvas(Paper, false);
  const TModelBuilder::TBand band = b.WindowBand();
  const double top = band.Top;
  b.Label(0.45, top + 0.3, 6.0, QStringLiteral("The Mindorra tour"),
          {26.0, Heading, TAlign::Left, true});
  b.Label(0.47, top + 0.88, 7.5,
          QStringLiteral("Double-click a hexagon to open that page. Every page leads back here."),
          {13.0, Muted, TAlign::Left});
  TCogi& welcome =
      b.Cogi(band.Right - 1.45, top + 0.72, kCogiSmall, QStringLiteral("**Welcome**"), Way, 11.0);
  b.Link(welcome, QStringLiteral("Welcome.mdl"));

  // The tutorials in two rows of a honeycomb, in the order they build on each other.
  const struct {
    const char* text;
    const char* link;
    TTint tint;
  } tutorials[] = {
      {"**1**\nCogis", "../Tutorials/Cogis.mdl", Sun},
      {"**2**\nText and notes", "../Tutorials/Text and Notes.mdl", Sky},
      {"**3**\nClusters", "../Tutorials/Clusters.mdl", Mint},
      {"**4**\nArrows", "../Tutorials/Arrows.mdl", Coral},
      {"**5**\nColours", "../Tutorials/Colours.mdl", Lilac},
      {"**6**\nGateways", "../Tutorials/Gateways.mdl", Sun},
      {"**7**\nLabels and shapes", "../Tutorials/Labels and Shapes.mdl", Sky},
      {"**8**\nPublishing", "../Tutorials/Publishing.mdl", Mint},
  };
  const double content = top + 1.45;
  // The same spacing rule as the welcome honeycomb, applied to small Cogis. The second row sits
  // 0.75 of a step lower.
  const double step = TCogi::StandardSize(7, kCogiSmall).Width + 0.05;
  const double row1 = content + 1.3;
  const double row2 = row1 + step * 0.75;
  std::vector<CGPObject*> pieces;
  // The count 8 must match the size of the tutorials array. A tutorial added to the array without
  // changing this count is never placed.
  for (int i = 0; i < 8; ++i) {
    // The column comes from i % 4, and the lower row is shifted half a step right so the two rows
    // nest. Worked example for i = 5: column 1 on row 2, so x = 1.3 + step + step / 2.
    const double x = 1.3 + (i % 4) * step + (i < 4 ? 0.0 : step / 2);
    TCogi& cogi = b.Cogi(x, i < 4 ? row1 : row2, kCogiSmall, QString::fromUtf8(tutorials[i].text),
                         tutorials[i].tint, 10.5);
    b.Link(cogi, QString::fromUtf8(tutorials[i].link));
    pieces.push_back(&cogi);
  }
  b.ClusterAround(pieces, QStringLiteral("Learn the pieces"), SkyGround);

  // The two examples continue the same honeycomb pattern farther right: the first on row 1 at
  // 8.05, the second on row 2 shifted half a step.
  std::vector<CGPObject*> examples{
      &b.Cogi(8.05, row1, kCogiSmall, QStringLiteral("Making a decision"), Lilac, 10.5),
      &b.Cogi(8.05 + step / 2, row2, kCogiSmall, QStringLiteral("Analysing a problem"), Coral,
              10.5),
  };
  // The list holds base-class pointers, so each one is cast back to TCogi, the type these objects
  // were created as by b.Cogi, before linking.
  b.Link(static_cast<TCogi&>(*examples[0]), QStringLiteral("../Examples/Decision.mdl"));
  b.Link(static_cast<TCogi&>(*examples[1]), QStringLiteral("../Examples/Problem Analysis.mdl"));
  b.ClusterAround(examples, QStringLiteral("See them at work"), LilacGround);

  // Placed at content + 3.45, below the lower honeycomb row, and as wide as the page's content.
  b.Label(0.45, content + 3.45, 9.8,
          QStringLiteral("**More to discover.** **Brainstorm** turns lines you type into Cogis. "
                         "**Oblique Thought** offers a prompt when you are stuck. The "
                         "**Templates** menu starts from a ready-made layout, and **Insert "
                         "Clipart** adds pictures. **Ctrl+F** finds a word in this model, or in "
                         "every model its gateways reach. **F1** opens the help."),
          Body);
}

}  // namespace modelgen
