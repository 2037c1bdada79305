// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace quarrion::gui {

// The core's text (UTF-8 with "\r\n", core/document/TextCodec.h) as the edit view holds
// it ("\n" between lines), and back. A byte of the file that did not decode, an escape in
// the core's text, is the same lone surrogate (U+DC80 + byte − 0x80) in the view's, so
// that it goes back to the file as itself; QString's own UTF-8 conversion would turn it
// into U+FFFD.
QString viewTextOf(std::string_view coreText);
std::string coreTextOf(QStringView viewText);

} // namespace quarrion::gui
