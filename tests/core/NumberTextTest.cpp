#include "core/report/NumberText.h"
#include "core/report/RoundTo.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using quarrion::formatBox;
using quarrion::formatFixed;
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
