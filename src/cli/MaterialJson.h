// SPDX-License-Identifier: GPL-3.0-or-later
// A library material as --json writes it.
#pragma once

#include <string>

namespace quarrion {
struct Material;
}

namespace quarrion::cli {

// One object on one line: id, kind, name, every field its kind has (null where not
// given; grades and types as text, the figures as numbers) and archived.
std::string materialJson(const Material& material);

} // namespace quarrion::cli
