// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/ProgramInfo.h"

namespace quarrion {

// Gives the version that QUARRION_VERSION supplies at build time, and puts it together with the
// caller's program name and the licence identifier to make the --version text.
std::string_view programVersion() {
    return QUARRION_VERSION;
}

std::string versionText(std::string_view program) {
    std::string text(program);
    text += ' ';
    text += programVersion();
    text += "\nLicense ";
    text += kLicenseId;
    text += ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

} // namespace quarrion
