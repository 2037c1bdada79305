// SPDX-License-Identifier: GPL-3.0-or-later
// material=ID|NAME: what "选用材料(&M)..." and its chooser do for one material of the
// library, on the command line.
#pragma once

#include "cli/ButtonSteps.h"

namespace quarrion::cli {

// material=ID, or material=NAME for the one material of that name (digits alone are an
// ID): the chooser opened, the material chosen in its kind's list (the other kinds keep
// theirs) and OK pressed, which fills the form from every chosen material. A material
// that is not in the library, is archived (the chooser does not offer it), is of a kind
// the calculator does not take, or a name that several materials have is a usage error.
ButtonStep materialStep();

} // namespace quarrion::cli
