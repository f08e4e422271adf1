/*
 * Widget-free geometry behind the background selection band: growBand reshapes it for one pointer
 * move, and liesInsideBand tests strict containment.
 */
#include "app/BandRules.h"

namespace app {

BandRect growBand(BandRect band, double anchorX, double anchorY, double X, double Y)
{
    if (Y <= anchorY) {
        band.top = Y;
        band.height = anchorY - Y;
    } else {
        // The top kept from earlier moves stays: with top 100 and the pointer at Y 160, height
        // becomes 60.
        band.height = Y - band.top;
    }
    if (X <= anchorX) {
        band.left = X;
        band.width = anchorX - X;
    } else {
        band.width = X - band.left;
    }
    return band;
}

bool liesInsideBand(const BandRect &body, const BandRect &band)
{
    return body.left > band.left && body.left + body.width < band.left + band.width &&
           body.top > band.top && body.top + body.height < band.top + band.height;
}

} // namespace app
