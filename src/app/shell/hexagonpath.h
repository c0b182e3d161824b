// The regular hexagon, corners left and right, that the program's emblem, splash and status
// pictures are drawn from.
#pragma once

#include <QPainterPath>
#include <QPointF>

QPainterPath HexagonPath(QPointF centre, double radius);
