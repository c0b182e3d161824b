// The shipped models' common look: a calm paper, pastel fills with darker lines in the same
// hue, one ink for text; and the title and way-finding every tutorial page carries.
#pragma once

#include <QString>

#include "modelgen/modelbuilder.h"

namespace modelgen::look {

constexpr TColorRef Paper = MakeColorRef(252, 251, 247);
constexpr TColorRef Ink = MakeColorRef(40, 52, 72);
constexpr TColorRef Heading = MakeColorRef(31, 78, 121);
constexpr TColorRef Muted = MakeColorRef(100, 110, 124);
constexpr TColorRef Line = MakeColorRef(90, 100, 115);

constexpr TTint Sky{MakeColorRef(214, 234, 252), MakeColorRef(74, 127, 181), Ink};
constexpr TTint Mint{MakeColorRef(212, 242, 226), MakeColorRef(62, 154, 107), Ink};
constexpr TTint Sun{MakeColorRef(255, 241, 189), MakeColorRef(196, 154, 26), Ink};
constexpr TTint Coral{MakeColorRef(255, 222, 212), MakeColorRef(200, 97, 74), Ink};
constexpr TTint Lilac{MakeColorRef(232, 224, 250), MakeColorRef(122, 92, 184), Ink};
constexpr TTint Sand{MakeColorRef(243, 236, 226), MakeColorRef(160, 140, 110), Ink};
// Clusters: paler still, so the hexagons on them stand out.
constexpr TTint SkyGround{MakeColorRef(236, 245, 253), MakeColorRef(150, 185, 215), Heading};
constexpr TTint MintGround{MakeColorRef(234, 248, 240), MakeColorRef(140, 195, 165), Heading};
constexpr TTint SunGround{MakeColorRef(255, 249, 228), MakeColorRef(215, 190, 120), Heading};
constexpr TTint CoralGround{MakeColorRef(255, 240, 235), MakeColorRef(220, 160, 145), Heading};
constexpr TTint LilacGround{MakeColorRef(243, 239, 252), MakeColorRef(175, 160, 215), Heading};
// Way-finding: the deep blue of the headings with white text.
constexpr TTint Way{MakeColorRef(52, 101, 164), MakeColorRef(31, 78, 121), colors::White};

// Body text, and the smaller text of asides.
constexpr TTextStyle Body{12.0, Ink, TAlign::Left};
constexpr TTextStyle Aside{10.5, Muted, TAlign::Left};

// The frame of a tutorial page: its title and subtitle at the top left, a hexagon back to
// the entry menu and an arrow on to the next page (when there is one) at the top right.
// Returns the band the page opens on and where the content below the title begins.
struct TPageFrame {
  double Left, Top, Right, Bottom;
  double ContentTop;
};
TPageFrame TutorialPage(TModelBuilder& b, const QString& title, const QString& subtitle,
                        const QString& menuLink, const QString& nextCaption,
                        const QString& nextLink);

}  // namespace modelgen::look
