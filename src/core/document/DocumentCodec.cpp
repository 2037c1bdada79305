#include "core/document/DocumentCodec.h"

#include "core/document/TextCodec.h"

namespace quarrion {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// "\n" -> "\r\n" (the text has no "\r\n" yet).
std::string lfToCrLf(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string crLfToLf(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            continue;
        out += s[i];
    }
    return out;
}

} // namespace

void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format) {
    format = DocumentFormat{};
    if (bytes.substr(0, kBom.size()) == kBom) {
        format.encoding = TextEncoding::Utf8WithBom;
        bytes.remove_prefix(kBom.size());
    } else if (!isAscii(bytes) && isValidUtf8(bytes)) {
        format.encoding = TextEncoding::Utf8;
    }
    if (format.encoding == TextEncoding::Gb18030)
        text = decodeGb18030(bytes);
    else if (isValidUtf8(bytes))
        text.assign(bytes);
    else
        text = decodeGb18030(encodeGb18030(bytes)); // bad bytes after a BOM become U+FFFD

    const bool hasCrLf = text.find("\r\n") != std::string::npos;
    if (!hasCrLf && text.find('\n') != std::string::npos) {
        format.lineEnd = LineEnd::Lf;
        text = lfToCrLf(text);
    }
}

std::string encodeDocument(std::string_view text, const DocumentFormat& format) {
    std::string lines = format.lineEnd == LineEnd::Lf ? crLfToLf(text) : std::string(text);
    switch (format.encoding) {
    case TextEncoding::Gb18030:
        return encodeGb18030(lines);
    case TextEncoding::Utf8:
        return lines;
    case TextEncoding::Utf8WithBom:
        return std::string(kBom) + lines;
    }
    return lines;
}

} // namespace quarrion
