// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A cement as the library window's suites fill a library with: P·O 42.5 of 3100 kg/m³,
// with its measured strength, price and maker.

#include "core/library/Material.h"

namespace quarrion {

inline Material labCement(const char* name, double fce, double price, const char* maker) {
    Material m;
    m.kind = MaterialKind::Cement;
    m.name = name;
    m.grade = "42.5";
    m.type = "P·O";
    m.fce = fce;
    m.density = 3100;
    m.price = price;
    m.maker = maker;
    return m;
}

} // namespace quarrion
