// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/LibrarySchema.h"

namespace quarrion {

namespace {

// A material and the history of its prices. Text that is not given is NULL. A table
// of saved mixes that refers to a material (REFERENCES material (id), with the default
// NO ACTION) makes the removal of a material it uses fail, which the store reports as
// "in use"; the prices go with their material.
constexpr std::string_view kMaterials = R"sql(
CREATE TABLE material (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    name TEXT NOT NULL,
    grade TEXT,
    type TEXT,
    fce REAL,
    fineness REAL,
    max_size REAL,
    density REAL,
    moisture REAL,
    rate REAL,
    solid REAL,
    dosage REAL,
    maker TEXT,
    lot TEXT,
    source TEXT,
    zone TEXT,
    grading TEXT,
    price REAL,
    dated_on TEXT,
    notes TEXT,
    archived INTEGER NOT NULL DEFAULT 0,
    revision INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT material_kind CHECK (kind IN ('cement', 'flyAsh', 'slag', 'sand', 'stone', 'reducer')),
    CONSTRAINT material_name UNIQUE (kind, name)
);
CREATE TABLE material_price (
    id INTEGER PRIMARY KEY,
    material_id INTEGER NOT NULL REFERENCES material (id) ON DELETE CASCADE,
    since TEXT NOT NULL,
    price REAL
);
CREATE INDEX material_price_of_material ON material_price (material_id, since);
)sql";

// The register of saved mixes: one row a mix, under the lab's own number, with its
// masses per m³ as the report printed them (one decimal; the water reducer's NULL where
// the mix line carried none), its W/B and sand ratio as printed, and the report it came
// from, in a table of its own so that a list of many mixes reads only their records.
// The materials a mix used are referred to by their ids, so that a material a
// saved mix uses cannot be removed (only archived). A mix is never removed; its masses
// are never changed (a changed mix is saved under a new number).
constexpr std::string_view kMixRegister = R"sql(
CREATE TABLE saved_mix (
    id INTEGER PRIMARY KEY,
    number TEXT NOT NULL,
    project TEXT,
    part TEXT,
    grade REAL,
    slump REAL,
    method TEXT,
    water REAL NOT NULL,
    cement REAL NOT NULL,
    fly_ash REAL NOT NULL,
    slag REAL NOT NULL,
    sand REAL NOT NULL,
    stone REAL NOT NULL,
    admixture REAL,
    wb REAL NOT NULL,
    sand_ratio REAL NOT NULL,
    dated_on TEXT,
    designer TEXT,
    status TEXT NOT NULL,
    notes TEXT,
    revision INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT saved_mix_number UNIQUE (number),
    CONSTRAINT saved_mix_status CHECK (status IN ('trial', 'confirmed', 'retired'))
);
CREATE TABLE saved_mix_report (
    mix_id INTEGER PRIMARY KEY REFERENCES saved_mix (id),
    report TEXT NOT NULL
);
CREATE TABLE saved_mix_material (
    mix_id INTEGER NOT NULL REFERENCES saved_mix (id),
    material_id INTEGER NOT NULL REFERENCES material (id),
    CONSTRAINT saved_mix_material_once PRIMARY KEY (mix_id, material_id)
);
CREATE INDEX saved_mix_material_of_material ON saved_mix_material (material_id);
)sql";

} // namespace

const std::vector<SchemaMigration>& librarySchema() {
    static const std::vector<SchemaMigration> migrations = {
        {1, kMaterials},
        {2, kMixRegister},
    };
    return migrations;
}

} // namespace quarrion
