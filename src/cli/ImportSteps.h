// SPDX-License-Identifier: GPL-3.0-or-later
// The strength evaluation's import on the command line: column=N, then import=FILE, as
// the dialog's "导入(&M)..." reads a file and, where the file does not say, asks which
// column holds the strengths.
#pragma once

#include "cli/ButtonSteps.h"

namespace quarrion::cli {

// column=N: the column the next import=FILE reads (1 = the first), or "all" for every
// value of each row in turn; the import after that reads the column its file names
// again. Anything else is a usage error.
ButtonStep importColumnStep();
// import=FILE: adds the strengths of FILE's column (column=N, or the one its header
// names). A file that cannot be read and a value that is not a strength are the
// calculator's messages; a column not in the file, or one the file does not name when
// no column=N was given, is a usage error.
ButtonStep importFileStep();

} // namespace quarrion::cli
