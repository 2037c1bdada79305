// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mix-proportion notice (配合比通知单) that goes with a mix to the site: the mix's
// record and materials, its masses per m³ and mass ratio, the construction mix for the
// sand and stone moisture measured on site, the batch of one mixer load, the note and the
// lines to sign, as a form the program prints, previews and writes as a PDF.

#include "core/export/FormLayout.h"
#include "core/library/Material.h"
#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// One moisture test of the site's sand and stone, in percent as measured.
struct MoisturePair {
    double sand = 0;
    double stone = 0;
    bool operator==(const MoisturePair&) const = default;
};

// What the notice asks beside the mix: the lab's name (the program's setting), the
// impermeability and frost grades the mix is for ("P8", "F100"; empty for none), up to
// three moisture tests (the morning's and the afternoon's), and the mixer's volume.
struct MixNoticeInputs {
    std::string lab;
    std::string impermeability;
    std::string frost;
    std::vector<MoisturePair> moisture;
    std::optional<double> mixerVolume; // m³
};

inline constexpr std::size_t kMostMoisturePairs = 3;

// The inputs a person types, by name: lab, impermeability ("P8", "p8" or "8"), frost
// ("F100", "f100" or "100"), moisture ("SAND,STONE" in %, 0–100 each: one test more, at
// most three) and volume (the mixer's, m³, more than 0 and at most 100). Refused, in
// Chinese and naming the field, for any other text; `inputs` is then as it was.
StoreStatus setMixNoticeInput(MixNoticeInputs& inputs, std::string_view name, std::string_view text);
// Whether `name` is one of those inputs.
bool isMixNoticeInput(std::string_view name);

// The notice of `mix` (as the register keeps it, or as the document's last mix line gives
// it), with `materials` the library's materials it used (any order; at most one of a
// kind counts). Every figure is printed as the reports print it: the masses with one
// decimal, W/B two, the sand ratio one, the mass ratio as the mix line's; the
// construction mix of each moisture test by the construction-mix calculation (the fly
// ash and slag dry), and one mixer load by the batch calculation, of each construction
// mix, or of the mix itself where no moisture was measured.
FormLayout mixNotice(const SavedMix& mix, const std::vector<Material>& materials,
                     const MixNoticeInputs& inputs);

inline constexpr const char* kMixNoticeTitle = "混凝土配合比通知单";
inline constexpr const char* kMixNoticeNote = "施工时应根据砂、石含水率调整配合比。";

} // namespace quarrion
