// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A mix kept in the register (配合比台账): the lab's number for it, where it is used, its
// masses per m³ as the report that designed it printed them, the materials it used from
// the library, and its status. The input checks of its fields; every refusal in Chinese.

#include "core/library/Material.h"
#include "core/library/StoreStatus.h"
#include "core/report/MixProportion.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

struct PrintedMix;

enum class MixStatus { Trial, Confirmed, Retired };

inline constexpr std::array<MixStatus, 3> kMixStatuses = {MixStatus::Trial, MixStatus::Confirmed,
                                                          MixStatus::Retired};

// The status as the database keeps it ("trial", "confirmed", "retired").
std::string_view statusId(MixStatus status);
// The status as the program shows it ("试配", "确认", "停用").
std::string_view statusTitle(MixStatus status);
// The status named by its title or its id; nothing for any other text.
std::optional<MixStatus> statusNamed(std::string_view name);

struct SavedMix {
    std::int64_t id = 0;         // the record's number in the database; 0 before it is stored
    std::string number;          // the lab's own, unique ("PB-2026-031")
    std::string project;         // 工程名称
    std::string part;            // 使用部位
    std::optional<double> grade; // fcu,k in MPa: 10, 15, …, 100 (C10 … C100)
    std::optional<double> slump; // mm
    std::string method;          // 质量法, 体积法, 试配调整, …
    // kg per m³ with one decimal, as the mix line printed them; `carried` says whether
    // the line carried the water reducer (masses.admixture is 0 where it did not).
    MixProportion masses;
    Admixture carried = Admixture::Without;
    double wb = 0;                     // W/B with two decimals, as a report prints it
    double sandRatio = 0;              // βs in % with one decimal
    std::vector<MaterialId> materials; // from the library, one of a kind at most, by id
    std::string date;                  // YYYY-MM-DD; today where a saved mix gave none
    std::string designer;
    MixStatus status = MixStatus::Trial;
    std::string notes;
    std::string report; // the report that printed the mix line, as the document held it
    // Counts the stored changes, as a material's does.
    std::int64_t revision = 0;

    bool operator==(const SavedMix&) const = default;
};

// A field a person fills in (the command line's FIELD=VALUE, the register's form).
struct SavedMixField {
    std::string_view name;  // "project"
    std::string_view label; // "工程名称"
};
// number, project, part, grade, slump, method, designer, date, status, notes.
const std::vector<SavedMixField>& savedMixFields();
const SavedMixField* findSavedMixField(std::string_view name);

// Puts `text` into the field as a person types it: blanks at either end do not count,
// empty text clears it; a grade reads as "30" or "C30", a status as its title or id.
// Refused when the text is no value of the field; the range checks are checkSavedMix's.
StoreStatus setSavedMixField(SavedMix& mix, const SavedMixField& field, std::string_view text);

// Takes the masses of a printed mix line and the W/B and sand ratio they give, as a
// report prints them. Refused for masses outside 0–10,000 kg, and for a mix without
// binder or without aggregate (no W/B or sand ratio).
StoreStatus setPrintedMasses(SavedMix& mix, const PrintedMix& printed);

// Every check a mix passes before it is saved: the number non-empty, at most 100
// characters and on one line; the grade given and one of C10 … C100; the slump 0–300 mm;
// the texts valid UTF-8 of at most their lengths without control characters (but for
// the notes' line breaks and tabs); the date a real one; the masses as setPrintedMasses
// takes them.
StoreStatus checkSavedMix(const SavedMix& mix);

// "C30".
std::string gradeTitle(double grade);

} // namespace quarrion
