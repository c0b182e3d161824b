/*
 * Builds four popup menus for size, fill, line thickness and zoom. Each item calls an optional
 * handler slot with its value when triggered and does nothing if that slot is empty. The Check
 * functions set check marks from a current value by counting non-separator items, so an item's
 * position in its menu must match the value it stands for. Fill Properties stays disabled until a
 * handler is set.
 */
#include "app/toolbars/dropdownmenus.h"

#include <iterator>
#include <utility>

#include "app/toolbars/linewidths.h"

TDropDownMenus::TDropDownMenus(QWidget* parent) : QObject(parent)
{
  size_ = NewMenu(parent, QStringLiteral("SizeMenu"));
  const std::pair<const char*, int> sizes[] = {{"Small", 0}, {"Medium", 1}, {"Large", 2}};
  for (const auto& [caption, value] : sizes)
    connect(size_->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, value = value] {
              // Size codes are the item positions 0 to 2, which CheckSize relies on.
              if (handlers_.Size) handlers_.Size(value);
            });

  fill_ = NewMenu(parent, QStringLiteral("FillMenu"));
  const std::pair<const char*, int> fills[] = {{"Solid", 0}, {"Clear", 1}};
  for (const auto& [caption, value] : fills)
    connect(fill_->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, value = value] {
              if (handlers_.Fill) handlers_.Fill(value);
            });
  fill_->addSeparator();
  fillProperties_ = fill_->addAction(QStringLiteral("Fill Properties..."));
  fillProperties_->setEnabled(false);
  connect(fillProperties_, &QAction::triggered, this, [this] {
    if (handlers_.FillProperties) handlers_.FillProperties();
  });

  // The values are quarter points.
  line_ = NewMenu(parent, QStringLiteral("LineThicknessMenu"));
  for (const TLineWidthItem& item : kLineWidthItems)
    connect(line_->addAction(QString::fromUtf8(item.Caption)), &QAction::triggered, this,
            [this, value = item.Quarters] {
              // Quarters divided by 4 give points; for example, 3 quarters is 0.75.
              if (handlers_.LineWidth) handlers_.LineWidth(value / 4.0);
            });
  line_->addSeparator();
  lineOther_ = line_->addAction(QStringLiteral("Other..."));
  connect(lineOther_, &QAction::triggered, this, [this] {
    if (handlers_.LineWidthOther) handlers_.LineWidthOther();
  });
  // Only these three menus get check marks; separators are excluded.
  for (QMenu* menu : {size_, fill_, line_})
    for (QAction* item : menu->actions())
      item->setCheckable(!item->isSeparator());

  zoom_ = NewMenu(parent, QStringLiteral("ZoomMenu"));
  const std::pair<const char*, int> zooms[] = {
      {"Whole Model", 1}, {"10 %", 10},   {"25 %", 25},   {"50%", 50},    {"100 %", 100},
      {"125 %", 125},     {"150 %", 150}, {"200 %", 200}, {"300 %", 300}, {"400 %", 400}};
  for (const auto& [caption, value] : zooms)
    connect(zoom_->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, value = value] {
              if (handlers_.Zoom) handlers_.Zoom(value);
            });
  zoom_->addSeparator();
  connect(zoom_->addAction(QStringLiteral("Other...")), &QAction::triggered, this, [this] {
    if (handlers_.ZoomOther) handlers_.ZoomOther();
  });
}

void TDropDownMenus::SetFillProperties(std::function<void()> handler)
{
  handlers_.FillProperties = std::move(handler);
  // An empty function disables the item again.
  fillProperties_->setEnabled(static_cast<bool>(handlers_.FillProperties));
}

QMenu* TDropDownMenus::NewMenu(QWidget* parent, const QString& name)
{
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  return menu;
}

namespace {

// Checks the items of a menu by a rule; separators are left alone.
template <typename Rule>
void CheckItems(QMenu* menu, Rule rule)
{
  int index = 0;
  // index counts only non-separator items, so separators don't shift the positions.
  for (QAction* item : menu->actions())
    if (!item->isSeparator()) item->setChecked(rule(item, index++));
}

}  // namespace

void TDropDownMenus::CheckSize(int sizeCode)
{
  CheckItems(size_, [sizeCode](QAction*, int index) { return index == sizeCode; });
}

void TDropDownMenus::CheckFill(int fillStyle)
{
  // Styles other than 0 and 1 check position 2, which is the Fill Properties item after the
  // separator.
  const int item = fillStyle == 0 || fillStyle == 1 ? fillStyle : 2;
  CheckItems(fill_, [item](QAction*, int index) { return index == item; });
}

void TDropDownMenus::CheckLineWidth(double points)
{
  // The first item of exactly that width; after the list comes "Other...".
  int item = static_cast<int>(std::size(kLineWidthItems));
  // Scanning downward leaves item at the lowest matching index; with no match it stays at the
  // count, which lands on Other... past the separator. Example with four widths: a value matching
  // only the second gives 1, and an unlisted width gives 4.
  for (int i = static_cast<int>(std::size(kLineWidthItems)) - 1; i >= 0; --i)
    if (kLineWidthItems[i].Quarters / 4.0 == points) item = i;
  CheckItems(line_, [item](QAction*, int index) { return index == item; });
}
