/*
 * Builds the Navigate menu from the fixed table of shipped models and wires each item to the
 * caller's open function. Each item is a TMyMenuItem whose enabled state and hints follow its
 * path. SetPath can retarget an item later, as is done for the control model's item.
 */
#include "app/navigation/navigatemenu.h"

#include <QFileInfo>
#include <QMenu>

#include "platform/datafolders.h"

const TNavigateMenu::TModelEntry TNavigateMenu::kModels[12] = {
    {"Welcome", "models/Introductory Screens/Welcome.mdl"},
    {"Menu", "models/Introductory Screens/Entry Menu.mdl"},
    {"Cogis: Ideas in Hexagons", "models/Tutorials/Cogis.mdl"},
    {"Text and Notes", "models/Tutorials/Text and Notes.mdl"},
    {"Clusters", "models/Tutorials/Clusters.mdl"},
    {"Arrows and Their Notation", "models/Tutorials/Arrows.mdl"},
    {"Colours as Meaning", "models/Tutorials/Colours.mdl"},
    {"Gateways and the Web of Models", "models/Tutorials/Gateways.mdl"},
    {"Labels, Callouts and Shapes", "models/Tutorials/Labels and Shapes.mdl"},
    {"Publishing", "models/Tutorials/Publishing.mdl"},
    {"Example: Making a Decision", "models/Examples/Decision.mdl"},
    {"Example: Analysing a Problem", "models/Examples/Problem Analysis.mdl"},
};

TMyMenuItem::TMyMenuItem(const QString& caption, const QString& path, QObject* parent)
    : QAction(caption, parent)
{
  SetPath(path);
}

void TMyMenuItem::SetPath(const QString& path)
{
  path_ = path;
  setEnabled(!path.isEmpty());
  // Only the file name goes into the hint, e.g. "Click to open model Cogis.mdl"; with an empty
  // path the hint ends after "model ".
  const QString hint = QStringLiteral("Click to open model ") + QFileInfo(path).fileName();
  setToolTip(hint);
  setStatusTip(hint);
}

TMyMenuItem* TNavigateMenu::Build(QMenu& menu, const QString& controlModel,
                                  const TDataFolders& data,
                                  std::function<void(const QString&)> open)
{
  menu.clear();
  const auto add = [&menu, &open](const QString& caption, const QString& path) {
    auto* item = new TMyMenuItem(caption, path, &menu);
    // The path is read when the item is triggered, not when it is built, so a later SetPath
    // changes what opens. open is copied into the handler because Build's parameter ends when
    // Build returns.
    QObject::connect(item, &QAction::triggered, &menu, [item, open] {
      if (!item->Path().isEmpty()) open(item->Path());
    });
    menu.addAction(item);
    return item;
  };
  TMyMenuItem* control = add(QStringLiteral("Control Model"), controlModel);
  for (int i = 0; i < 12; ++i) {
    // The separator falls after entries 0 and 1, the two introductory models.
    if (i == 2) menu.addSeparator();
    // Without the data folder the items stay, greyed, so the menu keeps its shape.
    add(QString::fromUtf8(kModels[i].Caption),
        data.ShippedFile(QString::fromUtf8(kModels[i].Path)));
  }
  return control;
}
