/*
 * Moves a point towards a moving target by solving the approach exactly for the frame, so a long
 * frame cannot overshoot.
 */
#include "gameplay/rules/TileGeometry.h"

#include <cmath>

namespace Quofen::Brevani {

engine::Vector3 TileGeometry::SmoothApproach(engine::Vector3 p, engine::Vector3 pt, engine::Vector3 t, float rate,
                                             float dt) {
    const float k = dt * rate;
    // Written as a negated test so that a NaN k also returns p unchanged.
    if (!(k > 0.0f) || !std::isfinite(k)) return p;
    const engine::Vector3 w = (t - pt) / k;
    return t - w + (p - pt + w) * std::exp(-k);
}

} // namespace Quofen::Brevani
