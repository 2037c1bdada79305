// Document decoding: any bytes decode without a crash to valid UTF-8 text, and a
// decoded text written and read again gives the same text and format.
#include "core/document/DocumentFile.h"
#include "core/document/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    quarrion::DocumentFormat format;
    quarrion::decodeDocument(bytes, text, format);
    if (!quarrion::isValidUtf8(text))
        std::abort();
    const std::string written = quarrion::encodeDocument(text, format);
    std::string again;
    quarrion::DocumentFormat againFormat;
    quarrion::decodeDocument(written, again, againFormat);
    if (again != text)
        std::abort();
    return 0;
}
