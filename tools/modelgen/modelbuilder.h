// Builds a shipped model from readable calls: hexagons and other shapes with their text,
// clusters fitted around members, labels, callouts, arrows with their notation, colours and
// gateways. Positions are inches on the model; every call returns the object so that a
// description can set what the call leaves at its default.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "document/modeldocument.h"
#include "modelgen/richmarkup.h"
#include "platform/printerinfo.h"

class TArrow;
class TBalloon;
class TBlockArrow;
class TCluster;
class TCogi;
class TDilemma;
class TFreeShape;
class TGateway;
class TLabel;

namespace modelgen {

// A fill with the line and text colours that go with it.
struct TTint {
  TColorRef Fill = colors::White;
  TColorRef Line = colors::Black;
  TColorRef Text = colors::Black;
};

// The page every shipped model is laid out on: an A4 sheet less a driver's quarter-inch
// edge, whatever printer the machine that runs the generator has.
class TA4Printer : public IPrinterInfo {
 public:
  int Orientation() const override { return orientation_; }
  void SetOrientation(int orientation) override { orientation_ = orientation == 1 ? 1 : 0; }
  void SetCopies(int) override {}
  QSize PageSizePixels() const override;
  double DpiX() const override { return 600.0; }
  double DpiY() const override { return 600.0; }

 private:
  int orientation_ = 1;
};

// How an arrow is drawn: the head at each end, the middle marker, their sizes, the bend.
struct TArrowStyle {
  int ToHead = 0;     // a filled triangle
  int FromHead = 0;   // none
  int MidMarker = 0;  // none
  int HeadSize = 0;
  double Bend = 0.0;
  float Width = 1.5f;
  TColorRef Color = 0x505050;
  int FromAnchor = -1;
  int ToAnchor = -1;
};

class TModelBuilder {
 public:
  TModelBuilder();
  // The finished model: numbered and refreshed as reading it back would leave it.
  std::unique_ptr<TModelDocument> Finish();

  // ---- The page and the view
  // An A4 page in the orientation (1 landscape), so many pages across and down.
  void Page(int orientation, int across, int down);
  // The rectangle the model opens on.
  void MainView(double left, double top, double right, double bottom);
  // A band as wide as the model and as high as a new window shows at that width, centred
  // down the first page: the view a window of 1024 x 720 opens on, filled.
  struct TBand {
    double Left, Top, Right, Bottom;
  };
  TBand WindowBand();
  void Canvas(TColorRef colour, bool grid);

  // ---- Objects
  TCogi& Cogi(double x, double y, int size, const QString& markup, const TTint& tint,
              double textSize = 11.0, int variant = 7);
  // A cluster under the members, fitted around their boxes with margin inches to spare and
  // a strip for its title along the top when it has one.
  TCluster& ClusterAround(const std::vector<CGPObject*>& members, const QString& title,
                          const TTint& tint, double margin = 0.3, int variant = 9);
  TCluster& Cluster(double x, double y, double width, double height, const QString& title,
                    const TTint& tint, int variant = 9);
  // Bare text whose top left corner is at (left, top), wrapped at width inches. Text of
  // single lines is a clear label as wide as its text; text that wraps is filled in the
  // paper's colour, which keeps its width at every opening of the file.
  TLabel& Label(double left, double top, double width, const QString& markup,
                const TTextStyle& style);
  TBalloon& Callout(double x, double y, double width, double height, double tipX, double tipY,
                    int style, const QString& markup, const TTint& tint, double textSize = 11.0);
  TBlockArrow& BlockArrow(double x, double y, double width, double height, int variant,
                          const QString& markup, const TTint& tint, double textSize = 11.0);
  TDilemma& Dilemma(double x, double y, double width, double height, int variant,
                    const QString& markup, const TTint& tint, double textSize = 11.0);
  // An open line through the points (absolute), with an arrow's end head at the last.
  TFreeShape& FreeLine(const std::vector<TModelPoint>& points, int head, TColorRef colour,
                       float width);
  TArrow& Arrow(CGPObject& from, CGPObject& to, const TArrowStyle& style = {},
                const QString& markup = QString(), double textSize = 10.0);
  // A free arrow between two points, for showing notation on its own.
  TArrow& ArrowBetween(TModelPoint from, TModelPoint to, const TArrowStyle& style = {},
                       const QString& markup = QString(), double textSize = 10.0);

  void Notes(CGPObject& object, const QString& markup);
  // Shows the object's number, n instead of its place in the model.
  void Number(CGPObject& object, int n);
  void Link(TGateway& gateway, const QString& link);

 private:
  template <typename T>
  T& Create(int kind);
  void Dress(TGateway& object, const TTint& tint);

  std::unique_ptr<TModelDocument> document_;
  std::vector<std::pair<CGPObject*, int>> numbers_;
};

}  // namespace modelgen
