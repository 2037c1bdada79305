// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/DocumentFile.h"

#include <QStringView>

#include <cstddef>

namespace quarrion::gui {

// How many bytes a piece of the view's text takes in a document file of the given
// format. Line breaks are not counted here (the caller counts them per block).
std::size_t encodedLength(QStringView text, TextEncoding encoding);

inline bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LeWithBom || encoding == TextEncoding::Utf16BeWithBom;
}

// Bytes of one line break in the file: "\r\n" or "\n", in one byte or two a character.
inline std::size_t lineEndLength(TextEncoding encoding, LineEnd lineEnd) {
    return (lineEnd == LineEnd::CrLf ? 2 : 1) * (isUtf16(encoding) ? 2 : 1);
}

// Bytes a file of this format has before its text (a byte-order mark).
inline std::size_t headerLength(TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8WithBom)
        return 3;
    return isUtf16(encoding) ? 2 : 0;
}

// The same for text that may hold line breaks ("\n", "\r\n", "\r" or U+2029, as a
// selection or the clipboard has them), each counted as one line end of the file.
std::size_t encodedTextLength(QStringView text, TextEncoding encoding, LineEnd lineEnd);

// The longest prefix of `text` (never splitting a surrogate pair or a "\r\n")
// whose encoded length, with `lineEnd` for each line break in it, is at most `budget`.
qsizetype fittingPrefix(QStringView text, TextEncoding encoding, LineEnd lineEnd, std::size_t budget);

} // namespace quarrion::gui
