// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace quarrion::gui {

// A command icon bundled with the program, drawn as its SVG (data/icons/NAME.svg)
// draws it. The sizes of the menus and the toolbar come as images drawn when the
// program was built (src/gui/CMakeLists.txt), read only when first shown; any other
// size is drawn from the SVG itself. A null icon when there is no such icon.
QIcon bundledIcon(const QString& svgFile);

// The sizes that come as ready images, in pixels; the program's own icon comes at
// 16, 32, 64 and 128, those an X window system is given.
inline constexpr int kBundledIconSizes[] = {16, 22, 24, 32, 48};

// A ready image, ":/icons/raw/SIZE/NAME.argb" (stored uncompressed): this header, then
// width × height premultiplied ARGB pixels (QImage::Format_ARGB32_Premultiplied), row
// after row, in the byte order of the machine that built the program.
inline constexpr quint32 kRawIconMagic = 0x41524743; // "CGRA" read as a little-endian word
struct RawIconHeader {
    quint32 magic;
    quint16 width;
    quint16 height;
};

} // namespace quarrion::gui
