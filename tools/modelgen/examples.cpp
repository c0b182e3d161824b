// The worked examples: models that show thinking done with the pieces the tutorials teach.
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/shapes/label.h"
#include "modelgen/catalogue.h"
#include "modelgen/look.h"

namespace modelgen {

using namespace look;

namespace {

// This path reaches the entry menu from the Examples folder, because links resolve from the
// model's own folder: "models/Examples/" plus "../Introductory Screens/" gives
// "models/Introductory Screens/".
const QString kMenu = QStringLiteral("../Introductory Screens/Entry Menu.mdl");

// Gives every connecting arrow in the examples the same Line colour. The head and mid codes pass
// through unchanged, and both default to 0, which is what Connection() with no arguments gives.
TArrowStyle Connection(int head = 0, int mid = 0)
{
  TArrowStyle style;
  style.ToHead = head;
  style.MidMarker = mid;
  style.Color = Line;
  return style;
}

}  // namespace

void DescribeDecision(TModelBuilder& b)
{
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Example: a decision"),
                   QStringLiteral("Take the new job, or stay? Put the options side by side."),
                   kMenu, QStringLiteral("A problem"), QStringLiteral("Problem Analysis.mdl"));
  // Every vertical position on this page is measured from the content top that TutorialPage
  // returns, so moving the header moves the whole layout with it. The pros row sits 1.45 below
  // that top, and the cons row 1.3 below the pros row.
  const double c = page.ContentTop;
  const double pros = c + 1.45;
  const double cons = pros + 1.3;

  // Each option: what speaks for it in green, against it in red.
  struct TPoint {
    const char* text;
    const char* notes;
  };
  // Lays out the four points in a 2×2 grid of small Cogis: the first two go on the pros row in
  // Mint, the last two on the cons row in Coral. The function then clusters them and returns that
  // cluster. Worked example for left 0.4: x1 = 0.4 + 0.925 = 1.325 and x2 = 2.675. For left 4.1:
  // x1 = 5.025 and x2 = 6.375. The parameter is a reference to an array of exactly four points, so
  // passing a list of any other length fails to compile.
  const auto option = [&](double left, const QString& title, const TTint& ground,
                          const TPoint(&points)[4]) -> TCluster& {
    const double x1 = left + 0.3 + 0.625;
    const double x2 = x1 + 1.35;
    std::vector<CGPObject*> members;
    const double xs[] = {x1, x2, x1, x2};
    const double ys[] = {pros, pros, cons, cons};
    // The index i is used twice: it picks both the grid position and the colour, because i < 2
    // means the point is on the pros row.
    for (int i = 0; i < 4; ++i) {
      TCogi& cogi = b.Cogi(xs[i], ys[i], kCogiSmall, QString::fromUtf8(points[i].text),
                           i < 2 ? Mint : Coral, 10.5);
      b.Notes(cogi, QString::fromUtf8(points[i].notes));
      members.push_back(&cogi);
    }
    return b.ClusterAround(members, title, ground);
  };
  const TPoint stay[4] = {
      {"I know the team well", "Five years together: work runs smoothly and trust is there."},
      {"Twenty minutes to work", "I walk; the afternoons are mine."},
      {"Little room to grow", "The next role up opens when my manager leaves, if ever."},
      {"Pay frozen for a year", "Announced last month for everyone."},
  };
  const TPoint offer[4] = {
      {"I would lead a team", "Four people, two of them new: a real chance to learn to lead."},
      {"15% more pay", "Before the longer commute's costs."},
      {"An hour more travel each day", "Train and bus; some of it usable for reading."},
      {"A field new to me", "Logistics: the first months would be hard."},
  };
  option(0.4, QStringLiteral("Stay"), SkyGround, stay);
  // At x 3.72, the "or" label falls in the gap between the Stay grid, which ends near 2.675, and
  // the offer grid, which starts at 5.025.
  b.Label(3.72, pros + 0.5, 0.3, QStringLiteral("or"), {14.0, Muted, TAlign::Centre});
  // The offer's cluster is kept because it is an arrow source below. The Stay cluster is not
  // needed after it is built.
  TCluster& offerCluster = option(4.1, QStringLiteral("Take the offer"), LilacGround, offer);

  // What matters most decides between them.
  std::vector<CGPObject*> criteria;
  const char* const ranked[] = {"1  Room to grow", "2  Time at home", "3  Money"};
  double y = c + 0.8;
  // Stacks the criteria 0.58 apart in the order they are ranked: at c + 0.8, c + 1.38 and c +
  // 1.96.
  for (const char* text : ranked) {
    criteria.push_back(&b.Cogi(8.95, y, kCogiSmall, QString::fromUtf8(text), Sun, 11.0, 13));
    y += 0.58;
  }
  TCluster& matters =
      b.ClusterAround(criteria, QStringLiteral("What matters most"), SunGround, 0.25);
  // The next-step Cogi goes in the same column, x 8.95, as the criteria, placed below their
  // cluster.
  TCogi& next = b.Cogi(8.95, c + 3.75, kCogiSmall,
                       QStringLiteral("**Next step**\nask for two days a week at home, then "
                                      "decide"),
                       Sun, 10.5, 9);
  next.Shadow = 1;
  b.Notes(next, QStringLiteral("Growth weighs most and favours the offer; the travel is the "
                               "real cost. Working from home twice a week would take most of "
                               "it away, so that is the question to ask before deciding."));
  // Both the criteria and the offer lead into the next step, so it is the one object on the page
  // that two arrows reach.
  b.Arrow(matters, next, Connection());
  b.Arrow(offerCluster, next, Connection());
  b.Label(0.45, c + 4.05, 6.6,
          QStringLiteral("Green speaks for an option, red against it. Every Cogi has notes: "
                         "double-click one and press **Notes** to read the reasons."),
          Aside);
}

void DescribeProblem(TModelBuilder& b)
{
  // Empty values for the next caption and next link tell TutorialPage there is no following page.
  // The Menu hexagon therefore moves to the right end, and no block arrow is drawn.
  const TPageFrame page =
      TutorialPage(b, QStringLiteral("Example: a problem"),
                   QStringLiteral("Why do our deliveries arrive late? Causes left, effects right."),
                   kMenu, QString(), QString());
  const double c = page.ContentTop;
  // Three rows 1.15 apart, shared by the causes, the effects and the problem in the middle row, so
  // each arrow runs level or at one row's slope.
  const double rows[] = {c + 1.25, c + 2.4, c + 3.55};
  // The function returns a pointer, so each new Cogi can go straight into the member lists that
  // ClusterAround and the arrow loops use.
  const auto variable = [&](double x, double y, const char* text, const TTint& tint) {
    return &b.Cogi(x, y, kCogiSmall, QString::fromUtf8(text), tint, 10.5, 9);
  };

  std::vector<CGPObject*> causes{
      variable(1.45, rows[0], "Orders placed after 3 pm", Lilac),
      variable(1.45, rows[1], "Minutes to pack an order by hand", Lilac),
      variable(1.45, rows[2], "Stops per van each day", Lilac),
  };
  b.ClusterAround(causes, QStringLiteral("Causes"), LilacGround);
  std::vector<CGPObject*> effects{
      variable(9.4, rows[0], "Refunds paid", Sand),
      variable(9.4, rows[1], "Repeat orders", Sand),
      variable(9.4, rows[2], "Calls from unhappy customers", Sand),
  };
  b.ClusterAround(effects, QStringLiteral("Effects"), SunGround);

  TCogi& problem =
      b.Cogi(4.75, rows[1], kCogiMedium, QStringLiteral("**Deliveries arrive late**"), Coral, 13.0);
  problem.Shadow = 1;
  b.Notes(problem, QStringLiteral("Measured: one delivery in five arrives after the promised "
                                  "day."));
  // Every cause points to the problem with head code 8.
  for (CGPObject* cause : causes)
    b.Arrow(*cause, problem, Connection(8));
  b.Arrow(problem, *effects[0], Connection(8));
  // "Repeat orders" gets head code 9, while the other two effects get 8, so this one arrow is
  // drawn differently.
  b.Arrow(problem, *effects[1], Connection(9));
  b.Arrow(problem, *effects[2], Connection(8));

  // The loop that keeps it going, and the action that breaks it.
  TCogi& phone =
      b.Cogi(6.9, c + 4.0, kCogiSmall, QStringLiteral("Staff time on the phone"), Sand, 10.5, 9);
  b.Notes(phone, QStringLiteral("Every call is time not spent packing: lateness feeds itself. "
                                "The loop is marked R, for reinforcing."));
  b.Arrow(*effects[2], phone, Connection(8));
  // Only this arrow sets a mid marker (11), so it is the only arrow with a mark partway along.
  b.Arrow(phone, problem, Connection(8, 11));
  b.Label(7.72, c + 3.52, 0.4, QStringLiteral("**R**"), {14.0, Muted, TAlign::Centre});
  // The action sits above the problem at c + 0.45 and points to the first cause only, the one it
  // acts on.
  TCogi& cutoff = b.Cogi(4.75, c + 0.45, kCogiSmall, QStringLiteral("**Action**\ncut-off at 2 pm"),
                         Mint, 10.5, 9);
  cutoff.Shadow = 1;
  b.Notes(cutoff, QStringLiteral("Orders after 2 pm go out the next morning, and the shop says "
                                 "so at checkout. Fewer late orders, fewer late deliveries."));
  b.Arrow(cutoff, *causes[0], Connection(9));
  // This label is placed from the page's bottom edge rather than from the content top, so it stays
  // at the foot of the page if the band changes.
  b.Label(0.45, page.Bottom - 0.32, 9.8,
          QStringLiteral("S: more here, more there. O: more here, less there. The slashes mark a "
                         "delay."),
          Aside);
}

}  // namespace modelgen
