// sRGB to Display P3: both use the sRGB transfer curve and the D65 white point, so the conversion is the curve
// undone, a 3 x 3 matrix between the two sets of primaries in linear light, and the curve again.
#include "app/developer_pages/display_p3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tw::app {

namespace {

double toLinear(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double fromLinear(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

/// Linear sRGB to linear Display P3.
constexpr double srgbToP3[3][3] = {
    {0.8224621209, 0.1775378791, 0.0},
    {0.0331941989, 0.9668058011, 0.0},
    {0.0170826307, 0.0723974407, 0.9105199286},
};

std::string channelText(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown;
}

} // namespace

std::array<double, 3> displayP3(render::Rgb srgb) {
    const double linear[3] = {toLinear(static_cast<double>((srgb >> 16) & 0xff) / 255),
                              toLinear(static_cast<double>((srgb >> 8) & 0xff) / 255),
                              toLinear(static_cast<double>(srgb & 0xff) / 255)};
    std::array<double, 3> p3{};
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        for (int column = 0; column < 3; ++column) {
            sum += srgbToP3[row][column] * linear[column];
        }
        p3[static_cast<std::size_t>(row)] = std::clamp(fromLinear(sum), 0.0, 1.0);
    }
    return p3;
}

std::string displayP3Text(render::Rgb srgb) {
    const std::array<double, 3> p3 = displayP3(srgb);
    return "color(display-p3 " + channelText(p3[0]) + " " + channelText(p3[1]) + " " + channelText(p3[2]) + ")";
}

} // namespace tw::app
