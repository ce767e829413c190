// Fits the periodic terms of the built-in true node (ephem/lunar_points.cpp):
// the library's true node less its mean node, sampled over 1600-2099, as a
// sum of sines of D, M, M' and F (Moon's mean elongation, Sun's and Moon's
// mean anomalies, Moon's argument of latitude, J2000 arguments) by least
// squares; then again with the terms of at least 0.01 degree, which it
// prints as the table's rows.
//
//   g++ -O2 -std=c++20 data/fit_true_node.cpp -o fit_true_node -lswe -lm
//   ./fit_true_node
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

double argument(double t, double c0, double c1, double c2) {
    return radians(std::fmod(c0 + c1 * t + c2 * t * t, 360.0));
}

struct Multiples {
    int d, m, m_moon, f;
};

using Matrix = std::vector<std::vector<double>>;

std::vector<double> solve(Matrix a, std::vector<double> b) {
    const int n = static_cast<int>(b.size());
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(a[r][i]) > std::fabs(a[pivot][i])) pivot = r;
        std::swap(a[i], a[pivot]);
        std::swap(b[i], b[pivot]);
        for (int r = i + 1; r < n; ++r) {
            const double factor = a[r][i] / a[i][i];
            for (int c = i; c < n; ++c) a[r][c] -= factor * a[i][c];
            b[r] -= factor * b[i];
        }
    }
    std::vector<double> x(n);
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int c = i + 1; c < n; ++c) sum -= a[i][c] * x[c];
        x[i] = sum / a[i][i];
    }
    return x;
}

}  // namespace

int main() {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe/"));
    std::vector<Multiples> terms;
    for (int d = 0; d <= 4; ++d)
        for (int m = -2; m <= 2; ++m)
            for (int m_moon = -2; m_moon <= 2; ++m_moon)
                for (int f = -4; f <= 4; f += 2) {
                    const int first = d != 0 ? d : m != 0 ? m : m_moon != 0 ? m_moon : f;
                    if (first > 0) terms.push_back({d, m, m_moon, f});
                }
    // D, M, M', F and the difference in degrees.
    std::vector<std::array<double, 5>> samples;
    for (double day = 2305447.5; day < 2488069.5; day += 2.3) {
        const double t = (day - 2451545.0) / 36525.0;
        double true_node[6], mean_node[6];
        char error[AS_MAXCH];
        swe_calc_ut(day, SE_TRUE_NODE, SEFLG_SWIEPH, true_node, error);
        swe_calc_ut(day, SE_MEAN_NODE, SEFLG_SWIEPH, mean_node, error);
        samples.push_back({argument(t, 297.8501921, 445267.1114034, -0.0018819),
                           argument(t, 357.5291092, 35999.0502909, -0.0001536),
                           argument(t, 134.9633964, 477198.8675055, 0.0087414),
                           argument(t, 93.2720950, 483202.0175233, -0.0036539),
                           std::remainder(true_node[0] - mean_node[0], 360.0)});
    }
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t n = terms.size();
        Matrix a(n, std::vector<double>(n, 0.0));
        std::vector<double> b(n, 0.0), row(n);
        for (const auto& s : samples) {
            for (std::size_t i = 0; i < n; ++i)
                row[i] = std::sin(terms[i].d * s[0] + terms[i].m * s[1] + terms[i].m_moon * s[2] +
                                  terms[i].f * s[3]);
            for (std::size_t i = 0; i < n; ++i) {
                b[i] += row[i] * s[4];
                for (std::size_t j = 0; j < n; ++j) a[i][j] += row[i] * row[j];
            }
        }
        const std::vector<double> c = solve(a, b);
        std::vector<Multiples> kept;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::fabs(c[i]) < 0.01) continue;
            kept.push_back(terms[i]);
            if (pass == 1)
                std::printf("{%.4f, %d, %d, %d, %d},\n", c[i], terms[i].d, terms[i].m,
                            terms[i].m_moon, terms[i].f);
        }
        terms = kept;
    }
    return 0;
}
