/*
 * Labels are placed by pooling: taken in ascending order, those that would stand closer than the
 * gap join one group, centred on the mean of its members' wanted angles. The arc version sorts,
 * pools, then pushes the labels in from both ends. The circle version first cuts the circle open
 * at its widest empty stretch, pools, and then checks the cut itself. Both work through a sorted
 * list of indexes and write each result back under the caller's own index.
 */
#include "wheel/label_spread.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wheel {

namespace {

double normalized(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// Consecutive labels standing gap apart, centred on the mean of what their
// members want.
struct Cluster {
    int first;  // into the unrolled order
    int count;
    double sum;  // of the wanted angles, unrolled
    double low(double gap) const { return sum / count - (count - 1) * gap / 2.0; }
    double high(double gap) const { return sum / count + (count - 1) * gap / 2.0; }
};

// Needs the angles in ascending order. Each label starts as a group of one; a merge shifts the
// mean and widens the group, which may then come too close to the next group on the left, hence
// the inner loop. With gap 4, wanted 10, 12 and 15 end as one group of mean 12.33, standing at
// 8.33, 12.33 and 16.33.
std::vector<Cluster> merged(const std::vector<double>& unrolled, double gap) {
    std::vector<Cluster> clusters;
    for (int k = 0; k < static_cast<int>(unrolled.size()); ++k) {
        clusters.push_back({k, 1, unrolled[k]});
        while (clusters.size() > 1) {
            Cluster& right = clusters.back();
            Cluster& left = clusters[clusters.size() - 2];
            if (right.low(gap) - left.high(gap) >= gap) break;
            left.count += right.count;
            left.sum += right.sum;
            clusters.pop_back();
        }
    }
    return clusters;
}

}  // namespace

void spread_on_arc(const double* wanted, int count, double gap, double low, double high,
                   double* placed) {
    if (count <= 0) return;
    if (high < low) high = low;
    // Five labels with gap 10 need 40 degrees; on an arc of 30 the gap becomes 7.5. The two passes
    // below rely on this: without it the second could push the first labels under low.
    if (count > 1 && (count - 1) * gap > high - low) gap = (high - low) / (count - 1);
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return wanted[a] < wanted[b]; });
    std::vector<double> sorted(count);
    for (int k = 0; k < count; ++k) sorted[k] = wanted[order[k]];
    std::vector<double> at(count);
    for (const Cluster& c : merged(sorted, gap))
        for (int m = 0; m < c.count; ++m) at[c.first + m] = c.low(gap) + m * gap;
    // Pushed in from the ends: each keeps the gap to the one before it, then
    // to the one after it.
    for (int k = 0; k < count; ++k) at[k] = std::max(at[k], k == 0 ? low : at[k - 1] + gap);
    for (int k = count - 1; k >= 0; --k)
        at[k] = std::min(at[k], k == count - 1 ? high : at[k + 1] - gap);
    for (int k = 0; k < count; ++k) placed[order[k]] = normalized(at[k]);
}

void spread_on_circle(const double* wanted, int count, double gap, double* placed) {
    if (count <= 0) return;
    if (count * gap > 360.0) gap = 360.0 / count;
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return normalized(wanted[a]) < normalized(wanted[b]); });
    // Unroll the circle at its widest empty stretch.
    int start = 0;
    double widest = -1.0;
    for (int k = 0; k < count; ++k) {
        const double here = normalized(wanted[order[k]]);
        const double before = normalized(wanted[order[(k + count - 1) % count]]);
        // A lone label is its own neighbour, and the difference would come out as 0.
        const double empty = count == 1 ? 360.0 : normalized(here - before);
        if (empty > widest) {
            widest = empty;
            start = k;
        }
    }
    std::rotate(order.begin(), order.begin() + start, order.end());
    const double origin = normalized(wanted[order[0]]);
    std::vector<double> unrolled(count);
    for (int k = 0; k < count; ++k)
        unrolled[k] = origin + normalized(normalized(wanted[order[k]]) - origin);
    std::vector<Cluster> clusters = merged(unrolled, gap);
    // Across the seam: the first group moves a turn on and joins the last
    // until the two ends keep the gap.
    for (int pass = 0; pass < count && clusters.size() > 1; ++pass) {
        if (clusters.front().low(gap) + 360.0 - clusters.back().high(gap) >= gap) break;
        // The order and the unrolled angles must turn by the same count, since a cluster's first
        // indexes both. Adding a turn keeps the angles ascending: a label at 5 follows one at 358
        // as 365.
        const int moved = clusters.front().count;
        std::rotate(order.begin(), order.begin() + moved, order.end());
        std::vector<double> next(unrolled.begin() + moved, unrolled.end());
        for (int k = 0; k < moved; ++k) next.push_back(unrolled[k] + 360.0);
        unrolled = next;
        clusters = merged(unrolled, gap);
    }
    for (const Cluster& c : clusters)
        for (int m = 0; m < c.count; ++m)
            placed[order[c.first + m]] = normalized(c.low(gap) + m * gap);
}

}  // namespace wheel
