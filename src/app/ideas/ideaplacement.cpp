#include "app/ideas/ideaplacement.h"

#include <cmath>

#include "document/modeldocument.h"
#include "geometry/geometry.h"
#include "model/cogi.h"

namespace {

// A hexagon standing exactly at the point, as only one placed there by these tools does.
const TCogi* TakenAt(const TModelDocument& document, TModelPoint point)
{
  for (const CGPObject* object : document.Objects)
    if (const auto* cogi = dynamic_cast<const TCogi*>(object))
      if (std::abs(cogi->X - point.X) < 1e-6 && std::abs(cogi->Y - point.Y) < 1e-6) return cogi;
  return nullptr;
}

}  // namespace

void TIdeaPlacement::SkipTaken(const TModelDocument& document)
{
  TModelPoint& point = TModelDocument::InsertionPoint;
  if (point.X == -1.0 && point.Y == -1.0)
    point = SnapToQuarterGrid({document.ViewOrigin.X + 0.5, document.ViewOrigin.Y + 0.5});
  const double scale = document.ScreenDpiX * document.Zoom / 100.0;
  const double rightEdge = document.ViewOrigin.X + document.ClientSize.width() / scale;
  for (int i = 0; i < kMaxSkips; ++i) {
    const TCogi* taken = TakenAt(document, point);
    if (!taken || taken->Width <= 0 || taken->Height <= 0) return;
    // The same step the model takes after placing one.
    point.X += taken->Width;
    if (point.X > rightEdge - 0.5) {
      point.Y += taken->Height;
      point.X = SnapToQuarterGrid({document.ViewOrigin.X + 0.5, 0}).X;
    }
  }
}
