// The templates: ready-made layouts whose placeholder texts say what to write, for the user
// to replace. Plain white pages with the grid on, as the user's own models have them.
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/shapes/balloon.h"
#include "model/shapes/label.h"
#include "modelgen/catalogue.h"
#include "modelgen/look.h"

namespace modelgen {

using namespace look;

namespace {

// The 20-point bold, left-aligned title style in the look's Heading colour, used by TemplatePage
// for each template's title.
constexpr TTextStyle kTitle{20.0, Heading, TAlign::Left, true};

// A white page with the grid, opening on the band a new window shows; returns its top.
double TemplatePage(TModelBuilder& b, const QString& title, const QString& hint)
{
  // Canvas runs first because a wrapped Label is filled in whatever model colour is current when
  // it is made.
  b.Canvas(colors::White, true);
  const TModelBuilder::TBand band = b.WindowBand();
  b.Label(0.45, band.Top + 0.25, 8.0, title, kTitle);
  // The hint sits 0.72 below the band's top; it is left out when empty, and DescribeBlankA4 puts
  // its own line in that place instead.
  if (!hint.isEmpty()) b.Label(0.47, band.Top + 0.72, 9.5, hint, Aside);
  return band.Top;
}

// Gives the look's line colour and the given head code, with the other TArrowStyle defaults,
// including both anchors at -1.
TArrowStyle Link(int head = 0)
{
  TArrowStyle style;
  style.ToHead = head;
  style.Color = Line;
  return style;
}

// A titled cluster holding placeholder Cogis at the given centres.
TCluster& Group(TModelBuilder& b, const QString& title, const TTint& ground, const TTint& tint,
                const std::vector<std::pair<TModelPoint, QString>>& cogis, int variant = 7,
                double margin = 0.3)
{
  // The Cogis are made before their cluster, and ClusterAround then moves the cluster beneath the
  // first of them in the list.
  std::vector<CGPObject*> members;
  for (const auto& [at, text] : cogis)
    members.push_back(&b.Cogi(at.X, at.Y, kCogiSmall, text, tint, 10.0, variant));
  // ground colours the cluster and tint colours the Cogis; variant shapes only the Cogis, and the
  // cluster keeps ClusterAround's default variant.
  return b.ClusterAround(members, title, ground, margin);
}

}  // namespace

void DescribeBlankA4(TModelBuilder& b)
{
  // No hint is given, so this line takes the hint's place at 0.75 below the band's top.
  const double top = TemplatePage(b, QStringLiteral("Title of this model"), QString());
  b.Label(0.47, top + 0.75, 6.0, QStringLiteral("Author, date, and what this model is for"), Aside);
}

void DescribeMindMap(TModelBuilder& b)
{
  const double top =
      TemplatePage(b, QStringLiteral("Mind map: the topic"),
                   QStringLiteral("One branch per cluster. Add Cogis inside a cluster and they "
                                  "join it; drag the cluster and its ideas go along."));
  const double cy = top + 3.55;
  // The centre is made before the branches, so it lies below them in the list.
  TCogi& centre = b.Cogi(5.35, cy, kCogiLarge, QStringLiteral("**Central topic**"), Sun, 14.0);
  const struct {
    double x, y;
    const char* title;
    TTint ground, tint;
  } branches[] = {
      {1.85, top + 2.3, "Branch one", SkyGround, Sky},
      {8.85, top + 2.3, "Branch two", MintGround, Mint},
      {1.85, top + 4.85, "Branch three", LilacGround, Lilac},
      {8.85, top + 4.85, "Branch four", CoralGround, Coral},
  };
  for (const auto& branch : branches) {
    // Two Cogis sit 0.66 either side of the branch's x, so each cluster is centred on it; 1.85 and
    // 8.85 lie 3.5 either side of the centre's 5.35.
    TCluster& cluster = Group(b, QString::fromUtf8(branch.title), branch.ground, branch.tint,
                              {{{branch.x - 0.66, branch.y}, QStringLiteral("An idea")},
                               {{branch.x + 0.66, branch.y}, QStringLiteral("Another idea")}},
                              7, 0.25);
    // The arrow goes to the cluster itself rather than to its Cogis.
    b.Arrow(centre, cluster, Link(10));
  }
}

void DescribeSwot(TModelBuilder& b)
{
  const double top = TemplatePage(
      b, QStringLiteral("SWOT analysis: the subject"),
      QStringLiteral("Inside on the left, outside on the right. Replace each question with "
                     "answers, one Cogi each."));
  const struct {
    double x, y;
    const char* title;
    const char* first;
    const char* second;
    TTint ground, tint;
  } quarters[] = {
      {2.85, top + 2.35, "Strengths", "What do we do well?", "What do others see as our strength?",
       MintGround, Mint},
      {7.85, top + 2.35, "Opportunities", "Which changes could help us?",
       "Which needs are still unmet?", SkyGround, Sky},
      {2.85, top + 4.6, "Weaknesses", "Where do we fall short?", "What do others do better?",
       CoralGround, Coral},
      {7.85, top + 4.6, "Threats", "What could harm us?", "What are others about to do?",
       LilacGround, Lilac},
  };
  for (const auto& q : quarters) {
    // The Cogis sit at -1.15, +0.15 and +1.45 from the quarter's x, the last an ellipsis for
    // further answers; the quarters' x values, 2.85 and 7.85, lie 5 inches apart.
    Group(b, QString::fromUtf8(q.title), q.ground, q.tint,
          {{{q.x - 1.15, q.y}, QString::fromUtf8(q.first)},
           {{q.x + 0.15, q.y}, QString::fromUtf8(q.second)},
           {{q.x + 1.45, q.y}, QStringLiteral("\u2026")}},
          7, 0.3);
  }
}

void DescribeProblemTree(TModelBuilder& b)
{
  const double top = TemplatePage(
      b, QStringLiteral("Problem tree: the problem"),
      QStringLiteral("Effects above, causes below. Ask \"why?\" of each cause until you reach "
                     "one you can act on."));
  const double effects = top + 2.0;
  const double trunk = top + 3.2;
  const double causes = top + 4.85;
  std::vector<CGPObject*> up;
  std::vector<CGPObject*> down;
  for (int i = 0; i < 3; ++i) {
    // Effects and causes share x values of 2.2, 4.5 and 6.8, so the middle pair lines up with the
    // problem's x of 4.5.
    const double x = 2.2 + i * 2.3;
    up.push_back(&b.Cogi(x, effects, kCogiSmall, QStringLiteral("An effect"), Sand, 10.0, 13));
    down.push_back(&b.Cogi(x, causes, kCogiSmall, QStringLiteral("A cause"), Lilac, 10.0, 13));
  }
  // Both clusters are fitted only after all six Cogis exist, and each goes beneath its own first
  // member.
  b.ClusterAround(up, QStringLiteral("Effects"), SunGround, 0.2);
  b.ClusterAround(down, QStringLiteral("Causes"), LilacGround, 0.2);
  // The problem is created after the clusters, so it lies above them in the list, and Shadow marks
  // it out.
  TCogi& problem = b.Cogi(4.5, trunk, kCogiMedium,
                          QStringLiteral("**The problem**, in one sentence"), Coral, 11.0, 13);
  problem.Shadow = 1;
  // Arrows run from each cause to the problem and from the problem to each effect, reading upward.
  for (CGPObject* cause : down)
    b.Arrow(*cause, problem, Link());
  for (CGPObject* effect : up)
    b.Arrow(problem, *effect, Link());
  // This Cogi is created after Causes was fitted, so it stands beside that cluster at x 9.35 and
  // points into the cause at 6.8.
  TCogi& root =
      b.Cogi(9.35, causes, kCogiSmall, QStringLiteral("A cause of a cause"), Lilac, 10.0, 13);
  b.Arrow(root, *down[2], Link());
}

void DescribeDecisionTemplate(TModelBuilder& b)
{
  const double top = TemplatePage(
      b, QStringLiteral("Decision: the question"),
      QStringLiteral("Green for, red against. Rank what matters, then write the decision or the "
                     "next step."));
  const double pros = top + 2.25;
  const double cons = pros + 1.3;
  const char* const names[] = {"Option A", "Option B", "Option C"};
  for (int i = 0; i < 3; ++i) {
    // Options start at 1.05 and lie 3.35 apart, each with two Cogis 1.35 apart in the pros row and
    // the cons row 1.3 lower, making a 2 x 2 block per cluster.
    const double x1 = 1.05 + i * 3.35;
    const double x2 = x1 + 1.35;
    std::vector<CGPObject*> points{
        &b.Cogi(x1, pros, kCogiSmall, QStringLiteral("For"), Mint, 10.0),
        &b.Cogi(x2, pros, kCogiSmall, QStringLiteral("For"), Mint, 10.0),
        &b.Cogi(x1, cons, kCogiSmall, QStringLiteral("Against"), Coral, 10.0),
        &b.Cogi(x2, cons, kCogiSmall, QStringLiteral("Against"), Coral, 10.0),
    };
    b.ClusterAround(points, QString::fromUtf8(names[i]), SkyGround, 0.25);
  }
  // Variant 9, not the Cogi default, with a shadow to mark the decision.
  TCogi& decision = b.Cogi(9.6, top + 5.35, kCogiSmall,
                           QStringLiteral("**Decision**\nor the next step"), Sun, 10.5, 9);
  decision.Shadow = 1;
  // A left-aligned line in Ink below the options, for ranking what matters.
  b.Label(0.47, top + 5.2, 7.5,
          QStringLiteral("What matters most?  1. \u2026   2. \u2026   3. \u2026"),
          {12.0, Ink, TAlign::Left});
}

void DescribeProjectPlan(TModelBuilder& b)
{
  const double top =
      TemplatePage(b, QStringLiteral("Project plan: the project"),
                   QStringLiteral("Phases from left to right; an arrow means \"must be done "
                                  "before\". Diamonds are milestones."));
  const double r1 = top + 2.4;
  const double r2 = r1 + 1.35;
  const char* const phases[] = {"Phase 1: prepare", "Phase 2: build", "Phase 3: launch"};
  const TTint grounds[] = {SkyGround, MintGround, SunGround};
  const TTint tints[] = {Sky, Mint, Sun};
  std::vector<TCluster*> clusters;
  for (int i = 0; i < 3; ++i) {
    // Phases sit at x 1.2, 4.55 and 7.9, with the third Cogi at x + 0.675, centred under the two
    // tasks.
    const double x = 1.2 + i * 3.35;
    clusters.push_back(&Group(b, QString::fromUtf8(phases[i]), grounds[i], tints[i],
                              {{{x, r1}, QStringLiteral("A task")},
                               {{x + 1.35, r1}, QStringLiteral("A task")},
                               {{x + 0.675, r2}, QStringLiteral("Who, by when?")}},
                              7, 0.25));
  }
  // Arrows chain the clusters in order: phase 1 to 2, then 2 to 3.
  for (int i = 0; i + 1 < 3; ++i)
    b.Arrow(*clusters[i], *clusters[i + 1], Link());
  TCogi& goal = b.Cogi(9.6, top + 5.45, kCogiSmall,
                       QStringLiteral("**Goal**\nhow we know we are "
                                      "done"),
                       Coral, 10.0, 9);
  goal.Shadow = 1;
  TCogi& milestone =
      b.Cogi(6.5, top + 5.45, kCogiSmall, QStringLiteral("Milestone"), Lilac, 10.0, 6);
  // The last phase leads to the milestone, and the milestone to the goal.
  b.Arrow(*clusters[2], milestone, Link());
  b.Arrow(milestone, goal, Link());
  // A box 2.8 x 0.7 centred at (2.6, top + 5.45), with its tip at (1.9, r2 + 0.62), below the
  // first phase's "Who, by when?" row.
  b.Callout(2.6, top + 5.45, 2.8, 0.7, 1.9, r2 + 0.62, TBalloon::RoundedBox,
            QStringLiteral("A risk, and what we do about it"), Sand, 10.0);
}

void DescribeMeeting(TModelBuilder& b)
{
  const double top =
      TemplatePage(b, QStringLiteral("Meeting: the subject, the date"),
                   QStringLiteral("Who came: \u2026   Send the decisions and actions to everyone "
                                  "afterwards."));
  const double y = top + 2.4;
  // The three groups use Cogi variant 9, in rows 1.15 apart: the agenda as one column, the
  // decisions as another at 4.75, and the actions as a 2 x 2 block at 7.9 and 9.5.
  Group(b, QStringLiteral("Agenda"), SkyGround, Sky,
        {{{1.6, y}, QStringLiteral("1. First point")},
         {{1.6, y + 1.15}, QStringLiteral("2. Second point")},
         {{1.6, y + 2.3}, QStringLiteral("3. Anything else")}},
        9, 0.3);
  Group(b, QStringLiteral("Decisions"), SunGround, Sun,
        {{{4.75, y}, QStringLiteral("What we agreed")},
         {{4.75, y + 1.15}, QStringLiteral("What we agreed")}},
        9, 0.3);
  Group(b, QStringLiteral("Actions"), MintGround, Mint,
        {{{7.9, y}, QStringLiteral("What, who, by when")},
         {{9.5, y}, QStringLiteral("What, who, by when")},
         {{7.9, y + 1.15}, QStringLiteral("What, who, by when")},
         {{9.5, y + 1.15}, QStringLiteral("What, who, by when")}},
        9, 0.3);
}

void DescribeRetrospective(TModelBuilder& b)
{
  const double top = TemplatePage(
      b, QStringLiteral("Retrospective: the period"),
      QStringLiteral("Everyone adds Cogis first, then the group clusters them and picks at most "
                     "three things to try."));
  const double y = top + 2.45;
  const struct {
    double x;
    const char* title;
    const char* prompt;
    TTint ground, tint;
  } columns[] = {
      {1.85, "Went well", "What should we keep doing?", MintGround, Mint},
      {5.35, "Could be better", "What got in our way?", CoralGround, Coral},
      {8.85, "Try next", "One small change to try", SkyGround, Sky},
  };
  for (const auto& column : columns) {
    // The columns lie 3.5 apart; two Cogis sit 0.66 either side of the column's x, with a third
    // centred 0.98 below them.
    Group(b, QString::fromUtf8(column.title), column.ground, column.tint,
          {{{column.x - 0.66, y}, QString::fromUtf8(column.prompt)},
           {{column.x + 0.66, y}, QStringLiteral("\u2026")},
           {{column.x, y + 0.98}, QStringLiteral("\u2026")}},
          7, 0.3);
  }
}

}  // namespace modelgen
