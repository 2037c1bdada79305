// Document decoding: any bytes decode without a crash to a document's text (UTF-8 with
// escapes for what did not decode), encoding that text in the format found gives the very
// same bytes, and the text crosses to UTF-16 (as the desktop program shows it) and back
// unchanged. The bytes taken as a text encode without a crash in every format.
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
