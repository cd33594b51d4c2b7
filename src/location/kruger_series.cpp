#include "location/kruger_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tuskel {

KrugerSeries::KrugerSeries(double a, double eccSquared) : m_e2(eccSquared), m_e(std::sqrt(eccSquared)) {
    const double f = 1 - std::sqrt(1 - eccSquared);
    const double n = f / (2 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    m_A = a / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256);
    m_alpha[0] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800;
    m_alpha[1] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360;
    m_alpha[2] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440;
    m_alpha[3] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
    m_alpha[4] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
    m_alpha[5] = 212378941 * n6 / 319334400;
    m_beta[0] = n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800;
    m_beta[1] = n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720;
    m_beta[2] = 17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720;
    m_beta[3] = 4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600;
    m_beta[4] = 4583 * n5 / 161280 - 108847 * n6 / 3991680;
    m_beta[5] = 20648693 * n6 / 638668800;
}

namespace {

// Σ c[j−1] sin(2j z) for j = 1…6 at the complex point z = xi + i eta, by Clenshaw's recurrence:
// one sine, cosine, sinh and cosh instead of six of each. Returns the real and imaginary parts.
void sumSines(const double (&c)[6], double xi, double eta, double &re, double &im) {
    const double s = std::sin(2 * xi), co = std::cos(2 * xi);
    const double sh = std::sinh(2 * eta), ch = std::cosh(2 * eta);
    // a = 2 cos(2z); b1, b2 the recurrence's last two terms.
    const double ar = 2 * co * ch, ai = -2 * s * sh;
    double b1r = 0, b1i = 0, b2r = 0, b2i = 0;
    for (int j = 5; j >= 0; --j) {
        const double br = ar * b1r - ai * b1i - b2r + c[j];
        const double bi = ar * b1i + ai * b1r - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = br;
        b1i = bi;
    }
    // times sin(2z) = sin 2ξ cosh 2η + i cos 2ξ sinh 2η
    const double sr = s * ch, si = co * sh;
    re = b1r * sr - b1i * si;
    im = b1r * si + b1i * sr;
}

} // namespace

double KrugerSeries::conformalTan(double tau) const {
    const double sigma = std::sinh(m_e * std::atanh(m_e * tau / std::hypot(1.0, tau)));
    return tau * std::hypot(1.0, sigma) - sigma * std::hypot(1.0, tau);
}

KrugerSeries::Plane KrugerSeries::forward(double phi, double lambda) const {
    const double taup = conformalTan(std::tan(phi));
    const double cosLambda = std::cos(lambda);
    const double xip = std::atan2(taup, cosLambda);
    const double etap = std::asinh(std::sin(lambda) / std::hypot(taup, cosLambda));
    double re, im;
    sumSines(m_alpha, xip, etap, re, im);
    return {m_A * (etap + im), m_A * (xip + re)};
}

KrugerSeries::Geographic KrugerSeries::inverse(double x, double y) const {
    const double xi = y / m_A, eta = x / m_A;
    double re, im;
    sumSines(m_beta, xi, eta, re, im);
    const double xip = xi - re, etap = eta - im;
    const double sinhEtap = std::sinh(etap), cosXip = std::cos(xip);
    const double taup = std::sin(xip) / std::hypot(sinhEtap, cosXip);
    // tan φ from the conformal tan by Newton's method. It converges quadratically: once a step is
    // below √ε / 10 of tan φ, the error after it is below ε.
    static const double tolerance = std::sqrt(std::numeric_limits<double>::epsilon()) / 10;
    double tau = taup;
    for (int i = 0; i < 5; ++i) {
        const double taui = conformalTan(tau);
        const double step = (taup - taui) * (1 + (1 - m_e2) * tau * tau) /
                            ((1 - m_e2) * std::hypot(1.0, taui) * std::hypot(1.0, tau));
        tau += step;
        if (std::abs(step) <= tolerance * std::max(1.0, std::abs(tau)))
            break;
    }
    return {std::atan(tau), std::atan2(sinhEtap, cosXip)};
}

} // namespace Tuskel
