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

} // namespace

const std::vector<SchemaMigration>& librarySchema() {
    static const std::vector<SchemaMigration> migrations = {
        {1, kMaterials},
    };
    return migrations;
}

} // namespace quarrion
