// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace quarrion::gui {

// A command icon bundled with the program, drawn as its SVG (data/icons/NAME.svg)
// draws it. The sizes of the menus and the toolbar come as images drawn when the
// program was built (src/gui/CMakeLists.txt), read only when first shown; any other
// size is drawn from the SVG itself. A null icon when there is no such icon.
QIcon bundledIcon(const QString& svgFile);

// The sizes that come as ready images, in pixels.
inline constexpr int kBundledIconSizes[] = {16, 22, 24, 32, 48};

} // namespace quarrion::gui
