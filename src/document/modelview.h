// The view of a document: conversions between model units and window pixels, zooming,
// the zoom-back stack, the main view and every way the view moves.
#pragma once

#include "document/modeldocument.h"

class IAsyncInput;

class TModelView {
 public:
  static constexpr double kMaxZoom = 400.0;

  explicit TModelView(TModelDocument& document) : document_(document) {}

  // ---- Conversions (pixels of the drawing surface at the screen's resolution)
  double PixelsToModelX(double n) const;
  double PixelsToModelY(double n) const;
  double PixelsToModel(double n) const { return PixelsToModelX(n); }
  double ModelXAt(double px) const;
  double ModelYAt(double py) const;
  int ModelToPixels(double length) const;
  int ScreenX(double x) const;
  int ScreenY(double y) const;
  double HalfWidth() const;
  double HalfHeight() const;
  TViewRect ViewRect() const;

  // ---- Zoom
  double WholeModelZoom() const;
  void ShowWholeModel();
  // zoom 0: fit the rectangle (a, b)-(c, d); otherwise zoom about the centre (a, b), or the
  // current centre when both are 0.
  void SetView(bool redraw, double zoom, double a, double b, double c, double d);
  void AnimateZoomTo(double left, double top, double right, double bottom,
                     IAsyncInput* input = nullptr);
  void PushView();
  void ZoomBack(IAsyncInput* input = nullptr);
  // The zoom step of the +, = and - keys and the quick-zoom button.
  void ZoomStep(bool in);
  // Zooms keeping the model point under a pixel of the window where it is (the wheel, a
  // pinch, a click with the zoom tool): at or below the whole-model zoom the whole model
  // shows, and a zoom past the largest is held to it. Repaints.
  void ZoomAt(double zoom, QPoint pixel);
  // One zoom step in or out about a pixel.
  void ZoomStepAt(bool in, QPoint pixel);
  void WholeModelCommand();

  // ---- Main view
  bool HasMainView() const;
  void SetMainViewToCurrent();
  void ToMainView();

  // ---- Moving
  void PanBy(double dx, double dy);
  // The view keys: arrows (5 inches with Ctrl), Page Up/Down, Home, End. Returns false for
  // any other key. The caller repaints, once for all the keys held together.
  bool MoveByKey(int qtKey, bool control);
  // One step of the scrolling of a drag whose pointer lies in the 10-pixel border of the
  // window: the view moves 10 pixels towards the pointer. The caller repeats it on a timer
  // while the button stays held there. True when the view moved.
  bool AutoScrollStep(QPoint pixel);
  // Whether a pixel lies in the 10-pixel border of the window, or beyond its edge, where
  // automatic scrolling moves the view.
  bool InScrollBorder(QPoint pixel) const;
  // Moves the view by window pixels (no repaint).
  void ScrollByPixels(double dx, double dy);

  // ---- Scroll bars: the model's extent with a half-inch margin, joined with the view where
  // it lies beyond, in pixels at the current zoom.
  struct TScrollAxis {
    int Minimum = 0;
    int Maximum = 0;
    int Page = 0;
    int Value = 0;
  };
  TScrollAxis ScrollAxis(Qt::Orientation orientation) const;
  // Moves the view so that the scroll bar's value is the view's edge; false when the view
  // already stood there.
  bool SetScrollValue(Qt::Orientation orientation, int value);

 private:
  int Width() const { return document_.ClientSize.width(); }
  int Height() const { return document_.ClientSize.height(); }
  void FullRepaint();
  // Zoom changes are told to the window (the status bar shows the zoom) once, when the
  // outermost view operation that made them ends.
  class TZoomWatch;
  friend class TZoomWatch;

  TModelDocument& document_;
  int watching_ = 0;
};
