#include "core/document/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace quarrion {

bool isAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        const auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c1 < lo || c1 > hi)
            return false;
        for (std::size_t k = 2; k < len; ++k) {
            const auto ck = static_cast<unsigned char>(s[i + k]);
            if (ck < 0x80 || ck > 0xBF)
                return false;
        }
        i += len;
    }
    return true;
}

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at a byte sequence the converter cannot take, appends
    // `replacement` and skips `skip(...)` bytes.
    template <typename Skip>
    std::string convert(std::string_view in, std::string_view replacement, Skip skip) {
        std::string out;
        out.reserve(in.size() * 3 / 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buf[8192];
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            char* dst = buf;
            std::size_t dstLeft = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                // EILSEQ or EINVAL (a sequence cut off at the end)
                out += replacement;
                const std::size_t n = skip(std::string_view(src, srcLeft));
                src += n;
                srcLeft -= n;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence a bad byte starts, at least 1.
std::size_t badUtf8Length(std::string_view rest) {
    std::size_t len = 1;
    while (len < rest.size() && len < 4 && (static_cast<unsigned char>(rest[len]) & 0xC0) == 0x80)
        ++len;
    if (!isValidUtf8(rest.substr(0, len)))
        return 1;
    return len;
}

} // namespace

std::string decodeGb18030(std::string_view bytes) {
    if (isAscii(bytes))
        return std::string(bytes);
    Converter c("UTF-8", "GB18030");
    return c.convert(bytes, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::string encodeGb18030(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    Converter c("GB18030", "UTF-8");
    // U+FFFD in GB18030
    return c.convert(utf8, "\x84\x31\xA4\x37", badUtf8Length);
}

} // namespace quarrion
