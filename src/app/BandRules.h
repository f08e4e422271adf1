#pragma once

// The selection band dragged over the workspace background, apart from any widget. Lengths are
// twips of the surface.

namespace app {

struct BandRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const BandRect &) const = default;
};

// One pointer move to (X, Y) with the band anchored at (anchorX, anchorY), vertical then
// horizontal: above or left of the anchor the band spans from the pointer to the anchor;
// below or right of it the band keeps its last top or left edge and its far edge follows.
BandRect growBand(BandRect band, double anchorX, double anchorY, double X, double Y);

// The whole body lies inside the band, none of its edges on the band's (all strict).
bool liesInsideBand(const BandRect &body, const BandRect &band);

} // namespace app
