#pragma once

#include <array>
#include <string_view>

namespace quarrion {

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

    double& operator[](std::size_t i);
    double operator[](std::size_t i) const;
    double total() const { return cement + flyAsh + slag + sand + stone + water; }
};

// Which fields a mass or ratio line carries.
enum class Admixture { Without, With };

inline constexpr std::size_t materialCount(Admixture a) {
    return a == Admixture::With ? 7 : 6;
}

} // namespace quarrion
