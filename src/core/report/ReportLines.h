#pragma once

#include "core/report/ReportText.h"

#include <string_view>

namespace quarrion::lines {

// The design reports' line convention: every line starts with "\r\n", so a step's last
// text is its last number and the next step opens its own line.
inline void startLine(ReportText& r, std::string_view literal) {
    r.endLine();
    r.append(literal);
}

// A line of a literal, a number with `decimals` decimals and a unit.
inline void valueLine(ReportText& r, std::string_view literal, double value, int decimals,
                      std::string_view unit = {}) {
    startLine(r, literal);
    r.appendNumber(value, decimals);
    r.append(unit);
}

} // namespace quarrion::lines
