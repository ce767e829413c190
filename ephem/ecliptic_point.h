// Angles, nodes and Fortune lie on the ecliptic and do not travel.
#pragma once

#include "core/core_record.h"

namespace ephem {

inline void set_ecliptic_point(core::BodyRecord& body, double longitude) {
    body.longitude = longitude;
    body.latitude = 0.0;
    body.travel = 0.0;
}

}  // namespace ephem
