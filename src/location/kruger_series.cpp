#include "location/kruger_series.h"

#include <algorithm>
#include <cmath>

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

double KrugerSeries::conformalTan(double tau) const {
    const double sigma = std::sinh(m_e * std::atanh(m_e * tau / std::hypot(1.0, tau)));
    return tau * std::hypot(1.0, sigma) - sigma * std::hypot(1.0, tau);
}

KrugerSeries::Plane KrugerSeries::forward(double phi, double lambda) const {
    const double taup = conformalTan(std::tan(phi));
    const double cosLambda = std::cos(lambda);
    const double xip = std::atan2(taup, cosLambda);
    const double etap = std::asinh(std::sin(lambda) / std::hypot(taup, cosLambda));
    double xi = xip, eta = etap;
    for (int j = 1; j <= 6; ++j) {
        const double c = m_alpha[j - 1];
        xi += c * std::sin(2 * j * xip) * std::cosh(2 * j * etap);
        eta += c * std::cos(2 * j * xip) * std::sinh(2 * j * etap);
    }
    return {m_A * eta, m_A * xi};
}

KrugerSeries::Geographic KrugerSeries::inverse(double x, double y) const {
    const double xi = y / m_A, eta = x / m_A;
    double xip = xi, etap = eta;
    for (int j = 1; j <= 6; ++j) {
        const double c = m_beta[j - 1];
        xip -= c * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
        etap -= c * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
    }
    const double sinhEtap = std::sinh(etap), cosXip = std::cos(xip);
    const double taup = std::sin(xip) / std::hypot(sinhEtap, cosXip);
    // tan φ from the conformal tan by Newton's method; two or three steps reach double precision.
    double tau = taup;
    for (int i = 0; i < 5; ++i) {
        const double taui = conformalTan(tau);
        const double step = (taup - taui) * (1 + (1 - m_e2) * tau * tau) /
                            ((1 - m_e2) * std::hypot(1.0, taui) * std::hypot(1.0, tau));
        tau += step;
        if (std::abs(step) <= 1e-15 * std::max(1.0, std::abs(tau)))
            break;
    }
    return {std::atan(tau), std::atan2(sinhEtap, cosXip)};
}

} // namespace Tuskel
