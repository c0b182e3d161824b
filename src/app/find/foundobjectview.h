// How an object found is shown: selected alone, in view at a zoom at which its text can be
// read, without ever zooming out past the whole model; a view that already shows it whole
// and readable stays as it is.
#pragma once

class CGPObject;
class TModelDocument;

class TFoundObjectView {
 public:
  static constexpr double kReadableZoom = 100.0;
  // Room left around the object, in inches.
  static constexpr double kMargin = 0.5;

  static void Show(TModelDocument& document, CGPObject& object);
};
