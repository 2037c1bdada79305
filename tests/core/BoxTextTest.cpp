// SPDX-License-Identifier: GPL-3.0-or-later
// A box's text is exactly printf's "%.*g" of its field, whichever way it is written:
// every figure a form reads back from its boxes goes through this text.
#include "core/report/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printfText(double value, int significantDigits) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*g", significantDigits, value);
    return buf;
}

TEST(BoxText, IsPrintfsGeneralFormat) {
    const double special[] = {0.0,
                              -0.0,
                              0.1 + 0.2,
                              2.5,
                              1e15,
                              1e16,
                              999999999999999.5,
                              0.000099999999999999995,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double v : special)
        for (int digits = 0; digits <= 40; ++digits)
            EXPECT_EQ(quarrion::formatBox(v, digits), printfText(v, digits)) << v << " " << digits;

    // Figures as the forms hold them (a few decimals, the results of divisions) and any
    // bit pattern at all.
    std::mt19937_64 random(55);
    std::uniform_real_distribution<double> exponent(-12, 12);
    for (int i = 0; i < 200000; ++i) {
        const double figure = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        const double tenth = std::round(figure * 10) / 10;
        const double bits = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        const int digits = 1 + static_cast<int>(random() % 17);
        for (const double v : {figure, tenth, bits}) {
            ASSERT_EQ(quarrion::formatBox(v), printfText(v, 15)) << v;
            ASSERT_EQ(quarrion::formatBox(v, digits), printfText(v, digits)) << v << " " << digits;
        }
    }
}

} // namespace
