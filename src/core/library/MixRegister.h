// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The register of saved mixes (配合比台账) as the program and the command line use it,
// whatever keeps it: the library's SQLite file (SqliteMaterialStore) today, a database
// server later. Nothing outside an implementation sees SQL.
//
// A saved mix is never removed and its masses are never changed: a changed mix is saved
// under a new number. Every change is checked first and is whole or not made at all; a
// refusal leaves the register as it was and says why in Chinese.

#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

struct MixQuery {
    // Mixes whose number, project or part holds this text (Latin letters in either
    // case); empty: every mix.
    std::string text;
    std::optional<MixStatus> status; // none: every status
};

// The order of a listing: by the saved order (the ids), or by one of a mix's fields,
// rising or falling; mixes equal in that field in the order they were saved. A figure not
// given comes before every figure, and the statuses go 试配, 确认, 停用.
struct MixOrder {
    enum class Field {
        Saved,
        Number,
        Project,
        Part,
        Grade,
        Slump,
        Method,
        Water,
        Cement,
        FlyAsh,
        Slag,
        Sand,
        Stone,
        Admixture,
        Wb,
        SandRatio,
        Date,
        Designer,
        Status,
        Notes,
    };
    Field field = Field::Saved;
    bool descending = false;
};

class MixRegister {
public:
    virtual ~MixRegister() = default;

    // Whether changes are refused, and the words that say why (as the material library's).
    virtual bool readOnly() const = 0;
    virtual std::string readOnlyReason() const = 0;

    // The mixes the query asks for, in the order they were saved, each without its
    // report (which findMix gives).
    virtual StoreResult<std::vector<SavedMix>> listMixes(const MixQuery& query) = 0;
    // The same mixes by their ids alone, in `order`, and how many the register holds in
    // all: what a list of many thousand mixes reads first, before the few it shows.
    struct MixIds {
        std::vector<std::int64_t> ids;
        std::int64_t total = 0;
    };
    virtual StoreResult<MixIds> listMixIds(const MixQuery& query, const MixOrder& order) = 0;
    // The mixes of those ids, each without its report, in the order of `ids`; an id the
    // register does not hold (any more) is left out.
    virtual StoreResult<std::vector<SavedMix>> readMixes(const std::vector<std::int64_t>& ids) = 0;
    // The mix of that number with its report, or NotFound.
    virtual StoreResult<SavedMix> findMix(std::string_view number) = 0;

    // Saves a new mix (its id and revision are ignored; a date not given is today's; its
    // W/B and sand ratio are those of its masses) and returns it as stored. Refused
    // (Duplicate) where the number is taken, NotFound for a material not in the
    // library; an archived material may be referred to.
    virtual StoreResult<SavedMix> saveMix(const SavedMix& mix) = 0;
    // Gives the mix of that number the status; returns it as stored.
    virtual StoreResult<SavedMix> setMixStatus(std::string_view number, MixStatus status) = 0;
    // Stores the record's own fields of the mix with its id (project, part, grade, slump,
    // method, designer, date, status, notes) if its revision is the stored one (Conflict
    // otherwise); its number, masses, ratios, materials and report stay as saved.
    virtual StoreResult<SavedMix> updateMix(const SavedMix& mix) = 0;
};

} // namespace quarrion
