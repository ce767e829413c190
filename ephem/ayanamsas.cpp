#include "ephem/ayanamsas.h"

#include "core/chart_settings.h"
#include "ephem/angles.h"

namespace ephem {

namespace {

// Fagan/Bradley less each ayanamsa in the library, in seconds of arc: the
// differences change by less than 0.01" over 1600-2099 (by 0.03" over
// 1000-2999).
constexpr double kBelowFagan[] = {0.0, 3179.55, 8386.23, 3528.22};
static_assert(sizeof kBelowFagan / sizeof kBelowFagan[0] == core::kAyanamsaCount);

}  // namespace

int16_t ayanamsa_of_zodiac(int16_t zodiac) {
    return zodiac >= 1 && zodiac <= core::kAyanamsaCount ? zodiac - 1 : 0;
}

double ayanamsa_shift(int16_t zodiac) {
    return deg_to_rad(kBelowFagan[ayanamsa_of_zodiac(zodiac)] / 3600.0);
}

}  // namespace ephem
