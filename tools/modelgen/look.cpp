/*
 * Draws the header every tutorial and example page opens with: a title, a subtitle, a Menu hexagon
 * and, when a next page exists, a block arrow to it. The function then returns the band along with
 * where the content may begin.
 */
#include "modelgen/look.h"

#include "model/cogi.h"
#include "model/shapes/blockarrow.h"

namespace modelgen::look {

TPageFrame TutorialPage(TModelBuilder& b, const QString& title, const QString& subtitle,
                        const QString& menuLink, const QString& nextCaption,
                        const QString& nextLink)
{
  b.Canvas(Paper, false);
  const TModelBuilder::TBand band = b.WindowBand();
  b.Label(band.Left + 0.45, band.Top + 0.3, 7.0, title, {26.0, Heading, TAlign::Left, true});
  b.Label(band.Left + 0.47, band.Top + 0.88, 7.0, subtitle, {13.0, Muted, TAlign::Left});

  // The menu stands at the right end when there is no page after this one.
  const double menuX = nextLink.isEmpty() ? band.Right - 1.2 : band.Right - 3.45;
  // The Menu hexagon always links to menuLink, even when that string is empty.
  TCogi& menu = b.Cogi(menuX, band.Top + 0.72, kCogiSmall, QStringLiteral("**Menu**"), Way, 11.0);
  b.Link(menu, menuLink);
  if (!nextLink.isEmpty()) {
    TBlockArrow& next = b.BlockArrow(band.Right - 1.45, band.Top + 0.72, 2.3, 1.0, 0,
                                     QStringLiteral("Next:\n**%1**").arg(nextCaption), Way, 10.0);
    b.Link(next, nextLink);
  }
  // ContentTop is the band's top plus 1.45, the same offset the entry menu uses below its own
  // header.
  return {band.Left, band.Top, band.Right, band.Bottom, band.Top + 1.45};
}

}  // namespace modelgen::look
