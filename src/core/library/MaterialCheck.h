// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input checks of a material: what a person may type into each field, and what
// every material passes before it is stored. Every refusal is in Chinese.

#include "core/library/Material.h"
#include "core/library/StoreStatus.h"

#include <cstddef>
#include <string_view>

namespace quarrion {

inline constexpr std::size_t kMaxNameCharacters = 100;
inline constexpr std::size_t kMaxTextCharacters = 100;   // maker, lot, source, …
inline constexpr std::size_t kMaxNotesCharacters = 2000; // notes may have several lines

// Puts `text` into the field as a person types it: blanks at either end do not count
// and empty text clears the field; a number is read as a box is read; a grade or type
// may be written as the lists write it or in a short form ("P.O" is "P·O", "II" and
// "Ⅱ级" are "Ⅱ", "s95" is "S95", "中" is "中砂"). Refused when the text is no value
// of the field (not a number, not an item of its list); the range checks are
// checkMaterial's. A field the kind does not have takes only empty text.
StoreStatus setFieldText(Material& material, const MaterialField& field, std::string_view text);
// The name, typed: blanks at either end do not count.
void setNameText(Material& material, std::string_view text);

// Every check a material passes before it is stored: the name non-empty, at most 100
// characters and on one line; every text valid UTF-8 of at most its length, without
// control characters (but for the notes' line breaks and tabs); numbers in their
// ranges; grades and types from their lists; the date a real one, YYYY-MM-DD; no
// field the kind does not have.
StoreStatus checkMaterial(const Material& material);

} // namespace quarrion
