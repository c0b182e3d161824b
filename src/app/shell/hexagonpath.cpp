/*
 * Builds a closed path with a corner every 60 degrees from angle 0, so the first corner lies one
 * radius right of centre.
 */
#include "app/shell/hexagonpath.h"

#include <cmath>

QPainterPath HexagonPath(QPointF centre, double radius)
{
  QPainterPath path;
  for (int i = 0; i < 6; ++i) {
    const double angle = M_PI / 3.0 * i;
    const QPointF corner(centre.x() + radius * std::cos(angle),
                         centre.y() + radius * std::sin(angle));
    if (i == 0)
      path.moveTo(corner);
    else
      path.lineTo(corner);
  }
  path.closeSubpath();
  return path;
}
