/*
 * Items lists the commands for the object under the pointer, or for the empty surface when object
 * is null, with std::nullopt marking a separator. Build turns that list into a menu of the
 * registry's shared actions and separators.
 */
#include "app/toolbars/modelmenu.h"

#include <QMenu>

#include "app/commands/commandregistry.h"
#include "document/modeldocument.h"
#include "model/cluster.h"
#include "model/layers/gateway.h"
#include "model/shapes/freeshape.h"

TModelMenu::TItems TModelMenu::Items(const TModelDocument& document, const CGPObject* object)
{
  using enum TCommandId;
  TItems items;
  const auto add = [&items](std::initializer_list<std::optional<TCommandId>> more) {
    items.insert(items.end(), more);
  };
  // A null object or a non-gateway gives a null gateway, so none of the gateway items appear.
  const auto* gateway = dynamic_cast<const TGateway*>(object);
  // A linked gateway gets Activate first and Remove Link later; an unlinked one gets the three
  // link choices instead.
  const bool linked = gateway && gateway->HasGateway();
  if (linked) add({ActivateGateway});
  if (object) add({ContextEditText, std::nullopt});
  add({EditCut, EditCopy, EditPaste});
  if (object) {
    add({std::nullopt, CogiShowNumber});
    const auto* cluster = dynamic_cast<const TCluster*>(object);
    // Smooth Points appears for a freeform shape or for a cluster whose ShapeVariant is 17.
    if (dynamic_cast<const TFreeShape*>(object) || (cluster && cluster->ShapeVariant == 17))
      add({SmoothPoints});
  }
  if (gateway) {
    add({std::nullopt});
    if (!linked)
      add({CogiLinkGateway, CogiLinkNewModel, CogiLinkWeb});
    else
      add({CogiRemoveLink});
  }
  if (dynamic_cast<const TCluster*>(object)) add({std::nullopt});
  // Over the empty surface with a background, the list is Cut, Copy, Paste, Show Grid, Snap to
  // Shape, Snap to Grid, a separator, Background and Clear Background.
  if (!object) {
    add({ModelShowGrid, ModelSnapToShape, ModelSnapToGrid, std::nullopt, ModelBackground});
    if (document.Background) add({ModelClearBackground});
  }
  return items;
}

QMenu* TModelMenu::Build(QWidget* parent, TCommandRegistry& commands,
                         const TModelDocument& document, const CGPObject* object)
{
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("ModelMenu"));
  // Each std::nullopt becomes a separator; every other item is the registry's action.
  for (const std::optional<TCommandId>& id : Items(document, object))
    if (id)
      menu->addAction(commands.Action(*id));
    else
      menu->addSeparator();
  return menu;
}
