// SPDX-License-Identifier: GPL-3.0-or-later
// The register of saved mixes in the library's SQLite file: SqliteMaterialStore's
// MixRegister half (the tables are the schema's second migration).
#include "core/library/SqliteMaterialStore.h"

#include "core/report/ReportText.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace quarrion {

namespace {

using Kind = StoreStatus::Kind;

// The order here is a contract with readMixRow, which reads by position: id is 0, revision 20, and
// the report that selectMixes may append is 21. A column put in the middle shifts every index
// after it. The text stops before FROM so that selectMixes can add that last column.
constexpr std::string_view kMixColumns =
    "SELECT id, number, project, part, grade, slump, method, water, cement, fly_ash, slag, sand, stone, "
    "admixture, wb, sand_ratio, dated_on, designer, status, notes, revision";

// The row kMixColumns gave (and the report after them, where asked); false for a status
// this program does not know.
bool readMixRow(const SqliteStatement& s, SavedMix& m, bool withReport) {
    // Read before any field is set, so that a row refused for its status leaves `m` as it was.
    const auto status = statusNamed(s.text(18));
    if (!status)
        return false;
    m.id = s.integer(0);
    m.number = s.text(1);
    m.project = s.text(2);
    m.part = s.text(3);
    m.grade = s.number(4);
    m.slump = s.number(5);
    m.method = s.text(6);
    m.masses.water = s.number(7).value_or(0);
    m.masses.cement = s.number(8).value_or(0);
    m.masses.flyAsh = s.number(9).value_or(0);
    m.masses.slag = s.number(10).value_or(0);
    m.masses.sand = s.number(11).value_or(0);
    m.masses.stone = s.number(12).value_or(0);
    // NULL and 0 differ here: NULL reads as Without with a mass of 0, a stored 0 as With and a
    // mass of 0. bindMixRow keeps the same distinction when writing.
    const auto admixture = s.number(13);
    m.carried = admixture ? Admixture::With : Admixture::Without;
    m.masses.admixture = admixture.value_or(0);
    m.wb = s.number(14).value_or(0);
    m.sandRatio = s.number(15).value_or(0);
    m.date = s.text(16);
    m.designer = s.text(17);
    m.status = *status;
    m.notes = s.text(19);
    m.revision = s.integer(20);
    if (withReport)
        m.report = s.text(21);
    return true;
}

StoreStatus mixNotFound(std::string_view number) {
    // saveMix relies on this kind to tell a free number from a read that failed.
    return StoreStatus::refused(Kind::NotFound,
                                "配合比台账中没有编号为“" + std::string(number) + "”的配合比。");
}

StoreStatus numberTaken(std::string_view number) {
    return StoreStatus::refused(Kind::Duplicate,
                                "配合比台账中已有编号为“" + std::string(number) +
                                    "”的配合比，不能重复保存；修改后的配合比请用新的编号保存。",
                                "number");
}

// "编号3“P·O 42.5”"
std::string named(const Material& m) {
    return "编号" + std::to_string(m.id) + "“" + m.name + "”";
}

// The id and the revision are not named: saveMix takes the id from lastInsertId, and the revision
// starts at the table's own default. The 19 columns, the 19 placeholders and the indexes in
// bindMixRow must change together.
constexpr std::string_view kInsertMix =
    "INSERT INTO saved_mix (number, project, part, grade, slump, method, water, cement, "
    "fly_ash, slag, sand, stone, admixture, wb, sand_ratio, dated_on, designer, status, notes) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The parameters of kInsertMix, in its order: the admixture NULL where the mix carries
// none.
void bindMixRow(SqliteStatement& s, const SavedMix& saved) {
    const MixProportion& m = saved.masses;
    s.bind(1, std::string_view(saved.number))
        .bind(2, std::string_view(saved.project))
        .bind(3, std::string_view(saved.part))
        .bind(4, saved.grade)
        .bind(5, saved.slump)
        .bind(6, std::string_view(saved.method))
        .bind(7, m.water)
        .bind(8, m.cement)
        .bind(9, m.flyAsh)
        .bind(10, m.slag)
        .bind(11, m.sand)
        .bind(12, m.stone);
    if (saved.carried == Admixture::With)
        s.bind(13, m.admixture);
    else
        s.bindNull(13);
    s.bind(14, saved.wb)
        .bind(15, saved.sandRatio)
        .bind(16, std::string_view(saved.date))
        .bind(17, std::string_view(saved.designer))
        .bind(18, statusId(saved.status))
        .bind(19, std::string_view(saved.notes));
}

// Each material once, in ascending order.
std::vector<MaterialId> distinctMaterials(std::vector<MaterialId> materials) {
    // Sorting comes first because std::unique drops only neighbouring repeats: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7. saveMix inserts one reference for each entry left.
    std::sort(materials.begin(), materials.end());
    materials.erase(std::unique(materials.begin(), materials.end()), materials.end());
    return materials;
}

} // namespace

// Appends to the `materials` of each mix, which must be empty on entry, and returns SQLITE_DONE on
// success. After another code some mixes may be filled and others not, so the caller must discard
// them, as selectMixes does.
int SqliteMaterialStore::readMixMaterials(std::vector<SavedMix>& mixes) {
    // A few mixes: each one's references by its id. Many: every reference from the first
    // mix's id to the last's, in the order of the mixes (ascending ids), so that each
    // finds its mix walking on.
    constexpr std::size_t kFew = 1000;
    // 1000 mixes mean 1000 short runs of one prepared statement; 1001 mean a single run over the
    // range of ids.
    const bool few = mixes.size() <= kFew;
    SqliteStatement uses =
        db_.prepare(few ? "SELECT mix_id, material_id FROM saved_mix_material WHERE mix_id = ? "
                          "ORDER BY material_id"
                        : "SELECT mix_id, material_id FROM saved_mix_material WHERE mix_id "
                          "BETWEEN ? AND ? ORDER BY mix_id, material_id");
    if (!uses)
        return db_.errorCode();
    // Also the answer for an empty list, where the loop below never steps.
    int code = SQLITE_DONE;
    if (few) {
        for (SavedMix& mix : mixes) {
            // SQLite does not take new values for a statement in the middle of a run, so the reset
            // has to come before the bind.
            uses.reset();
            uses.bind(1, mix.id);
            while ((code = uses.step()) == SQLITE_ROW)
                mix.materials.push_back(uses.integer(1));
            if (code != SQLITE_DONE)
                return code;
        }
        return code;
    }
    // front() and back() need at least one mix, which holds because this path starts above kFew.
    uses.bind(1, mixes.front().id).bind(2, mixes.back().id);
    std::size_t at = 0;
    while ((code = uses.step()) == SQLITE_ROW) {
        const std::int64_t mix = uses.integer(0);
        // The range can hold references of mixes that are not in the list. With mixes 3, 8 and 9,
        // a reference of mix 5 moves `at` to 8, matches nothing and is passed over; the next one
        // of mix 8 still finds its place.
        while (at < mixes.size() && mixes[at].id < mix)
            ++at;
        if (at < mixes.size() && mixes[at].id == mix)
            mixes[at].materials.push_back(uses.integer(1));
    }
    return code;
}

StoreResult<std::vector<SavedMix>>
SqliteMaterialStore::selectMixes(std::string_view where, bool withReports,
                                 const std::function<void(SqliteStatement&)>& bind) {
    // `where` is empty or starts with a space, and goes into the SQL as it stands, so values
    // belong in placeholders filled by `bind`. The mixes come back in ascending id, which both
    // readMixMaterials and the binary search in readMixes depend on.
    StoreResult<std::vector<SavedMix>> out;
    std::string sql(kMixColumns);
    // A scalar subquery gives NULL where there is no report, so a mix without one stays in the
    // result; an inner join would drop it.
    if (withReports)
        sql += ", (SELECT report FROM saved_mix_report WHERE mix_id = saved_mix.id)";
    SqliteStatement s = db_.prepare(sql + " FROM saved_mix" + std::string(where) + " ORDER BY id");
    if (!s) {
        out.status = failed(db_.errorCode());
        return out;
    }
    bind(s);
    int code;
    while ((code = s.step()) == SQLITE_ROW) {
        SavedMix m;
        // A mix whose status is unknown is left out without an error, so looking it up by its
        // number ends in NotFound.
        if (readMixRow(s, m, withReports))
            out.value.push_back(std::move(m));
    }
    if (code == SQLITE_DONE && !out.value.empty())
        code = readMixMaterials(out.value);
    // Covers a failure in either read: no mixes are returned rather than some, or some without
    // their materials.
    if (code != SQLITE_DONE) {
        out.value.clear();
        out.status = failed(code);
    }
    return out;
}

StoreStatus SqliteMaterialStore::readMixInto(SavedMix& mix, std::string_view number) {
    // `mix` is assigned only once a row is found, so a refusal or failure leaves it unchanged.
    auto rows = selectMixes(" WHERE number = ?", true, [&](SqliteStatement& s) { s.bind(1, number); });
    if (!rows.ok())
        return rows.status;
    if (rows.value.empty())
        return mixNotFound(number);
    mix = std::move(rows.value.front());
    return {};
}

namespace {

// The WHERE clause of a query and the binding of its values.
struct MixFilter {
    // Empty, or a clause with its leading space, ready to follow the table's name.
    std::string where;
    // Empty exactly when the query has no text; bind takes that as the sign that the three LIKE
    // placeholders are absent.
    std::string pattern;
    std::optional<MixStatus> status;

    explicit MixFilter(const MixQuery& query) : status(query.status) {
        // LIKE with its wildcards and its escape character taken literally in the text.
        pattern = "%";
        // The text C30_5% becomes %C30\_5\%%: the outer signs match anything around it, the
        // escaped ones only themselves.
        for (char c : query.text) {
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
        pattern += '%';
        // The parentheses matter once a status follows: AND binds tighter than OR, so without them
        // the status would restrict only the match on `part`.
        if (!query.text.empty())
            where = " WHERE (number LIKE ? ESCAPE '\\' OR project LIKE ? ESCAPE '\\' OR part LIKE ? ESCAPE "
                    "'\\')";
        if (query.status)
            where += where.empty() ? " WHERE status = ?" : " AND status = ?";
        // An empty text has left "%%" in the pattern, which bind would otherwise put into
        // placeholders that `where` does not have.
        if (query.text.empty())
            pattern.clear();
    }

    void bind(SqliteStatement& s) const {
        // The index runs on from the text to the status: the status is parameter 4 after a text
        // and parameter 1 without one.
        int i = 1;
        if (!pattern.empty())
            for (; i <= 3; ++i)
                s.bind(i, std::string_view(pattern));
        if (status)
            s.bind(i, statusId(*status));
    }
};

// The column a listing sorts by for the field: a text not given as an empty one, a figure
// not given first (SQLite puts NULL before every number).
std::string_view sortKey(MixOrder::Field field) {
    using F = MixOrder::Field;
    // The keys are fixed SQL, never text from the query, because a column or expression to sort by
    // cannot be bound as a value.
    switch (field) {
    case F::Saved:
        return "id";
    case F::Number:
        return "number";
    case F::Project:
        return "ifnull(project, '')";
    case F::Part:
        return "ifnull(part, '')";
    case F::Grade:
        return "grade";
    case F::Slump:
        return "slump";
    case F::Method:
        return "ifnull(method, '')";
    case F::Water:
        return "water";
    case F::Cement:
        return "cement";
    case F::FlyAsh:
        return "fly_ash";
    case F::Slag:
        return "slag";
    case F::Sand:
        return "sand";
    case F::Stone:
        return "stone";
    case F::Admixture:
        return "admixture";
    case F::Wb:
        return "wb";
    case F::SandRatio:
        return "sand_ratio";
    case F::Date:
        return "ifnull(dated_on, '')";
    case F::Designer:
        return "ifnull(designer, '')";
    case F::Status:
        // Sorts by stage, where the stored words would put confirmed before trial. The words must
        // match those statusId writes.
        return "CASE status WHEN 'trial' THEN 0 WHEN 'confirmed' THEN 1 ELSE 2 END";
    case F::Notes:
        return "ifnull(notes, '')";
    }
    // Reached only by a value outside the cases above. An empty key makes the ORDER BY invalid, so
    // a new field needs its own case.
    return {};
}

// The ORDER BY of a listing; mixes equal in the field in the order saved.
std::string orderBy(const MixOrder& order) {
    const std::string direction = order.descending ? " DESC" : "";
    // Ids are unique, so this order needs no second key.
    if (order.field == MixOrder::Field::Saved)
        return " ORDER BY id" + direction;
    // The direction applies to the field alone. With grades 30, 40 and 30 for mixes 4, 7 and 9,
    // descending gives 7, 4, 9: the equal ones still go by ascending id.
    return " ORDER BY " + std::string(sortKey(order.field)) + direction + ", id";
}

} // namespace

StoreResult<std::vector<SavedMix>> SqliteMaterialStore::listMixes(const MixQuery& query) {
    const MixFilter filter(query);
    return selectMixes(filter.where, false, [&](SqliteStatement& s) { filter.bind(s); });
}

StoreResult<MixRegister::MixIds> SqliteMaterialStore::listMixIds(const MixQuery& query,
                                                                 const MixOrder& order) {
    // Gives ids only, so that a long listing can be sorted without reading its mixes; readMixes
    // then fetches those wanted and keeps their order. `total` counts the whole table, whatever
    // the filter.
    StoreResult<MixIds> out;
    const MixFilter filter(query);
    SqliteStatement s = db_.prepare("SELECT id FROM saved_mix" + filter.where + orderBy(order));
    SqliteStatement count = db_.prepare("SELECT count(*) FROM saved_mix");
    if (!s || !count) {
        out.status = failed(db_.errorCode());
        return out;
    }
    filter.bind(s);
    int code;
    while ((code = s.step()) == SQLITE_ROW)
        out.value.ids.push_back(s.integer(0));
    // The count must give a row, so SQLITE_ROW is its success and is turned back into SQLITE_DONE
    // for the check below.
    if (code == SQLITE_DONE && (code = count.step()) == SQLITE_ROW) {
        out.value.total = count.integer(0);
        code = SQLITE_DONE;
    }
    if (code != SQLITE_DONE) {
        out.value = {};
        out.status = failed(code);
    }
    return out;
}

StoreResult<std::vector<SavedMix>> SqliteMaterialStore::readMixes(const std::vector<std::int64_t>& ids) {
    // A statement of at most so many values at a time, well within what SQLite binds.
    constexpr std::size_t kIdsAtOnce = 500;
    // The result can be shorter than `ids`: an id that is gone, or whose mix has an unknown
    // status, is left out. Callers should match by id, not by position.
    StoreResult<std::vector<SavedMix>> out;
    out.value.reserve(ids.size());
    for (std::size_t first = 0; first < ids.size(); first += kIdsAtOnce) {
        // 1200 ids are read as 500, 500 and 200. The count is at least 1 inside the loop, so the
        // first placeholder can be written unconditionally.
        const std::size_t count = std::min(kIdsAtOnce, ids.size() - first);
        std::string where = " WHERE id IN (?";
        for (std::size_t i = 1; i < count; ++i)
            where += ", ?";
        where += ")";
        auto read = selectMixes(where, false, [&](SqliteStatement& s) {
            for (std::size_t i = 0; i < count; ++i)
                s.bind(int(i) + 1, ids[first + i]);
        });
        // One failed batch discards the earlier ones too, so that a partial list is not taken for
        // the whole.
        if (!read.ok()) {
            out.value.clear();
            out.status = read.status;
            return out;
        }
        // Into the order asked for (selectMixes gives them by id).
        for (std::size_t i = 0; i < count; ++i) {
            const auto it = std::lower_bound(read.value.begin(), read.value.end(), ids[first + i],
                                             [](const SavedMix& m, std::int64_t id) { return m.id < id; });
            // Copied, not moved, because an id asked for twice finds the same mix again.
            if (it != read.value.end() && it->id == ids[first + i])
                out.value.push_back(*it);
        }
    }
    return out;
}

StoreResult<SavedMix> SqliteMaterialStore::findMix(std::string_view number) {
    StoreResult<SavedMix> out;
    out.status = readMixInto(out.value, number);
    return out;
}

StoreStatus SqliteMaterialStore::checkMixMaterials(const SavedMix& mix) {
    // One slot for each kind, indexed by the enum's value, so the values must run from 0 and stay
    // below the size of kMaterialKinds.
    std::array<std::optional<Material>, kMaterialKinds.size()> ofKind;
    for (MaterialId id : mix.materials) {
        auto found = find(id);
        if (!found.ok())
            return found.status;
        auto& same = ofKind[static_cast<std::size_t>(found.value.kind)];
        // The same id listed twice passes; two different ids of one kind are refused, and the
        // message names both.
        if (same && same->id != id)
            return StoreStatus::refused(Kind::Invalid,
                                        "一个配合比只能选用一种" + std::string(kindTitle(found.value.kind)) +
                                            "：" + named(*same) + "与" + named(found.value) + "。",
                                        "materials");
        same = std::move(found.value);
    }
    return {};
}

StoreResult<SavedMix> SqliteMaterialStore::saveMix(const SavedMix& mix) {
    StoreResult<SavedMix> out;
    // Asked before the mix is checked, so that a library open only for reading is reported as such
    // and not as a fault in the mix.
    if (readOnly()) {
        out.status = refuseWrite();
        return out;
    }
    SavedMix saved = mix;
    if (saved.date.empty())
        saved.date = options_.today();
    // Comes before checkSavedMix, so that what is checked is what will be stored.
    out.status = setPrintedMasses(saved, PrintedMix{mix.masses, mix.carried});
    if (out.status.ok())
        out.status = checkSavedMix(saved);
    if (!out.status.ok())
        return out;
    const std::vector<MaterialId> materials = distinctMaterials(saved.materials);

    // Any status but success returned from here undoes the whole save, so a mix is never left
    // without its report or its materials. The mix goes in first because the other rows need its
    // id.
    out.status = transact([&] {
        SavedMix same;
        // Success is the bad case here: a mix was found, so the number is taken. NotFound is the
        // way on, and any other kind is a real failure.
        if (StoreStatus status = readMixInto(same, saved.number); status.ok())
            return numberTaken(saved.number);
        else if (status.kind != Kind::NotFound)
            return status;
        if (StoreStatus status = checkMixMaterials(saved); !status.ok())
            return status;
        SqliteStatement s = db_.prepare(kInsertMix);
        if (!s)
            return failed(db_.errorCode());
        bindMixRow(s, saved);
        const int code = s.run();
        // The lookup above misses a mix whose status is unknown, yet its number is still in the
        // table; the constraint then gives the same refusal.
        if (code == SQLITE_CONSTRAINT_UNIQUE)
            return numberTaken(saved.number);
        if (code != SQLITE_DONE)
            return failed(code);
        // Taken before the report and the materials are inserted, since a later insert can change
        // SQLite's last row id.
        const std::int64_t id = db_.lastInsertId();
        if (!saved.report.empty()) {
            StoreStatus status = runStatement(
                "INSERT INTO saved_mix_report (mix_id, report) VALUES (?, ?)",
                [&](SqliteStatement& u) { u.bind(1, id).bind(2, std::string_view(saved.report)); });
            if (!status.ok())
                return status;
        }
        for (MaterialId material : materials) {
            StoreStatus status =
                runStatement("INSERT INTO saved_mix_material (mix_id, material_id) VALUES (?, ?)",
                             [&](SqliteStatement& u) { u.bind(1, id).bind(2, material); });
            if (!status.ok())
                return status;
        }
        // Read back to return what the file holds, with the new id and revision. A commit can
        // still fail after `out.value` is filled, so the status decides whether it counts.
        return readMixInto(out.value, saved.number);
    });
    return out;
}

StoreResult<SavedMix> SqliteMaterialStore::setMixStatus(std::string_view number, MixStatus status) {
    StoreResult<SavedMix> out;
    out.status = transact([&] {
        // Ends here on a failed read and also when the status is already the one asked for; then
        // nothing is written and the revision stays.
        if (StoreStatus read = readMixInto(out.value, number); !read.ok() || out.value.status == status)
            return read;
        // No revision is compared, so the status is set whatever the caller last saw. Raising it
        // still makes an updateMix based on the older record end in a conflict.
        StoreStatus changed =
            runStatement("UPDATE saved_mix SET status = ?, revision = revision + 1 WHERE id = ?",
                         [&](SqliteStatement& s) { s.bind(1, statusId(status)).bind(2, out.value.id); });
        return changed.ok() ? readMixInto(out.value, number) : changed;
    });
    return out;
}

StoreResult<SavedMix> SqliteMaterialStore::updateMix(const SavedMix& mix) {
    StoreResult<SavedMix> out;
    out.status = transact([&] {
        // Found by id, since the number is not among the fields this changes; the caller's number
        // serves only the message below.
        auto rows = selectMixes(" WHERE id = ?", true, [&](SqliteStatement& s) { s.bind(1, mix.id); });
        if (!rows.ok())
            return rows.status;
        if (rows.value.empty())
            return mixNotFound(mix.number);
        const SavedMix& stored = rows.value.front();
        // If two programs read revision 4 and the first saves, the record is at 5; the second
        // still brings 4 and is refused instead of overwriting the first.
        if (stored.revision != mix.revision)
            return StoreStatus::refused(Kind::Conflict,
                                        "配合比“" + stored.number + "”已被其他程序修改，请重新打开后再改。");
        // The record's own fields over the stored mix, which keeps the rest.
        SavedMix changed = stored;
        // The number, masses, ratios, materials and report keep their stored values whatever the
        // caller passes. An empty date is not replaced by today, as it is in saveMix.
        changed.project = mix.project;
        changed.part = mix.part;
        changed.grade = mix.grade;
        changed.slump = mix.slump;
        changed.method = mix.method;
        changed.designer = mix.designer;
        changed.date = mix.date;
        changed.status = mix.status;
        changed.notes = mix.notes;
        if (StoreStatus status = checkSavedMix(changed); !status.ok())
            return status;
        StoreStatus status = runStatement(
            "UPDATE saved_mix SET project = ?, part = ?, grade = ?, slump = ?, method = ?, designer = ?, "
            "dated_on = ?, status = ?, notes = ?, revision = revision + 1 WHERE id = ? AND revision = ?",
            [&](SqliteStatement& s) {
                // The order is that of this UPDATE, not of kInsertMix: the designer comes before
                // the date here. Parameters 10 and 11 belong to the WHERE clause and tie the write
                // to the revision just compared.
                s.bind(1, std::string_view(changed.project))
                    .bind(2, std::string_view(changed.part))
                    .bind(3, changed.grade)
                    .bind(4, changed.slump)
                    .bind(5, std::string_view(changed.method))
                    .bind(6, std::string_view(changed.designer))
                    .bind(7, std::string_view(changed.date))
                    .bind(8, statusId(changed.status))
                    .bind(9, std::string_view(changed.notes))
                    .bind(10, changed.id)
                    .bind(11, changed.revision);
            });
        // Uses the stored number, as the caller's may differ. The mix returned carries the raised
        // revision, which the next update must bring.
        return status.ok() ? readMixInto(out.value, stored.number) : status;
    });
    return out;
}

} // namespace quarrion
