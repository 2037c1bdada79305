#pragma once

#include "core/document/DocumentFile.h"

#include <QStringView>

#include <cstddef>

namespace quarrion::gui {

// How many bytes a piece of the view's text takes in a document file of the given
// format. Line breaks are not counted here (the caller counts them per block).
std::size_t encodedLength(QStringView text, TextEncoding encoding);

// Bytes of one line break in the file: "\r\n" or "\n".
inline std::size_t lineEndLength(LineEnd lineEnd) {
    return lineEnd == LineEnd::CrLf ? 2 : 1;
}

// Bytes a file of this format has before its text (a byte-order mark).
inline std::size_t headerLength(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8WithBom ? 3 : 0;
}

// The same for text that may hold line breaks ("\n", "\r\n", "\r" or U+2029, as a
// selection or the clipboard has them), each counted as one line end of the file.
std::size_t encodedTextLength(QStringView text, TextEncoding encoding, LineEnd lineEnd);

// The longest prefix of `text` (never splitting a surrogate pair or a "\r\n")
// whose encoded length, with `lineEnd` for each line break in it, is at most `budget`.
qsizetype fittingPrefix(QStringView text, TextEncoding encoding, LineEnd lineEnd, std::size_t budget);

} // namespace quarrion::gui
