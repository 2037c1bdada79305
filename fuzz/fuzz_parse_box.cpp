// SPDX-License-Identifier: GPL-3.0-or-later
// Box text: parsing never crashes, whatever it accepts reads back the same way once it
// is shown again, and a report prints it without a signed nought.
#include "core/report/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    if (quarrion::parseBox(text, value)) {
        if (!std::isfinite(value))
            std::abort();
        double again = 0;
        if (!quarrion::parseBox(quarrion::formatBox(value, 17), again) || again != value)
            std::abort();
        for (int d = 0; d <= 3; ++d) {
            (void)quarrion::formatFixed(value, d);
            // As a report prints it: a nought carries no sign.
            const std::string figure = quarrion::formatFigure(value, d);
            if (figure.front() == '-' && figure.find_first_not_of("0.", 1) == std::string::npos)
                std::abort();
        }
    }
    return 0;
}
