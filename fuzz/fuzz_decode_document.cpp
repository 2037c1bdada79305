// SPDX-License-Identifier: GPL-3.0-or-later
// Document decoding: any bytes decode without a crash to a document's text (UTF-8 with
// escapes for what did not decode), encoding that text in the format found gives the very
// same bytes, and the text crosses to UTF-16 (as the desktop program shows it) and back
// unchanged. The bytes taken as a text encode without a crash in every format. As
// quarrion-calc writes a report: text appended to the file's bytes gives what encoding
// the whole text would, and decoding from a line's start gives the whole text's end.
#include "core/document/DocumentFile.h"
#include "core/document/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void crossesToUtf16AndBack(const std::string& text) {
    std::u16string units(text.size(), u'\0');
    units.resize(quarrion::textToUtf16(text, units.data(), quarrion::LineEnd::CrLf));
    std::string back;
    quarrion::appendUtf16AsText(units, back, quarrion::LineEnd::CrLf);
    if (back != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    quarrion::DocumentFormat format;
    quarrion::decodeDocument(bytes, text, format);
    if (!quarrion::isDocumentText(text))
        std::abort();
    const std::string written = quarrion::encodeDocument(text, format);
    if (written != bytes)
        std::abort(); // every byte comes back
    std::string again;
    quarrion::DocumentFormat againFormat;
    quarrion::decodeDocument(written, again, againFormat);
    if (again != text || againFormat != format)
        std::abort();
    crossesToUtf16AndBack(text);

    if (quarrion::documentFormatOf(bytes) != format)
        std::abort();
    for (const std::string_view added :
         {std::string_view("\r\n——投料量——\r\n"), std::string_view("\n水\n"), bytes}) {
        std::string appended(bytes);
        quarrion::appendToDocumentBytes(appended, format, added);
        if (appended != quarrion::encodeDocument(text + std::string(added), format))
            std::abort();
    }
    for (const std::size_t at : {size / 3, size / 2, size - size / 8}) {
        const std::size_t from = quarrion::lineStartBefore(bytes, format, at);
        const std::string end = quarrion::decodeDocumentFrom(bytes, format, from);
        if (!text.ends_with(end))
            std::abort();
        const std::size_t start = text.size() - end.size();
        if (start != 0 && text[start - 1] != '\n')
            std::abort();
    }

    // The bytes taken as a text: whatever they hold, every format encodes them.
    if (quarrion::isDocumentText(bytes))
        crossesToUtf16AndBack(std::string(bytes));
    for (auto encoding : {quarrion::TextEncoding::Gb18030, quarrion::TextEncoding::Utf8,
                          quarrion::TextEncoding::Utf16BeWithBom}) {
        for (auto lineEnd : {quarrion::LineEnd::CrLf, quarrion::LineEnd::Lf})
            (void)quarrion::encodeDocument(bytes, {encoding, lineEnd});
    }
    return 0;
}
