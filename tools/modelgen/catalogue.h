// Every model and template the program ships, in the order the Navigate menu lists the
// models, with what builds each one. modelgen writes them; the tests read them back.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TModelDocument;

namespace modelgen {

class TModelBuilder;

struct TShippedModel {
  QString Path;     // relative to the data folder, with "/" between folders
  QString Caption;  // what a menu shows
  QString Teaches;  // one line on what it is for
  std::function<void(TModelBuilder&)> Describe;
};

// The two introductory models, then the ten tutorials and examples.
const std::vector<TShippedModel>& NavigateModels();
const std::vector<TShippedModel>& Templates();

// The model as its description builds it, ready to be written.
std::unique_ptr<TModelDocument> Build(const TShippedModel& model);

// Descriptions, one file each.
void DescribeWelcome(TModelBuilder& b);
void DescribeEntryMenu(TModelBuilder& b);
void DescribeCogis(TModelBuilder& b);
void DescribeTextAndNotes(TModelBuilder& b);
void DescribeClusters(TModelBuilder& b);
void DescribeArrows(TModelBuilder& b);
void DescribeColours(TModelBuilder& b);
void DescribeGateways(TModelBuilder& b);
void DescribeShapes(TModelBuilder& b);
void DescribePublishing(TModelBuilder& b);
void DescribeDecision(TModelBuilder& b);
void DescribeProblem(TModelBuilder& b);
void DescribeBlankA4(TModelBuilder& b);
void DescribeMindMap(TModelBuilder& b);
void DescribeSwot(TModelBuilder& b);
void DescribeProblemTree(TModelBuilder& b);
void DescribeDecisionTemplate(TModelBuilder& b);
void DescribeProjectPlan(TModelBuilder& b);
void DescribeMeeting(TModelBuilder& b);
void DescribeRetrospective(TModelBuilder& b);

}  // namespace modelgen
