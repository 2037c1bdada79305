// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/ViewText.h"

#include "core/document/TextCodec.h"

namespace quarrion::gui {

// Converts text between the core's UTF-8 and the view's UTF-16, one function each way, both
// passing LineEnd::Lf because the view separates lines with "\n".
QString viewTextOf(std::string_view coreText) {
    QString text(qsizetype(coreText.size()), Qt::Uninitialized); // never more units than bytes
    // The conversion fills the buffer first; its returned count then cuts off the unused tail.
    text.truncate(qsizetype(textToUtf16(coreText, reinterpret_cast<char16_t*>(text.data()), LineEnd::Lf)));
    return text;
}

std::string coreTextOf(QStringView viewText) {
    std::string text;
    appendUtf16AsText(std::u16string_view(viewText.utf16(), std::size_t(viewText.size())), text, LineEnd::Lf);
    return text;
}

} // namespace quarrion::gui
