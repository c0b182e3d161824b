#include "app/find/foundobjectview.h"

#include <algorithm>

#include "document/modeldocument.h"
#include "document/modelview.h"
#include "platform/measurecanvas.h"

void TFoundObjectView::Show(TModelDocument& document, CGPObject& object)
{
  document.DeselectAll(false);
  document.SelectObject(&object, true);

  TMeasureCanvas measure;
  const TPixelRect box = object.GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
  const double left = box.Left / kModelPixelsPerInch;
  const double top = box.Top / kModelPixelsPerInch;
  const double right = box.Right / kModelPixelsPerInch;
  const double bottom = box.Bottom / kModelPixelsPerInch;
  TModelView view(document);
  const TViewRect shown = view.ViewRect();
  const bool inView = left >= shown.TopLeft.X && top >= shown.TopLeft.Y &&
                      right <= shown.BottomRight.X && bottom <= shown.BottomRight.Y;
  if (inView && document.Zoom >= kReadableZoom) return;

  // A larger zoom stays while the object fits the window at it; a smaller one comes up to
  // readable, or as far as the object still fits.
  const double width = right - left + 2 * kMargin;
  const double height = bottom - top + 2 * kMargin;
  const double fits = std::min(document.ClientSize.width() / (document.ScreenDpiX * width),
                               document.ClientSize.height() / (document.ScreenDpiY * height)) *
                      100.0;
  double zoom = std::min(std::max(document.Zoom, kReadableZoom), fits);
  zoom = std::min(std::max(zoom, view.WholeModelZoom()), TModelView::kMaxZoom);
  // Centred on the object, but not past the model's edges where the model is larger than the
  // window: the object lies inside the model, so it stays in view.
  const double halfWidth = document.ClientSize.width() / (document.ScreenDpiX * zoom / 100.0) / 2;
  const double halfHeight = document.ClientSize.height() / (document.ScreenDpiY * zoom / 100.0) / 2;
  const auto within = [](double centre, double half, double extent) {
    return extent >= 2 * half ? std::clamp(centre, half, extent - half) : centre;
  };
  view.SetView(false, zoom, within((left + right) / 2.0, halfWidth, document.ModelWidth),
               within((top + bottom) / 2.0, halfHeight, document.ModelHeight), 0, 0);
}
