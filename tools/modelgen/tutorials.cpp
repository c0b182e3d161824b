// The eight tutorial pages: each teaches one part of the program with a few steps on the left
// and, on the right, objects that show what the steps make.
#include <cmath>

#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/shapes/balloon.h"
#include "model/shapes/blockarrow.h"
#include "model/shapes/dilemma.h"
#include "model/shapes/freeshape.h"
#include "model/shapes/label.h"
#include "modelgen/catalogue.h"
#include "modelgen/look.h"

namespace modelgen {

using namespace look;

namespace {

// Relative path to the entry menu model. Every page in this file passes it to TutorialPage, and
// the Gateways web repeats the same path as a literal, so the two must be changed together.
const QString kMenu = QStringLiteral("../Introductory Screens/Entry Menu.mdl");

// Links between the pages of the tour.
TArrowStyle Plain()
{
  // Starts from a default TArrowStyle and sets only the colour. Callers take the copy and override
  // heads, bend, width or colour, so a change here reaches every arrow in this file that does not
  // reset that field.
  TArrowStyle style;
  style.Color = Line;
  return style;
}

}  // namespace

// Builds the first page: a column of instructions on the left and, on the right, one Cogi of each
// size standing on a common baseline. The page's footer also holds a reminder that tour models
// open read-only.
void DescribeCogis(TModelBuilder& b)
{
  // TutorialPage receives the title, the subtitle, the menu link, and the title and file of the
  // next page. All later coordinates hang off the returned frame's ContentTop and Bottom.
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Cogis: ideas in hexagons"),
                   QStringLiteral("One idea in each. Make them, move them, size them."), kMenu,
                   QStringLiteral("Text and notes"), QStringLiteral("Text and Notes.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 3.95,
          QStringLiteral("**Make a Cogi**\n"
                         "- Press **Create Hexagon Cogis**, the hexagon near the top of the "
                         "toolbar on the left.\n"
                         "- Click on the model: every click makes a Cogi. A right click ends "
                         "the tool.\n"
                         "- Double-click a Cogi to type in it; click outside when you are done.\n"
                         "\n"
                         "**Arrange them**\n"
                         "- Drag a Cogi to move it. Shift+click adds one to the selection; a box "
                         "dragged around several selects them all.\n"
                         "- **Delete** removes the selection, and **Ctrl+Z** takes back any "
                         "step, as far back as you like."),
          Body);

  // The three sizes, standing on one line.
  const double base = c + 2.6;
  // These dimensions are taken for variant 7 and are used only to place the three Cogis, whose
  // calls below pass no variant. If the drawn shape differs from variant 7, the 0.12 gaps and the
  // shared baseline drift.
  const TCogiDimensions small = TCogi::StandardSize(7, kCogiSmall);
  const TCogiDimensions medium = TCogi::StandardSize(7, kCogiMedium);
  const TCogiDimensions large = TCogi::StandardSize(7, kCogiLarge);
  // x is the left edge of the next Cogi. Each centre is x plus half its width, and x then moves
  // past that width plus a 0.12 gap. For example, the Medium Cogi's left edge is 4.55 +
  // small.Width + 0.12.
  double x = 4.55;
  // A y of base minus half the height puts every Cogi's bottom on base, so the three sizes line up
  // at the foot rather than at their centres.
  TCogi& s = b.Cogi(x + small.Width / 2, base - small.Height / 2, kCogiSmall,
                    QStringLiteral("**Small**"), Mint, 11.0);
  x += small.Width + 0.12;
  TCogi& m = b.Cogi(x + medium.Width / 2, base - medium.Height / 2, kCogiMedium,
                    QStringLiteral("**Medium**"), Sky, 12.0);
  x += medium.Width + 0.12;
  TCogi& l = b.Cogi(x + large.Width / 2, base - large.Height / 2, kCogiLarge,
                    QStringLiteral("**Large**\nfor the idea\nat the centre"), Sun, 13.0);
  b.Notes(s, QStringLiteral("A Small Cogi: 1\u00bc inches across."));
  b.Notes(m, QStringLiteral("A Medium Cogi: half as big again."));
  b.Notes(l, QStringLiteral("A Large Cogi: twice the Small one."));
  // Placed 0.2 below the shared baseline, so it sits under the row whatever the three heights are.
  b.Label(4.62, base + 0.2, 5.6,
          QStringLiteral("**Change Size** on the Modify toolbar, or drag a corner handle: a Cogi "
                         "snaps to Small, Medium or Large. Let size show weight, not make room "
                         "for more words."),
          Body);
  // Anchored to page.Bottom rather than ContentTop, so it stays 0.75 above the page's lower edge
  // whatever the content height.
  b.Label(0.45, page.Bottom - 0.75, 9.6,
          QStringLiteral("The models of this tour open read-only. Press **New** (Ctrl+N) to try "
                         "each step in a model of your own."),
          Aside);
}

// Shows text and notes: one Cogi carries notes and the circled number that marks them, a callout
// points at it, and two more Cogis show text markup and a bulleted list.
void DescribeTextAndNotes(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Text and notes"),
                   QStringLiteral("Say it short on the Cogi; say the rest in its notes."), kMenu,
                   QStringLiteral("Clusters"), QStringLiteral("Clusters.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 4.1,
          QStringLiteral("**Type text**\n"
                         "- Double-click a Cogi, or press **Edit Text** and click it: a small "
                         "editor opens over it.\n"
                         "- Type; Return starts a new line. Click outside to finish.\n"
                         "- Select words in the editor and use the **Text** toolbar for font, "
                         "size, bold, italic, underline, alignment, indents and bullets.\n"
                         "\n"
                         "**Write notes**\n"
                         "- Press **Notes** in the editor's corner: a second box opens for the "
                         "longer story.\n"
                         "- Notes stay off the page; where numbers show, a circled number marks "
                         "the objects that have them.\n"
                         "- Web pages and reports include the notes."),
          Body);

  TCogi& sundays = b.Cogi(6.35, c + 2.35, kCogiMedium,
                          QStringLiteral("**Open on Sundays**\n__from May__"), Sun, 13.0);
  // The notes text does not appear on the page. Only the number set next shows that the Cogi has
  // notes, which is what the callout explains.
  b.Notes(sundays, QStringLiteral("Visitor counts: each Sunday in April brought six in ten of a "
                                  "Saturday's visitors.\n"
                                  "Ask the staff who would like the Sunday hours before we "
                                  "decide."));
  b.Number(sundays, 1);
  // The fifth and sixth arguments are the tip point, as the Shapes page's callouts show. Here the
  // tip is at the Cogi's x, 6.35, and at c + 1.5, above its centre at c + 2.35, so it points down
  // at the Cogi.
  b.Callout(6.3, c + 0.5, 2.7, 0.9, 6.35, c + 1.5, TBalloon::RoundedBox,
            QStringLiteral("A circled number: this Cogi has notes. Double-click it, then press "
                           "**Notes**."),
            Lilac, 11.0);

  // The text uses the same inline markup as the labels, bold and italic, plus a brace-wrapped
  // colour span, to show formatting inside a Cogi.
  b.Cogi(8.85, c + 1.05, kCogiMedium,
         QStringLiteral("{1F4E79:**Bold**} for the key word\n__italic__ for a doubt"), Sky, 11.0);
  // The trailing 9 is the shape variant. The Shapes page labels variant 9 "Rounded box", so this
  // list does not sit in the default shape.
  b.Cogi(8.85, c + 3.25, kCogiMedium, QStringLiteral("**Packing list**\n- tent\n- stove\n- map"),
         Mint, 12.0, 9);
}

// Shows clusters as a small budget: two pairs of Cogis, each wrapped in a titled cluster, and a
// Profit Cogi that arrows from both clusters point to.
void DescribeClusters(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Clusters"),
                   QStringLiteral("Ideas that belong together, on one ground that moves them."),
                   kMenu, QStringLiteral("Arrows"), QStringLiteral("Arrows.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 3.85,
          QStringLiteral("**Make a cluster**\n"
                         "- Press **Create Elliptical Clusters** and drag a box. A right click "
                         "ends the tool.\n"
                         "- A cluster lies under everything. Whatever stands on it is a member "
                         "and moves with it.\n"
                         "- Drag a Cogi off a cluster and it leaves; drop one on and it joins.\n"
                         "\n"
                         "**Give it a title**\n"
                         "- Double-click the cluster and type: the title stands along its top. "
                         "Its small yellow handle moves it.\n"
                         "- New clusters take the colour chosen on the Clusters page of "
                         "**Edit \u203a Options**."),
          Body);

  // A budget in two clusters.
  const double row1 = c + 1.2;
  // The second row sits 0.98 lower, and each pair's second Cogi is 0.65 further right. The two
  // Cogis in a pair are therefore staggered rather than stacked, and each cluster is fitted around
  // both.
  const double row2 = row1 + 0.98;
  // Pointers are taken from the references that b.Cogi returns and handed straight to
  // ClusterAround as the cluster's members.
  std::vector<CGPObject*> costs{
      &b.Cogi(5.4, row1, kCogiSmall, QStringLiteral("Rent"), Coral),
      &b.Cogi(6.05, row2, kCogiSmall, QStringLiteral("Staff"), Coral),
  };
  // The returned cluster is kept so it can be used as an arrow endpoint below, to show that arrows
  // can attach to clusters as well as to Cogis.
  TCluster& costCluster = b.ClusterAround(costs, QStringLiteral("Costs"), CoralGround, 0.25);
  std::vector<CGPObject*> income{
      &b.Cogi(8.95, row1, kCogiSmall, QStringLiteral("Tickets"), Mint),
      &b.Cogi(9.6, row2, kCogiSmall, QStringLiteral("Caf\u00e9"), Mint),
  };
  TCluster& incomeCluster = b.ClusterAround(income, QStringLiteral("Income"), MintGround, 0.25);
  TCogi& profit = b.Cogi(7.5, c + 3.85, kCogiSmall, QStringLiteral("**Profit**"), Sun, 12.0);
  b.Arrow(costCluster, profit, Plain());
  b.Arrow(incomeCluster, profit, Plain());
  b.Notes(profit, QStringLiteral("Arrows can start and end on clusters too."));
}

// Teaches arrows: a bent, labelled causal arrow, then a two-column key pairing ten head and marker
// codes with their usual meaning, and a note on reusing arrows by copying.
void DescribeArrows(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Arrows and their notation"),
                   QStringLiteral("Say how ideas are connected, not only that they are."), kMenu,
                   QStringLiteral("Colours"), QStringLiteral("Colours.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 3.6,
          QStringLiteral("**Draw an arrow**\n"
                         "- Choose an arrow tool on the left: an arrow, a plain line, or an "
                         "arrow with a head at each end.\n"
                         "- Drag from one object to another. The ends hold on: move an object "
                         "and its arrows follow.\n"
                         "- Drag the middle handle of a selected arrow to bend it; double-click "
                         "the arrow to write along it."),
          Body);

  TCogi& rain = b.Cogi(1.1, c + 3.7, kCogiSmall, QStringLiteral("Rain"), Sky);
  TCogi& roads = b.Cogi(3.45, c + 3.7, kCogiSmall, QStringLiteral("Slippery roads"), Coral);
  // A copy of the plain style with Bend 0.35, so this one arrow curves while the key's samples
  // stay straight.
  TArrowStyle bent = Plain();
  bent.Bend = 0.35;
  b.Arrow(rain, roads, bent, QStringLiteral("makes"), 11.0);

  // The notation: a sample of each head and mark with what it usually says.
  const struct {
    int To, From, Mid;
    const char* meaning;
  } marks[] = {
      {0, 0, 0, "**leads to**, causes"},
      {1, 0, 0, "**may lead to**, suggests"},
      {0, 1, 0, "**depend on each other**"},
      {10, 0, 0, "**related**, no direction"},
      {4, 0, 0, "**belongs to**, is part of"},
      {8, 0, 0, "**same way**: more here, more there"},
      {9, 0, 0, "**opposite way**: more here, less there"},
      {0, 0, 11, "**after a delay**"},
      {0, 0, 10, "**under strain**, in tension"},
      {0, 10, 0, "**from outside** the model"},
  };
  // The bound 10 is the number of rows in marks, and adding a row needs both changed. Rows 0 to 4
  // fill the left column at 4.45 and rows 5 to 9 the right at 7.55, each 0.75 apart. For example,
  // row 7 lands at x 7.55 and y c + 0.25 + 2 × 0.75 = c + 1.75.
  for (int i = 0; i < 10; ++i) {
    const double left = i < 5 ? 4.45 : 7.55;
    const double y = c + 0.25 + (i % 5) * 0.75;
    TArrowStyle style = Plain();
    style.ToHead = marks[i].To;
    style.FromHead = marks[i].From;
    style.MidMarker = marks[i].Mid;
    // Ink overrides the Line colour that Plain sets, so the key's samples match the dark text of
    // their labels.
    style.Color = Ink;
    // Samples whose from-code is 10 start 0.35 further right, so a left-column one runs from 4.80
    // to 5.60 instead of from 4.45. Every sample ends at left + 1.15.
    b.ArrowBetween({left + (marks[i].From == 10 ? 0.35 : 0.0), y}, {left + 1.15, y}, style);
    // The label starts 0.2 past the sample's end and 0.14 above its line, so the text sits beside
    // the arrow it explains.
    b.Label(left + 1.35, y - 0.14, 1.7, QString::fromUtf8(marks[i].meaning),
            {11.0, Ink, TAlign::Left});
  }
  b.Label(4.45, c + 3.8, 6.0,
          QStringLiteral("The tools draw the common kinds. For another, copy an arrow from this "
                         "page (Ctrl+C, Ctrl+V) and drag its ends onto your objects. Meanings "
                         "are a convention: keep a key like this one on your model."),
          Aside);
}

// Shows colour used as meaning: a clustered key of four coloured Cogis, and a small model whose
// Cogis follow that key around a shadowed central question.
void DescribeColours(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Colours as meaning"),
                   QStringLiteral("Give a few colours a meaning, then keep to it."), kMenu,
                   QStringLiteral("Gateways"), QStringLiteral("Gateways.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 3.95,
          QStringLiteral("**Colour what is selected**\n"
                         "- Select objects, then click a colour on the palette strip at the "
                         "bottom of the window.\n"
                         "- The letters beside the strip choose what a click colours: **F** "
                         "the fill, **B** the second colour of patterns and gradients, **T** "
                         "the text, **L** the line.\n"
                         "- With nothing selected, a colour starts painting: click objects to "
                         "colour them, right click to stop.\n"
                         "\n"
                         "**Make colour say something**\n"
                         "- The first colours of the strip come with suggested meanings: point "
                         "at one to read it in the status bar.\n"
                         "- **Change Fill** gives patterns, gradients and clear fills; "
                         "**Shadow** and **3D** lift out the few objects that matter most."),
          Body);

  // A key, and a small model coloured by it.
  std::vector<CGPObject*> key;
  // Each entry pairs a key word with its tint. The same four tints, Mint, Sun, Coral and Sky,
  // colour the model on the right, so the key reads true only while the two agree.
  const struct {
    const char* text;
    TTint tint;
  } entries[] = {{"Fact", Mint}, {"Idea", Sun}, {"Risk", Coral}, {"Question", Sky}};
  // The key Cogis stack from c + 0.95 in steps of 0.62, which gives c + 0.95, c + 1.57, c + 2.19
  // and c + 2.81. Each uses shape variant 13.
  double y = c + 0.95;
  for (const auto& entry : entries) {
    key.push_back(
        &b.Cogi(5.82, y, kCogiSmall, QString::fromUtf8(entry.text), entry.tint, 11.0, 13));
    y += 0.62;
  }
  b.ClusterAround(key, QStringLiteral("Key"), SkyGround, 0.25);

  TCogi& question = b.Cogi(8.8, c + 2.05, kCogiMedium,
                           QStringLiteral("**Open the shop on Sundays?**"), Sky, 12.0);
  // Only the central question gets a shadow, to show how Shadow lifts out the one object that
  // matters most.
  question.Shadow = 1;
  TCogi& fact = b.Cogi(7.75, c + 0.75, kCogiSmall,
                       QStringLiteral("Sundays bring 6 in 10 of Saturday's visitors"), Mint, 9.5);
  TCogi& idea = b.Cogi(9.85, c + 0.75, kCogiSmall, QStringLiteral("Open 10 to 4 only"), Sun, 10.0);
  TCogi& risk =
      b.Cogi(7.75, c + 3.35, kCogiSmall, QStringLiteral("Staff tired by Monday"), Coral, 10.0);
  TCogi& idea2 =
      b.Cogi(9.85, c + 3.35, kCogiSmall, QStringLiteral("Ask who wants the hours"), Sun, 10.0);
  TArrowStyle line = Plain();
  // To-head code 10 is the key's "related, no direction" mark, so the four links say "related to
  // the question" rather than "cause it". Width 1.0 keeps them light.
  line.ToHead = 10;
  line.Width = 1.0f;
  for (TCogi* around : {&fact, &idea, &risk, &idea2})
    b.Arrow(*around, question, line);
}

// Draws the tour as a web of gateways: a central "You are here" Cogi links to its own model, and a
// ring of six linked Cogis leads to other tour pages, examples and back.
void DescribeGateways(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Gateways: a web of models"),
                   QStringLiteral("Any object can lead to another model, a file or a web page."),
                   kMenu, QStringLiteral("Shapes"), QStringLiteral("Labels and Shapes.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 4.45,
          QStringLiteral("**Make a gateway**\n"
                         "- Select an object, then on the **Cogi** menu choose **Link "
                         "Gateway\u2026** for a model or a file, **Link to WEB\u2026** for a web "
                         "address, or **Link to New Model** for a fresh model behind it.\n"
                         "- A small icon marks a gateway: a beehive for a model.\n"
                         "- Double-click a gateway to go through it.\n"
                         "\n"
                         "**Find your way back**\n"
                         "- **To Last Model** returns to the model you came from; Alt+Left and "
                         "Alt+Right step back and forward, as in a web browser.\n"
                         "- **Control Model** opens your home model, chosen on the Other page "
                         "of **Edit \u203a Options**.\n"
                         "- **Set Main View** keeps the view you see: the model opens on it, "
                         "and **To Main View** returns to it."),
          Body);

  // This tour, as a web: every hexagon is a gateway.
  const double cx = 7.8, cy = c + 1.85;
  // One small Cogi's width plus 0.05, taken for variant 7, is the unit spacing of the ring, so the
  // neighbouring hexagons nearly touch.
  const double step = TCogi::StandardSize(7, kCogiSmall).Width + 0.05;
  TCogi& here = b.Cogi(cx, cy, kCogiSmall, QStringLiteral("**You are here**"), Sun, 10.5);
  // Links the centre Cogi to this page's own model file, which the note beside it explains.
  b.Link(here, QStringLiteral("Gateways.mdl"));
  b.Notes(here, QStringLiteral("A gateway to its own model shows the model's main view."));
  // dx and dy are offsets in units of step. Each link is passed to Link exactly as written: paths
  // relative to this model's folder, and one special value that is not a path.
  const struct {
    double dx, dy;
    const char* text;
    const char* link;
    TTint tint;
  } web[] = {
      {-0.5, -1, "Menu", "../Introductory Screens/Entry Menu.mdl", Way},
      {0.5, -1, "Cogis", "Cogis.mdl", Mint},
      {1, 0, "Arrows", "Arrows.mdl", Coral},
      {0.5, 1, "Example: a decision", "../Examples/Decision.mdl", Lilac},
      {-0.5, 1, "Welcome", "../Introductory Screens/Welcome.mdl", Sky},
      {-1, 0, "**Go back** to the last model", "CGPTOLASTMODEL", Sand},
  };
  // The vertical offset is squeezed to 0.75 of step. For example, the "Cogis" node at dx 0.5, dy
  // -1 sits at cx + 0.5 step and cy - 0.75 step, and the six nodes form a ring around the centre.
  for (const auto& node : web) {
    TCogi& cogi = b.Cogi(cx + node.dx * step, cy + node.dy * step * 0.75, kCogiSmall,
                         QString::fromUtf8(node.text), node.tint, 10.5);
    b.Link(cogi, QString::fromUtf8(node.link));
  }
  b.Label(5.05, c + 3.7, 5.4,
          QStringLiteral("Each hexagon here is a gateway. Links to models in the same folder "
                         "are kept relative to it, so a folder of linked models can be moved or "
                         "shared and still works."),
          Aside);
}

// Shows objects that are not ideas: a freeform wave, a row of Cogis in other shapes, four callout
// styles around one Cogi, block arrows and a pair of dilemma shapes.
void DescribeShapes(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Labels, callouts and shapes"),
                   QStringLiteral("For what is not an idea: titles, comments and signs."), kMenu,
                   QStringLiteral("Publishing"), QStringLiteral("Publishing.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 3.85,
          QStringLiteral("- **Create Label** (the Abc button): drag a box and type. A label is "
                         "bare text, like this one.\n"
                         "- **Freeform**: click corner after corner, or drag to scribble. End "
                         "where you began for a closed shape; a right click leaves it open.\n"
                         "- Callouts, block arrows, dilemma shapes and Cogis of other shapes "
                         "have no button: copy one from this page (Ctrl+C, Ctrl+V) and change "
                         "its text.\n"
                         "- Or select one, press **Standardise** and click your own objects to "
                         "give them its look. Tick __Shape__ on the Standardise page of **Edit "
                         "\u203a Options** to copy the shape too.\n"
                         "- **Insert Clipart** adds a picture from the gallery."),
          Body);
  std::vector<TModelPoint> wave;
  // Twenty-five points from x 0.7 to 0.7 + 24 × 0.12 = 3.58. y swings 0.22 either side of c + 4.05
  // along a sine with 0.55 radians per point.
  for (int i = 0; i <= 24; ++i)
    wave.push_back({0.7 + i * 0.12, c + 4.05 + 0.22 * std::sin(i * 0.55)});
  b.FreeLine(wave, 0, Line, 1.5f);
  b.Label(1.5, c + 4.3, 2.0, QStringLiteral("a freeform line"), Aside);

  // Cogis of other shapes.
  const struct {
    int variant;
    const char* name;
    TTint tint;
  } shapes[] = {
      {0, "Ellipse", Sky}, {9, "Rounded box", Mint}, {14, "Star", Sun}, {16, "Octagon", Lilac}};
  // As on the Cogis page, x is the running left edge. Here the same variant feeds both
  // StandardSize and Cogi, so the widths are exact and the gaps are 0.2.
  double x = 4.55;
  for (const auto& shape : shapes) {
    const TCogiDimensions size = TCogi::StandardSize(shape.variant, kCogiSmall);
    b.Cogi(x + size.Width / 2, c + 0.65, kCogiSmall, QString::fromUtf8(shape.name), shape.tint,
           10.0, shape.variant);
    x += size.Width + 0.2;
  }

  // Four callouts around one Cogi, made first so that the Cogi covers their tips.
  const TModelPoint party{7.55, c + 2.45};
  // The callout boxes sit at x 5.4 or 9.7, left or right of the party Cogi. Each row pairs a
  // position with a balloon style, so all four styles appear once.
  const struct {
    double x, y;
    int style;
    const char* text;
  } callouts[] = {
      {5.4, c + 1.95, TBalloon::Rectangle, "Who pays?"},
      {5.4, c + 3.0, TBalloon::RoundedBox, "Book the hall by May"},
      {9.7, c + 1.95, TBalloon::Ellipse, "Invite the press"},
      {9.7, c + 3.0, TBalloon::Cloud, "What if it rains?"},
  };
  for (const auto& callout : callouts) {
    // Callouts left of the Cogi aim their tip 0.35 left of its centre, and those on the right aim
    // 0.35 right. Each tip therefore ends under the near half of the Cogi drawn next.
    const double side = callout.x < party.X ? -0.35 : 0.35;
    b.Callout(callout.x, callout.y, 1.65, 0.7, party.X + side, party.Y, callout.style,
              QString::fromUtf8(callout.text), Sand, 10.5);
  }
  // Made after the loop on purpose: objects made later cover earlier ones, so this Cogi hides the
  // callout tips. Moving this line above the loop would leave the tips showing over it.
  b.Cogi(party.X, party.Y, kCogiSmall, QStringLiteral("**Launch party**"), Sun, 10.5);

  // Block arrows and the two horns of a dilemma.
  const double row = c + 4.0;
  // The fifth argument chooses the arrow's form: 0 for this one, 2 for the "Both ways" arrow
  // beside it.
  b.BlockArrow(5.2, row, 1.3, 0.75, 0, QStringLiteral("Next"), Sky, 10.5);
  b.BlockArrow(6.85, row, 1.6, 0.75, 2, QStringLiteral("Both ways"), Mint, 10.5);
  // The two Dilemma calls differ only in x, text and the fifth argument, 0 and 1. Placed 1.2
  // apart, they show the two horns side by side.
  b.Dilemma(8.65, row, 1.3, 0.8, 0, QStringLiteral("Stay"), Coral, 10.5);
  b.Dilemma(9.85, row, 1.3, 0.8, 1, QStringLiteral("Go"), Coral, 10.5);
}

// The last tour page shows the ways out of a model: a central Cogi with arrows to four rounded
// Cogis, one each for picture, web page, report and paper. Its next link leaves the tour for the
// decision example.
void DescribePublishing(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Publishing"),
                   QStringLiteral("Share what you made: a picture, a web page, a report or paper."),
                   kMenu, QStringLiteral("A decision"), QStringLiteral("../Examples/Decision.mdl"));
  const double c = page.ContentTop;
  b.Label(0.45, c, 4.3,
          QStringLiteral("**From the File menu**\n"
                         "- **Export Model Image\u2026** writes a picture of the whole model: "
                         "PNG, JPEG, BMP, SVG or PDF.\n"
                         "- **Save as HTML\u2026** makes a web page: the model's picture above the "
                         "text and notes of every object.\n"
                         "- **Text Report** lists every text and note, to edit and save.\n"
                         "- **Print\u2026** (Ctrl+P) prints the current view, the whole model, "
                         "chosen pages or only the selection.\n"
                         "- **Send by EMail\u2026** attaches the model to a new mail.\n"
                         "\n"
                         "**In what order?**\n"
                         "- Pages and reports list objects from top left to bottom right, or "
                         "by number: **Renumber\u2026** on the Cogi menu sets the numbers."),
          Body);

  // Arrows start here and end on each output, so the page reads as one model feeding four results.
  TCogi& model = b.Cogi(7.65, c + 1.75, kCogiMedium, QStringLiteral("**Your model**"), Sun, 13.0);
  // The four outputs sit at the corners of a box around the model Cogi, at x 5.65 or 9.65 and y c
  // + 0.5 or c + 3.0.
  const struct {
    double x, y;
    const char* text;
    TTint tint;
  } outputs[] = {
      {5.65, c + 0.5, "**Picture**\nPNG, SVG, PDF", Sky},
      {9.65, c + 0.5, "**Web page**\npicture and text", Mint},
      {5.65, c + 3.0, "**Report**\nevery text and note", Lilac},
      {9.65, c + 3.0, "**Paper**\nany view, any pages", Coral},
  };
  for (const auto& output : outputs) {
    // Shape variant 9, the rounded box, sets the outputs apart from the default-shaped model Cogi.
    TCogi& cogi = b.Cogi(output.x, output.y, kCogiSmall, QString::fromUtf8(output.text),
                         output.tint, 10.5, 9);
    b.Arrow(model, cogi, Plain());
  }
  // Sits at c + 3.75, below the lower two outputs, and names command-line forms of export and
  // publish.
  b.Label(4.95, c + 3.75, 5.5,
          QStringLiteral("From a terminal, **mindorra export plan.mdl plan.png** writes a picture "
                         "and **mindorra publish Menu.mdl site** turns a whole web of models into "
                         "linked web pages."),
          Aside);
}

}  // namespace modelgen
