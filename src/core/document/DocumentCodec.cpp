#include "core/document/DocumentCodec.h"

namespace quarrion {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// UTF-16 after its byte-order mark, when the rest decodes cleanly.
bool decodeUtf16Document(std::string_view bytes, std::string& text, DocumentFormat& format) {
    const bool little = startsWith(bytes, kUtf16LeBom);
    if (!little && !startsWith(bytes, kUtf16BeBom))
        return false;
    const ByteOrder order = little ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    const std::string_view units = bytes.substr(2);
    const LineEnd lineEnd = utf16LineEndOf(units, order);
    if (!decodeUtf16(units, order, lineEnd, text))
        return false;
    format.encoding = little ? TextEncoding::Utf16LeWithBom : TextEncoding::Utf16BeWithBom;
    format.lineEnd = lineEnd;
    return true;
}

} // namespace

void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format) {
    format = DocumentFormat{};
    if (decodeUtf16Document(bytes, text, format))
        return;
    if (startsWith(bytes, kUtf8Bom)) {
        format.encoding = TextEncoding::Utf8WithBom;
        bytes.remove_prefix(kUtf8Bom.size());
    } else if (isMostlyUtf8(bytes)) {
        format.encoding = TextEncoding::Utf8;
    }
    format.lineEnd = lineEndOf(bytes);
    text = format.encoding == TextEncoding::Gb18030 ? decodeGb18030(bytes, format.lineEnd)
                                                    : decodeUtf8(bytes, format.lineEnd);
}

std::string encodeDocument(std::string_view text, const DocumentFormat& format) {
    switch (format.encoding) {
    case TextEncoding::Gb18030:
        return encodeGb18030(text, format.lineEnd);
    case TextEncoding::Utf8:
        return encodeUtf8(text, format.lineEnd);
    case TextEncoding::Utf8WithBom:
        return std::string(kUtf8Bom) + encodeUtf8(text, format.lineEnd);
    case TextEncoding::Utf16LeWithBom:
        return std::string(kUtf16LeBom) + encodeUtf16(text, ByteOrder::LittleEndian, format.lineEnd);
    case TextEncoding::Utf16BeWithBom:
        return std::string(kUtf16BeBom) + encodeUtf16(text, ByteOrder::BigEndian, format.lineEnd);
    }
    return encodeGb18030(text, format.lineEnd);
}

} // namespace quarrion
