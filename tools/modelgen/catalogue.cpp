/*
 * Holds the two fixed lists of shipped models: the ones the Navigate menu lists, and the
 * templates. Each entry pairs a file path relative to the data folder, a menu caption, a one-line
 * purpose and the function that describes the model's contents. Both lists are function-local
 * statics, built on the first call and then returned by reference, so a caller may keep that
 * reference for the life of the program. Build turns any entry into a document by running its
 * description against a newly constructed TModelBuilder and returning what Finish hands back.
 */
#include "modelgen/catalogue.h"

#include "document/modeldocument.h"
#include "modelgen/modelbuilder.h"

namespace modelgen {

// Entries appear in this list in the order written here. The gateways inside the models use paths
// relative to the model's own folder that resolve to these entries. For example, the Entry Menu in
// "models/Introductory Screens" links "../Tutorials/Cogis.mdl", which lands on
// "models/Tutorials/Cogis.mdl" above.
const std::vector<TShippedModel>& NavigateModels()
{
  // A local static is initialised once, on the first call, even when several threads make that
  // call. Each Describe member here holds a plain function, so copying an entry copies no builder
  // state.
  static const std::vector<TShippedModel> models{
      {QStringLiteral("models/Introductory Screens/Welcome.mdl"), QStringLiteral("Welcome"),
       QStringLiteral("what Mindorra is for, and the way into the tour"), DescribeWelcome},
      {QStringLiteral("models/Introductory Screens/Entry Menu.mdl"), QStringLiteral("Menu"),
       QStringLiteral("the map of every tutorial and example, each a gateway"), DescribeEntryMenu},
      {QStringLiteral("models/Tutorials/Cogis.mdl"), QStringLiteral("Cogis: Ideas in Hexagons"),
       QStringLiteral("what a Cogi is; making, selecting, moving, sizing, deleting, undoing"),
       DescribeCogis},
      {QStringLiteral("models/Tutorials/Text and Notes.mdl"), QStringLiteral("Text and Notes"),
       QStringLiteral("typing and formatting text, and notes behind an object"),
       DescribeTextAndNotes},
      {QStringLiteral("models/Tutorials/Clusters.mdl"), QStringLiteral("Clusters"),
       QStringLiteral("grouping ideas on a cluster that moves its members, and its title"),
       DescribeClusters},
      {QStringLiteral("models/Tutorials/Arrows.mdl"), QStringLiteral("Arrows and Their Notation"),
       QStringLiteral("drawing, attaching and bending arrows; heads and marks and their meanings"),
       DescribeArrows},
      {QStringLiteral("models/Tutorials/Colours.mdl"), QStringLiteral("Colours as Meaning"),
       QStringLiteral("the palette strip, fills and effects, and a colour key"), DescribeColours},
      {QStringLiteral("models/Tutorials/Gateways.mdl"),
       QStringLiteral("Gateways and the Web of Models"),
       QStringLiteral("linking models, following links, To Last Model, control model, main view"),
       DescribeGateways},
      {QStringLiteral("models/Tutorials/Labels and Shapes.mdl"),
       QStringLiteral("Labels, Callouts and Shapes"),
       QStringLiteral("labels, freeform lines, callouts, block arrows, dilemmas, Cogi shapes"),
       DescribeShapes},
      {QStringLiteral("models/Tutorials/Publishing.mdl"), QStringLiteral("Publishing"),
       QStringLiteral("pictures, web pages, reports, printing and e-mail"), DescribePublishing},
      {QStringLiteral("models/Examples/Decision.mdl"), QStringLiteral("Example: Making a Decision"),
       QStringLiteral("options side by side with pros and cons, weighed by what matters most"),
       DescribeDecision},
      {QStringLiteral("models/Examples/Problem Analysis.mdl"),
       QStringLiteral("Example: Analysing a Problem"),
       QStringLiteral("causes and effects of a problem, a vicious circle and an action"),
       DescribeProblem},
  };
  // The reference stays valid after the function returns because it refers to the static vector,
  // not to a temporary.
  return models;
}

// Each caption here equals its file's name without the folder or extension. For example,
// "templates/Meetings/Retrospective.mdl" gives "Retrospective". A sub-folder such as Meetings does
// not appear in the caption.
const std::vector<TShippedModel>& Templates()
{
  // The Templates menu shows a file's name without its extension.
  static const std::vector<TShippedModel> templates{
      {QStringLiteral("templates/Blank A4 Landscape.mdl"), QStringLiteral("Blank A4 Landscape"),
       QStringLiteral("an empty A4 landscape page with a title"), DescribeBlankA4},
      {QStringLiteral("templates/Mind Map.mdl"), QStringLiteral("Mind Map"),
       QStringLiteral("a central topic with four clusters of branches"), DescribeMindMap},
      {QStringLiteral("templates/SWOT Analysis.mdl"), QStringLiteral("SWOT Analysis"),
       QStringLiteral("strengths, weaknesses, opportunities and threats, with prompts"),
       DescribeSwot},
      {QStringLiteral("templates/Problem Tree.mdl"), QStringLiteral("Problem Tree"),
       QStringLiteral("a problem with its effects above and causes below"), DescribeProblemTree},
      {QStringLiteral("templates/Decision Between Options.mdl"),
       QStringLiteral("Decision Between Options"),
       QStringLiteral("three options with points for and against, and the decision"),
       DescribeDecisionTemplate},
      {QStringLiteral("templates/Project Plan.mdl"), QStringLiteral("Project Plan"),
       QStringLiteral("phases of tasks in order, a milestone, the goal and a risk"),
       DescribeProjectPlan},
      {QStringLiteral("templates/Meetings/Meeting Notes.mdl"), QStringLiteral("Meeting Notes"),
       QStringLiteral("agenda, decisions and actions"), DescribeMeeting},
      {QStringLiteral("templates/Meetings/Retrospective.mdl"), QStringLiteral("Retrospective"),
       QStringLiteral("went well, could be better, try next"), DescribeRetrospective},
  };
  return templates;
}

// Requires model.Describe to be set, because calling an empty std::function throws
// std::bad_function_call. Every entry in both lists sets it.
std::unique_ptr<TModelDocument> Build(const TShippedModel& model)
{
  TModelBuilder builder;
  // The description adds all of the model's objects to this builder. Finish is then called only
  // once, after the description returns, and its unique_ptr hands the caller sole ownership of the
  // document.
  model.Describe(builder);
  return builder.Finish();
}

}  // namespace modelgen
