#include "ephem/calc_progress.h"

namespace ephem {

namespace {

// Kept free of every other engine file, so that a program links this table
// without the engine.
constexpr CalcProgress kSilentProgress = {
    [](int, const char*) {}, [] {}, [] {}, [] { return false; }, [](int) {},
};

constinit CalcProgress installed = kSilentProgress;

}  // namespace

CalcProgress silent_calc_progress() {
    return kSilentProgress;
}

void install_calc_progress(const CalcProgress& progress) {
    installed = progress;
}

const CalcProgress& installed_calc_progress() {
    return installed;
}

}  // namespace ephem
