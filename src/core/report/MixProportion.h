// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace quarrion {

// Which fields a mass or ratio line, or a row of mix boxes, carries.
enum class Admixture { Without, With };

inline constexpr std::size_t materialCount(Admixture a) {
    return a == Admixture::With ? 7 : 6;
}

// One concrete mix in kg (per cubic metre unless a calculator says otherwise), in the
// order of every mass line, ratio line and row of mix boxes.
struct MixProportion {
    double cement = 0;
    double flyAsh = 0;
    double slag = 0;
    double sand = 0;
    double stone = 0;
    double water = 0;
    double admixture = 0; // only where a water reducer is carried

    // The field names as the boxes and the command line call them, in order.
    static constexpr std::array<std::string_view, 7> kNames = {"cement", "flyAsh", "slag",     "sand",
                                                               "stone",  "water",  "admixture"};
    // The materials as the dialogs label their boxes, in the same order.
    static constexpr std::array<std::string_view, 7> kLabels = {"水泥", "粉煤灰", "矿渣粉", "砂",
                                                                "石子", "水",     "减水剂"};

    double& operator[](std::size_t i);
    double operator[](std::size_t i) const;
    // The six materials without the admixture: the mix's calculated fresh density.
    double total() const { return cement + flyAsh + slag + sand + stone + water; }
    // Each material over cement (cement's own ratio is 1); the fields past `materials` are 0.
    MixProportion ratiosToCement(Admixture materials) const;

    bool operator==(const MixProportion&) const = default;
};

} // namespace quarrion
