// SPDX-License-Identifier: GPL-3.0-or-later
// Every GB18030 code, as bytes written out here rather than by the code page under test,
// for the core's and the desktop program's round trips.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarrion {

// The 23,940 two-byte codes: lead 81–FE, trail 40–7E and 80–FE.
inline std::string gb18030TwoByteCodes() {
    std::string bytes;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) {
                bytes += static_cast<char>(lead);
                bytes += static_cast<char>(trail);
            }
    return bytes;
}

// The four-byte codes from `first` to `last` (each written as its four bytes: 0x81308130),
// in order.
inline std::string gb18030FourByteCodes(std::uint32_t first, std::uint32_t last) {
    auto index = [](std::uint32_t code) {
        const std::uint32_t b1 = code >> 24, b2 = (code >> 16) & 0xFF, b3 = (code >> 8) & 0xFF,
                            b4 = code & 0xFF;
        return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
    };
    std::string bytes;
    for (std::uint32_t i = index(first); i <= index(last); ++i) {
        bytes += static_cast<char>(0x81 + i / 12600);
        bytes += static_cast<char>(0x30 + i / 1260 % 10);
        bytes += static_cast<char>(0x81 + i / 10 % 126);
        bytes += static_cast<char>(0x30 + i % 10);
    }
    return bytes;
}

// The 39,420 four-byte codes of the Basic Multilingual Plane (U+0080 … U+FFFF, those
// without a two-byte code) and the 1,048,576 of the supplementary planes.
inline std::string gb18030FourByteBmpCodes() {
    return gb18030FourByteCodes(0x81308130, 0x8431A439);
}
inline std::string gb18030SupplementaryCodes() {
    return gb18030FourByteCodes(0x90308130, 0xE3329A35);
}

} // namespace quarrion
