// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/NumberText.h"
#include "core/report/RoundTo.h"
#include "support/ExpandedFixedText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using quarrion::formatBox;
using quarrion::formatFixed;
using quarrion::formatFixedByExpansion;
using quarrion::parseBox;
using quarrion::RoundTo;

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// Half away from zero on the exact decimal expansion; glibc's printf would give the
// even digit on the exact ties.
const FixedCase kFixedCases[] = {
    // exact ties at every decimal count
    {0.5, 0, "1"},
    {1.5, 0, "2"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {2.25, 1, "2.3"},
    {68.25, 1, "68.3"},
    {-2.25, 1, "-2.3"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {1.0625, 3, "1.063"},
    {0.0625, 3, "0.063"},
    {-1.0625, 3, "-1.063"},
    // near ties decide by the double's exact value
    {0.15, 1, "0.1"},   // 0.1499999999999999944...
    {0.35, 1, "0.3"},   // 0.34999999999999997...
    {1.005, 2, "1.00"}, // 1.00499999999999989...
    {2.675, 2, "2.67"},
    {0.45, 1, "0.5"}, // 0.450000000000000011...
    // plain figures
    {0.35, 3, "0.350"},
    {1206.9, 1, "1206.9"},
    {-5, 1, "-5.0"},
    {0, 1, "0.0"},
    {0, 0, "0"},
    {0, 3, "0.000"},
    {296, 1, "296.0"},
    {0.60, 2, "0.60"},
    {42, 0, "42"},
    {9.99, 1, "10.0"},
    {99.95, 1, "100.0"}, // 99.9500000000000028...
    {999.5, 0, "1000"},
    {-999.5, 0, "-1000"},
    // as printf: the sign stays where the digits round to zero
    {-0.04, 1, "-0.0"},
    {-0.0, 1, "-0.0"},
    // large and small magnitudes, never an exponent
    {1e15, 1, "1000000000000000.0"},
    {999999999999999.9, 1, "999999999999999.9"},
    {123456789012345.67, 2, "123456789012345.67"},
    {1e21, 0, "1000000000000000000000"},
    {1e-300, 3, "0.000"},
    {5e-324, 1, "0.0"},
    {0.0005, 3, "0.001"}, // 0.000500000000000000010...
    {0.0015, 3, "0.002"}, // 0.00150000000000000003...
    {0.0025, 3, "0.003"}, // 0.00250000000000000005...
};

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheExactExpansion) {
    for (const auto& c : kFixedCases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals << " decimals";
}

TEST(FormatFixed, IsExactForHugeValues) {
    // 1e300 is the integer
    // 1000000000000000052504760255204420248704468581108159154915854115111802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115467196834763571264.
    const std::string text = formatFixed(1e300, 1);
    EXPECT_EQ(text.size(), 301u + 2u);
    EXPECT_EQ(text.substr(0, 20), "10000000000000000525");
    EXPECT_EQ(text.substr(text.size() - 2), ".0");
    const std::string biggest = formatFixed(DBL_MAX, 0);
    EXPECT_EQ(biggest.size(), 309u);
    EXPECT_EQ(biggest.substr(0, 17), "17976931348623157");
    EXPECT_EQ(formatFixed(-DBL_MAX, 2).substr(0, 4), "-179");
}

TEST(FormatFixed, AgreesWithPrintfAwayFromTies) {
    // Values that are not exact ties must round as printf does.
    const double values[] = {0.1, 0.2, 1.0 / 3, 2.0 / 3, 123.456, -98.7654, 1e10 / 7, 0.049999, 1234.5678};
    for (double v : values) {
        for (int d = 0; d <= 3; ++d) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%.*f", d, v);
            EXPECT_EQ(formatFixed(v, d), buf) << v << " " << d;
        }
    }
}

TEST(FormatFixed, NonFiniteValuesAreNamed) {
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 1), "inf");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 1), "-inf");
    EXPECT_EQ(formatFixed(std::nan(""), 1), "nan");
}

// formatFixed takes to_chars's correctly rounded digits and works out the exact
// expansion only at the exact ties; every text must be the one the plain expansion
// gives.
testing::AssertionResult asTheExpansion(double value, int decimals) {
    const std::string text = formatFixed(value, decimals);
    const std::string expected = formatFixedByExpansion(value, decimals);
    if (text == expected)
        return testing::AssertionSuccess();
    char bits[32];
    std::snprintf(bits, sizeof bits, "%a", value);
    return testing::AssertionFailure() << bits << " with " << decimals << " decimals gives \"" << text
                                       << "\", the expansion \"" << expected << '"';
}

TEST(FormatFixed, MatchesTheExpansionOnTiesAndEdges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {
        // ties at one decimal count or another, with carries through nines
        0.5, 1.5, 2.5, -2.5, 2.25, -2.25, 0.125, -0.125, 0.0625, 1.0625, 0.03125, 9.5, 99.5, 999.75, -999.5,
        9.96875, 0.96875, 4503599627370495.5, -4503599627370495.5, 2251799813685247.75,
        // near ties, on either side
        1.005, 2.675, 0.15, 0.35, 0.45, -0.05, 0.0005, 0.0015, 0.0025, 68.25, 99.95, 38.225,
        std::nextafter(2.25, 0.0), std::nextafter(2.25, 3.0), std::nextafter(0.5, 0.0),
        std::nextafter(0.5, 1.0),
        // near 2^53 and 1e15, where the last integer bits decide
        1e15, 1e15 + 0.125, 1e15 + 0.25, 1e15 + 0.5, 999999999999999.9, 9007199254740991.0,
        9007199254740993.0, 4503599627370496.5, 1e16, 1e17,
        // huge: long exact integers
        1e21, 1e22, 1e23, 1e300, -1e300, DBL_MAX, -DBL_MAX,
        // small and subnormal
        1e-5, 4.9e-5, 5e-5, 1e-300, DBL_MIN, -DBL_MIN, 5e-324, -5e-324, 2.2250738585072009e-308,
        // zeros, signs, non-finite
        0.0, -0.0, -0.04, -0.4, nan, -nan, inf, -inf};
    for (double v : values)
        for (int d = 0; d <= 6; ++d)
            EXPECT_TRUE(asTheExpansion(v, d));

    // Wide decimal counts, the subnormals' ties among them (2^-1074 is one at 1073).
    const struct {
        double value;
        int decimals;
    } wide[] = {
        {0.1, 20},           {1.0 / 3, 60},   {0.1, 100},           {-0.1, 400},     {1e300, 17},
        {DBL_MAX, 80},       {DBL_MIN, 1022}, {DBL_MIN, 1021},      {DBL_MIN, 1100}, {5e-324, 1073},
        {-5e-324, 1073},     {5e-324, 1074},  {5e-324, 1072},       {0x1.8p-60, 60}, {0x1.fffffp-40, 60},
        {0x1.fffffp-40, 59}, {0.0, 500},      {-0.0, 500},          {2.5, -1},       {2.5, -100},
        {-0.5, -3},          {nan, 400},      {-inf, 400},          {0x1p-73, 72},   {0x1.8p-1073, 1073},
        {0.999999, 5},       {999999.999, 2}, {-999999.9999995, 6}, {9.5, 0},        {-99.999, 1},
    };
    for (const auto& c : wide)
        EXPECT_TRUE(asTheExpansion(c.value, c.decimals));
}

// A million random values in all, in four kinds, each with 0 to 4 decimals.
constexpr int kRandomValuesOfEachKind = 250000;

struct RandomFigures {
    std::mt19937_64 random{20110601};
    std::uniform_int_distribution<int> decimals{0, 4};
};

TEST(FormatFixed, MatchesTheExpansionOnRandomBits) {
    // Over the whole double range, infinities and NaNs among them.
    RandomFigures r;
    for (int i = 0; i < kRandomValuesOfEachKind; ++i)
        ASSERT_TRUE(asTheExpansion(std::bit_cast<double>(r.random()), r.decimals(r.random)));
}

TEST(FormatFixed, MatchesTheExpansionOnReportFigures) {
    // Tenths to ten-thousandths of an integer, as the reports' inputs are typed.
    RandomFigures r;
    std::uniform_int_distribution<long long> units(-10000000, 10000000);
    const double divisors[] = {10.0, 100.0, 1000.0, 10000.0};
    for (int i = 0; i < kRandomValuesOfEachKind; ++i)
        ASSERT_TRUE(
            asTheExpansion(static_cast<double>(units(r.random)) / divisors[i % 4], r.decimals(r.random)));
}

TEST(FormatFixed, MatchesTheExpansionOnComputedFigures) {
    // Products and quotients, as a report's results come out of the arithmetic.
    RandomFigures r;
    std::uniform_real_distribution<double> magnitude(0.0, 3000.0);
    for (int i = 0; i < kRandomValuesOfEachKind; ++i)
        ASSERT_TRUE(asTheExpansion(magnitude(r.random) * magnitude(r.random) / 3000.0, r.decimals(r.random)));
}

TEST(FormatFixed, MatchesTheExpansionOnRandomTies) {
    // Odd multiples of 2^-(d + 1): every one an exact tie at d decimals.
    RandomFigures r;
    std::uniform_int_distribution<long long> odd(-(1ll << 50), 1ll << 50);
    for (int i = 0; i < kRandomValuesOfEachKind; ++i) {
        const int d = r.decimals(r.random);
        ASSERT_TRUE(asTheExpansion(std::ldexp(static_cast<double>(odd(r.random) | 1), -(d + 1)), d));
    }
}

struct RoundCase {
    double value;
    int n;
    double units; // the result is units * 10^-n, multiplied out as RoundTo does
};

TEST(RoundTo, HalvesGoTowardsPlusInfinity) {
    const double unit[] = {0, 0.1, 0.01, 0.001, 0.0001};
    const RoundCase cases[] = {
        {2.25, 1, 23},         {-2.25, 1, -22},
        {-0.04, 1, 0},         {0.15, 1, 2}, // 0.15 * 10 is exactly 1.5
        {1.005, 2, 100},                     // 1.005 * 100 is just below 100.5
        {0.595, 2, 60},        {27.405, 1, 274},
        {68.25, 1, 683},       {1.0005, 3, 1001}, // 1.0005 * 1000 comes to exactly 1000.5
        {2.0004999, 4, 20005}, {38.225, 1, 382},
        {-1.5, 1, -15},        {-1.45, 1, -14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTo(c.value, c.n), c.units * unit[c.n]) << c.value << " to " << c.n;
}

TEST(RoundTo, MultipliesByTheDoubleConstants) {
    // floor(x * 100 + 0.5) * 0.01 is not the nearest double to 0.70.
    EXPECT_EQ(RoundTo(0.7012, 2), 70.0 * 0.01);
    EXPECT_NE(RoundTo(0.7012, 2), 0.70);
    EXPECT_EQ(RoundTo(12.34, 1), 123.0 * 0.1);
}

TEST(RoundTo, OtherDecimalCountsReturnTheValue) {
    for (int n : {0, 5, -1, 100})
        EXPECT_EQ(RoundTo(1.23456789, n), 1.23456789) << n;
}

TEST(RoundTo, LargeValues) {
    EXPECT_EQ(RoundTo(1e15, 1), 1e15 * 10 * 0.1);
    EXPECT_EQ(RoundTo(1e300, 2), std::floor(1e300 * 100 + 0.5) * 0.01);
}

TEST(FormatBox, FifteenSignificantDigits) {
    EXPECT_EQ(formatBox(296), "296");
    EXPECT_EQ(formatBox(0.35), "0.35");
    EXPECT_EQ(formatBox(296 * 0.35), "103.6");
    EXPECT_EQ(formatBox(0.7000000000000001), "0.7");
    EXPECT_EQ(formatBox(79.9 / 296), "0.269932432432432");
    EXPECT_EQ(formatBox(171.015), "171.015");
    EXPECT_EQ(formatBox(0), "0");
    EXPECT_EQ(formatBox(-5), "-5");
    EXPECT_EQ(formatBox(1e20), "1e+20");
    EXPECT_EQ(formatBox(35.6f, 6), "35.6");
}

TEST(ParseBox, AcceptsDecimalNumbersWithBlanksAround) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"296", 296},       {" 296 ", 296}, {"\t0.35\t", 0.35},
        {"296.00", 296},    {"-0.1", -0.1}, {"+5", 5},
        {".5", 0.5},        {"5.", 5},      {"1e3", 1000},
        {"2.5E-1", 0.25},   {"0", 0},       {"-0", -0.0},
        {" \t 42 \t ", 42}, {"1e-400", 0},  {"1.7976931348623157e308", DBL_MAX},
    };
    for (const auto& c : cases) {
        double v = -12345;
        EXPECT_TRUE(parseBox(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(ParseBox, RefusesWhatIsNotANumber) {
    const char* cases[] = {"",       " ",     "\t",    "abc",  "12a",  "1 2",   "1,5",
                           "nan",    "inf",   "-inf",  "NaN",  "0x10", "0x1p3", "1e",
                           "1e+",    "e5",    ".",     "+",    "-",    "--1",   "1e999",
                           "-1e400", "2e308", "1.5.2", "１２", "\n5",  "5\n",   "infinity"};
    for (const char* text : cases) {
        double v = 7;
        EXPECT_FALSE(parseBox(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 7) << text;
    }
}

} // namespace
