// SPDX-License-Identifier: GPL-3.0-or-later
// formatFixed as it was first written: the double expanded exactly into decimal digits
// (base 10^9 limbs), then rounded half away from zero. Slow but plain, with no shortcut
// to get wrong; the tests hold formatFixed to it byte for byte.

#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quarrion {

namespace expansion_detail {

// A non-negative integer in base 10^9 limbs, least significant first; just enough
// arithmetic to expand a double exactly.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t v) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }

    void multiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    std::string digits() const {
        std::string out = std::to_string(limbs_.back());
        char buf[16];
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(*it));
            out += buf;
        }
        return out;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000u;
    std::vector<std::uint32_t> limbs_;
};

// Multiplies by 2^n or 5^n in the largest steps a limb multiplication allows.
inline void multiplyByPower(BigDecimal& n, std::uint32_t base, int exponent) {
    const std::uint32_t bigStep = base == 2 ? (1u << 29) : 1220703125u; // 2^29, 5^13
    const int stepExponent = base == 2 ? 29 : 13;
    while (exponent >= stepExponent) {
        n.multiplyBy(bigStep);
        exponent -= stepExponent;
    }
    std::uint32_t rest = 1;
    while (exponent-- > 0)
        rest *= base;
    if (rest != 1)
        n.multiplyBy(rest);
}

// The exact decimal expansion of |value|: its digits and how many of them stand
// after the decimal point.
inline void expandExactly(double magnitude, std::string& digits, int& fractionDigits) {
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent); // magnitude = mantissa * 2^exponent
    // Scale the 53-bit significand to an integer: magnitude = m * 2^e.
    auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int e = exponent - 53;
    while (m != 0 && (m & 1u) == 0 && e < 0) {
        m >>= 1;
        ++e;
    }
    BigDecimal n(m);
    if (e >= 0) {
        multiplyByPower(n, 2, e);
        fractionDigits = 0;
    } else {
        // m / 2^k = m * 5^k / 10^k
        multiplyByPower(n, 5, -e);
        fractionDigits = -e;
    }
    digits = n.digits();
}

} // namespace expansion_detail

inline std::string formatFixedByExpansion(double value, int decimals) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (decimals < 0)
        decimals = 0;

    std::string digits;
    int fractionDigits = 0;
    if (value == 0) {
        digits = "0";
    } else {
        expansion_detail::expandExactly(std::fabs(value), digits, fractionDigits);
    }
    // Make the fraction at least decimals + 1 digits long, so the first dropped digit exists.
    if (fractionDigits < decimals + 1) {
        digits.append(static_cast<std::size_t>(decimals + 1 - fractionDigits), '0');
        fractionDigits = decimals + 1;
    }
    // Make sure there is at least one integer digit.
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits + 1 - static_cast<int>(digits.size())), '0');

    const std::size_t keep = digits.size() - static_cast<std::size_t>(fractionDigits - decimals);
    // Half away from zero: the magnitude rounds up when the first dropped digit is 5 or more.
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
        }
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string out;
    out.reserve(digits.size() + 2);
    if (std::signbit(value))
        out += '-'; // as printf: the sign of the value, even where the digits are all zero
    out.append(digits, 0, integerDigits);
    if (decimals > 0) {
        out += '.';
        out.append(digits, integerDigits, std::string::npos);
    }
    return out;
}

} // namespace quarrion
