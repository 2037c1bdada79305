// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/ReportFigure.h"

namespace quarrion::gui {

// Out of line: each type's vtable and type information come from this one file.
ReportFigure::~ReportFigure() = default;
FigureDocument::~FigureDocument() = default;

} // namespace quarrion::gui
