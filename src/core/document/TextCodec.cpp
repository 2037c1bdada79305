// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace quarrion {

namespace {

using Byte = unsigned char;

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kGb18030Replacement = "\x84\x31\xA4\x37"; // U+FFFD

const Byte* bytesOf(std::string_view s) {
    return reinterpret_cast<const Byte*>(s.data());
}

bool isContinuation(Byte b) {
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that the non-ASCII byte s[i] starts, or 0.
std::size_t sequenceLength(const Byte* s, std::size_t i, std::size_t n) {
    const Byte c = s[i];
    std::size_t len = 0;
    Byte lo = 0x80, hi = 0xBF; // the range of the second byte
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
        return 0;
    }
    if (n - i < len || s[i + 1] < lo || s[i + 1] > hi)
        return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (!isContinuation(s[i + k]))
            return 0;
    return len;
}

// True when s[i] starts an escape's three-byte form (ED B2 80 … ED B3 BF).
bool isEscapeAt(const Byte* s, std::size_t i, std::size_t n) {
    return s[i] == 0xED && n - i >= 3 && (s[i + 1] == 0xB2 || s[i + 1] == 0xB3) && isContinuation(s[i + 2]);
}

Byte escapedByteAt(const Byte* s, std::size_t i) {
    return static_cast<Byte>(((s[i + 1] & 0x01) << 6 | (s[i + 2] & 0x3F)) + 0x80);
}

bool isLead(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isTrail(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Skips the ASCII bytes from s[i], eight at a time where it can.
std::size_t skipAscii(const Byte* s, std::size_t i, std::size_t n) {
    for (; n - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && s[i] < 0x80)
        ++i;
    return i;
}

// The UTF-8 form of one character from u[0] (one unit, or a surrogate pair, two) at `p`;
// returns the units it took. An escape takes its three-byte form, another lone surrogate
// U+FFFD; "\n" is "\r\n" when `expandLf`.
std::size_t putUtf8Character(const char16_t* u, const char16_t* end, char*& p, bool expandLf) {
    const char16_t c = u[0];
    if (c < 0x80) {
        if (c == u'\n' && expandLf)
            *p++ = '\r';
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if ((c & 0xF800) != 0xD800 || isEscape(c)) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (isLead(c) && end - u > 1 && isTrail(u[1])) {
        const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(u[1]) - 0xDC00);
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    } else {
        *p++ = '\xEF';
        *p++ = '\xBF';
        *p++ = '\xBD';
    }
    return 1;
}

// Characters one at a time, the ASCII and the three-byte ones in runs of their own.
template <bool expandLf> char* putUtf8Scalar(const char16_t* u, const char16_t* end, char* p) {
    while (u < end) {
        while (u < end && *u < 0x80 && (!expandLf || *u != u'\n'))
            *p++ = static_cast<char>(*u++);
        while (u < end && *u >= 0x800 && (*u & 0xF800) != 0xD800) {
            const char16_t c = *u++;
            p[0] = static_cast<char>(0xE0 | (c >> 12));
            p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            p[2] = static_cast<char>(0x80 | (c & 0x3F));
            p += 3;
        }
        if (u < end)
            u += putUtf8Character(u, end, p, expandLf);
    }
    return p;
}

// Bytes the UTF-8 of n units may take at most, with what a block write may put past
// its end.
constexpr std::size_t utf8Room(std::size_t n) {
    return 3 * n + 16;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUARRION_TEXT_CODEC_X86 1

// For four characters of one to three bytes, each held as the 32-bit word of its bytes:
// the byte shuffle that puts their bytes one after the other, and how many there are.
// The index has two bits for each character, as a byte mask of 16-bit units gives them:
// bit 2k set when character k is under U+0080, bit 2k + 1 when it is under U+0800.
struct Utf8Packs {
    alignas(16) std::uint8_t shuffle[256][16];
    std::uint8_t length[256];
};

constexpr Utf8Packs makeUtf8Packs() {
    Utf8Packs packs{};
    for (unsigned index = 0; index < 256; ++index) {
        std::size_t out = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const unsigned length = (index >> (2 * k) & 1) ? 1 : (index >> (2 * k + 1) & 1) ? 2 : 3;
            for (unsigned b = 0; b < length; ++b)
                packs.shuffle[index][out++] = static_cast<std::uint8_t>(4 * k + b);
        }
        packs.length[index] = static_cast<std::uint8_t>(out);
        while (out < 16)
            packs.shuffle[index][out++] = 0x80; // a zero byte
    }
    return packs;
}

constexpr Utf8Packs kUtf8Packs = makeUtf8Packs();

// The two bits a character each of the pack index: from the byte masks of the units
// under U+0080 and under U+0800.
constexpr unsigned packKey(unsigned asciiMask, unsigned twoByteMask) {
    return (asciiMask & 0x55555555u) | (twoByteMask & 0xAAAAAAAAu);
}

__attribute__((target("ssse3"))) inline __m128i packShuffle(unsigned key) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(kUtf8Packs.shuffle[key & 0xFF]));
}

unsigned packLength(unsigned key) {
    return kUtf8Packs.length[key & 0xFF];
}

// Eight units at a time while they hold no surrogate (and no "\n" to expand): each
// unit's bytes are worked out side by side and packed together by two shuffles. A
// block with one goes character by character.
__attribute__((target("ssse3"))) char* putUtf8Ssse3(const char16_t* u, const char16_t* end, char* p,
                                                    bool expandLf) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i newlines = expandLf ? _mm_set1_epi16(-1) : zero; // whether "\n" is special
    while (end - u >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
        const __m128i ascii =
            _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
        const __m128i top = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800)));
        const __m128i special =
            _mm_or_si128(_mm_cmpeq_epi16(top, _mm_set1_epi16(static_cast<short>(0xD800))),
                         _mm_and_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n')), newlines));
        if (_mm_movemask_epi8(special) != 0) {
            for (const char16_t* blockEnd = u + 8; u < blockEnd;)
                u += putUtf8Character(u, end, p, expandLf);
            continue;
        }
        const auto asciiMask = static_cast<unsigned>(_mm_movemask_epi8(ascii));
        if (asciiMask == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
            p += 8;
            u += 8;
            continue;
        }
        // Each unit's bytes side by side in its lane: the first two, and the last.
        const __m128i twoByte = _mm_cmpeq_epi16(top, zero); // under U+0800
        const __m128i low6 = _mm_set1_epi16(0x3F), x80 = _mm_set1_epi16(0x80);
        const __m128i last = _mm_or_si128(x80, _mm_and_si128(v, low6));
        const __m128i middle = _mm_or_si128(x80, _mm_and_si128(_mm_srli_epi16(v, 6), low6));
        const __m128i lead2 = _mm_or_si128(_mm_set1_epi16(0xC0), _mm_srli_epi16(v, 6));
        const __m128i lead3 = _mm_or_si128(_mm_set1_epi16(0xE0), _mm_srli_epi16(v, 12));
        const __m128i lead = _mm_or_si128(_mm_and_si128(twoByte, lead2), _mm_andnot_si128(twoByte, lead3));
        const __m128i first = _mm_or_si128(_mm_and_si128(ascii, v), _mm_andnot_si128(ascii, lead));
        const __m128i second = _mm_or_si128(_mm_and_si128(twoByte, last), _mm_andnot_si128(twoByte, middle));
        const __m128i firstTwo = _mm_or_si128(first, _mm_slli_epi16(second, 8));
        const unsigned key = packKey(asciiMask, static_cast<unsigned>(_mm_movemask_epi8(twoByte)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_shuffle_epi8(_mm_unpacklo_epi16(firstTwo, last), packShuffle(key)));
        p += packLength(key);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_shuffle_epi8(_mm_unpackhi_epi16(firstTwo, last), packShuffle(key >> 8)));
        p += packLength(key >> 8);
        u += 8;
    }
    return expandLf ? putUtf8Scalar<true>(u, end, p) : putUtf8Scalar<false>(u, end, p);
}

// Stores the four groups of one block of sixteen units, packed by `key` in the halves
// `low` and `high` (units 0–3 and 8–11 low, 4–7 and 12–15 high), and returns their end.
__attribute__((target("avx2"))) inline char* storePacked(__m256i low, __m256i high, unsigned key, char* p) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(low));
    p += packLength(key);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(high));
    p += packLength(key >> 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_extracti128_si256(low, 1));
    p += packLength(key >> 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_extracti128_si256(high, 1));
    p += packLength(key >> 24);
    return p;
}

// The same sixteen units at a time: the 256-bit shuffle works on each 128-bit half, so
// the four groups of four characters come out as units 0–3, 4–7, 8–11 and 12–15.
template <bool expandLf>
__attribute__((target("avx2"))) char* putUtf8Avx2(const char16_t* u, const char16_t* end, char* p) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i above7F = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i above7FF = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i surrogate = _mm256_set1_epi16(static_cast<short>(0xD800));
    const __m256i low6 = _mm256_set1_epi16(0x3F), x80 = _mm256_set1_epi16(0x80);
    const __m256i xC0 = _mm256_set1_epi16(0xC0), xE0 = _mm256_set1_epi16(0xE0);
    while (end - u >= 16) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u));
        const __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(v, above7F), zero);
        const __m256i top = _mm256_and_si256(v, above7FF);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(top, surrogate)) != 0) {
            for (const char16_t* blockEnd = u + 16; u < blockEnd;)
                u += putUtf8Character(u, end, p, expandLf);
            continue;
        }
        // "\n" to expand counts as a unit of two bytes: "\r\n".
        const __m256i newline = expandLf ? _mm256_cmpeq_epi16(v, _mm256_set1_epi16(u'\n')) : zero;
        const auto asciiMask =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_andnot_si256(newline, ascii)));
        if (asciiMask == 0xFFFFFFFFu) {
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0x08);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
            p += 16;
            u += 16;
            continue;
        }
        // Each unit's bytes side by side in its lane: the first two, and the last.
        const __m256i twoByte = _mm256_cmpeq_epi16(top, zero); // under U+0800
        const auto twoByteMask = static_cast<unsigned>(_mm256_movemask_epi8(twoByte));
        const __m256i shifted = _mm256_srli_epi16(v, 6);
        const __m256i last = _mm256_or_si256(x80, _mm256_and_si256(v, low6));
        __m256i lead = _mm256_or_si256(xE0, _mm256_srli_epi16(v, 12));
        __m256i second = _mm256_or_si256(x80, _mm256_and_si256(shifted, low6));
        if ((twoByteMask & ~asciiMask) != 0) { // some units take two bytes
            lead = _mm256_blendv_epi8(lead, _mm256_or_si256(xC0, shifted), twoByte);
            second = _mm256_blendv_epi8(second, last, twoByte);
        }
        __m256i first = _mm256_blendv_epi8(lead, v, ascii);
        if constexpr (expandLf) {
            first = _mm256_blendv_epi8(first, _mm256_set1_epi16(u'\r'), newline);
            second = _mm256_blendv_epi8(second, v, newline);
        }
        const __m256i firstTwo = _mm256_or_si256(first, _mm256_slli_epi16(second, 8));
        const unsigned key = packKey(asciiMask, twoByteMask);
        const __m256i low = _mm256_shuffle_epi8(_mm256_unpacklo_epi16(firstTwo, last),
                                                _mm256_setr_m128i(packShuffle(key), packShuffle(key >> 16)));
        const __m256i high =
            _mm256_shuffle_epi8(_mm256_unpackhi_epi16(firstTwo, last),
                                _mm256_setr_m128i(packShuffle(key >> 8), packShuffle(key >> 24)));
        p = storePacked(low, high, key, p);
        u += 16;
    }
    return putUtf8Ssse3(u, end, p, expandLf);
}

#endif

// Writes the UTF-8 form of the units to `p`, which has utf8Room(n) bytes, and returns
// its end: a surrogate pair as one character, an escape in its three-byte form, another
// lone surrogate as U+FFFD; "\n" as "\r\n" when `expandLf`.
char* putUtf8(const char16_t* u, std::size_t n, char* p, bool expandLf,
              VectorPath path = VectorPath::Widest) {
#ifdef QUARRION_TEXT_CODEC_X86
    if (path == VectorPath::Widest && __builtin_cpu_supports("avx2"))
        return expandLf ? putUtf8Avx2<true>(u, u + n, p) : putUtf8Avx2<false>(u, u + n, p);
    if (path != VectorPath::Scalar && __builtin_cpu_supports("ssse3"))
        return putUtf8Ssse3(u, u + n, p, expandLf);
#endif
    return expandLf ? putUtf8Scalar<true>(u, u + n, p) : putUtf8Scalar<false>(u, u + n, p);
}

// The UTF-16 of the character that starts at s[i], at out[k] if it has room there (up to
// `room`): an escape as its lone surrogate, a stray byte or another lone surrogate's
// bytes as U+FFFD each; "\r\n" as "\n" when `collapseCrLf`. Moves `i` and `k` past it;
// false, moving nothing, when there is no room.
bool putUtf16Character(const Byte* s, std::size_t& i, std::size_t n, char16_t* out, std::size_t& k,
                       std::size_t room, bool collapseCrLf) {
    const Byte c = s[i];
    if (c < 0x80) {
        if (k == room)
            return false;
        if (c == '\r' && collapseCrLf && i + 1 < n && s[i + 1] == '\n')
            ++i;
        out[k++] = s[i++];
        return true;
    }
    const std::size_t len = sequenceLength(s, i, n);
    if (k + (len == 4 ? 2 : 1) > room)
        return false;
    switch (len) {
    case 2:
        out[k++] = static_cast<char16_t>((c & 0x1F) << 6 | (s[i + 1] & 0x3F));
        break;
    case 3:
        out[k++] = static_cast<char16_t>((c & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
        break;
    case 4: {
        const char32_t cp = char32_t(c & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 |
                            char32_t(s[i + 2] & 0x3F) << 6 | char32_t(s[i + 3] & 0x3F);
        out[k++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out[k++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        break;
    }
    default:
        if (isEscapeAt(s, i, n)) {
            out[k++] = escapeOf(escapedByteAt(s, i));
            i += 3;
        } else {
            out[k++] = kReplacement;
            ++i;
        }
        return true;
    }
    i += len;
    return true;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

// For eight 16-bit units, which to keep (a bit each): the byte shuffle that puts them one
// after the other, and how many there are.
struct Utf16Packs {
    alignas(16) std::uint8_t shuffle[256][16];
    std::uint8_t count[256];
};

constexpr Utf16Packs makeUtf16Packs() {
    Utf16Packs packs{};
    for (unsigned keep = 0; keep < 256; ++keep) {
        std::size_t out = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if (keep >> j & 1) {
                packs.shuffle[keep][out++] = static_cast<std::uint8_t>(2 * j);
                packs.shuffle[keep][out++] = static_cast<std::uint8_t>(2 * j + 1);
            }
        }
        packs.count[keep] = static_cast<std::uint8_t>(out / 2);
        while (out < 16)
            packs.shuffle[keep][out++] = 0x80;
    }
    return packs;
}

constexpr Utf16Packs kUtf16Packs = makeUtf16Packs();

__attribute__((target("avx2"))) inline std::uint32_t maskOf(__m256i bytes) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

// Sixteen bytes (`v0`, with the one and two after each in `v1` and `v2`) as the units of
// the characters they would begin: ASCII as it is, from 0x80 up two bytes or three by the
// lead (three only, unless `anyTwo`), the lead and continuation bytes put together less
// their marker bits.
__attribute__((target("avx2"))) inline __m256i unitsOf(__m128i v0, __m128i v1, __m128i v2, bool anyTwo) {
    const __m256i c0 = _mm256_cvtepu8_epi16(v0);
    const __m256i c1 = _mm256_cvtepu8_epi16(v1);
    const __m256i c2 = _mm256_cvtepu8_epi16(v2);
    __m256i nonAscii = _mm256_xor_si256(
        _mm256_xor_si256(_mm256_xor_si256(_mm256_slli_epi16(c0, 12), _mm256_slli_epi16(c1, 6)), c2),
        _mm256_set1_epi16(0x2080));
    if (anyTwo) {
        const __m256i two =
            _mm256_xor_si256(_mm256_xor_si256(_mm256_slli_epi16(c0, 6), c1), _mm256_set1_epi16(0x3080));
        const __m256i fromE0 = _mm256_cvtepi8_epi16(_mm_cmpgt_epi8(v0, _mm_set1_epi8(-33))); // and ASCII
        nonAscii = _mm256_blendv_epi8(two, nonAscii, fromE0);
    }
    return _mm256_blendv_epi8(c0, nonAscii, _mm256_cvtepi8_epi16(_mm_cmplt_epi8(v0, _mm_setzero_si128())));
}

// The units that `keep` has a bit for among eight, one after the other at out[k].
__attribute__((target("avx2"))) inline void packUnits(__m128i units, std::uint32_t keep, char16_t* out,
                                                      std::size_t& k) {
    const __m128i order = _mm_load_si128(reinterpret_cast<const __m128i*>(kUtf16Packs.shuffle[keep & 0xFF]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_shuffle_epi8(units, order));
    k += kUtf16Packs.count[keep & 0xFF];
}

// Thirty-two ASCII bytes as as many units at `out`.
__attribute__((target("avx2"), always_inline)) inline void putAscii32(__m256i bytes, char16_t* out) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
}

// The units of sixteen bytes (as unitsOf) that `keep` has a bit for, one after the
// other at out[k].
__attribute__((target("avx2"), always_inline)) inline void packSixteen(__m128i v0, __m128i v1, __m128i v2,
                                                                       bool anyTwo, std::uint32_t keep,
                                                                       char16_t* out, std::size_t& k) {
    const __m256i units = unitsOf(v0, v1, v2, anyTwo);
    packUnits(_mm256_castsi256_si128(units), keep, out, k);
    packUnits(_mm256_extracti128_si256(units, 1), keep >> 8, out, k);
}

// Thirty-two bytes at a time: the characters that start before the last start among
// them are complete, so each such byte's character is worked out at once for all of them
// (as if each began one, from it and the next two bytes), and those that do begin one
// are packed together. When the bytes hold anything but ASCII and well-formed two- and
// three-byte characters that need no check of their second byte (no C0, C1, E0 or ED
// lead, no four-byte one), one character goes the long way instead.
template <bool collapseCrLf>
__attribute__((target("avx2"))) void putUtf16Avx2(const Byte* s, std::size_t& index, std::size_t n,
                                                  char16_t* out, std::size_t& count, std::size_t room) {
    // Signed, the bytes from 0xC0 up are above -65 (as ASCII is), from 0xE0 up above -33,
    // from 0xF0 up above -17; C0 and C1 are below -62.
    const __m256i above7F = _mm256_set1_epi8(-65), aboveDF = _mm256_set1_epi8(-33);
    const __m256i aboveEF = _mm256_set1_epi8(-17), belowC2 = _mm256_set1_epi8(-62);
    const __m256i xE0 = _mm256_set1_epi8(static_cast<char>(0xE0)),
                  xED = _mm256_set1_epi8(static_cast<char>(0xED));
    std::size_t i = index, k = count; // kept apart from what the stores may touch
    while (n - i >= 34 && room - k >= 32) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1));
        const std::uint32_t high = maskOf(v0);
        std::uint32_t crlf = 0; // a "\r" that a "\n" follows
        if constexpr (collapseCrLf)
            crlf = maskOf(_mm256_cmpeq_epi8(v0, _mm256_set1_epi8('\r'))) &
                   maskOf(_mm256_cmpeq_epi8(v1, _mm256_set1_epi8('\n')));
        if ((high | crlf) == 0) {
            putAscii32(v0, out + k);
            k += 32;
            i += 32;
            continue;
        }
        const std::uint32_t starts = maskOf(_mm256_cmpgt_epi8(v0, above7F)); // all but continuation bytes
        const std::uint32_t later = starts & ~std::uint32_t{1};
        if (later == 0) {
            putUtf16Character(s, i, n, out, k, room, collapseCrLf);
            continue;
        }
        const unsigned last = 31 - static_cast<unsigned>(__builtin_clz(later));
        const std::uint32_t before = (std::uint32_t{1} << last) - 1; // the bytes [0, last)
        const std::uint32_t through = before << 1 | 1;               // [0, last]
        const std::uint32_t lead2 = high & starts & before;          // C0 and up
        const std::uint32_t lead3 = high & maskOf(_mm256_cmpgt_epi8(v0, aboveDF)) & before; // E0 and up
        const std::uint32_t lead4 = high & maskOf(_mm256_cmpgt_epi8(v0, aboveEF)) & before;
        const std::uint32_t checked =
            (lead2 & maskOf(_mm256_cmpgt_epi8(belowC2, v0))) |
            (maskOf(_mm256_or_si256(_mm256_cmpeq_epi8(v0, xE0), _mm256_cmpeq_epi8(v0, xED))) & before);
        const std::uint32_t expected = lead2 << 1 | lead3 << 2; // the continuation bytes they need
        if (((expected ^ ~starts) & through) != 0 || (lead4 | checked) != 0) {
            putUtf16Character(s, i, n, out, k, room, collapseCrLf);
            continue;
        }
        const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 2));
        const std::uint32_t keep = starts & before & ~crlf;
        const bool anyTwo = (lead2 & ~lead3) != 0;
        packSixteen(_mm256_castsi256_si128(v0), _mm256_castsi256_si128(v1), _mm256_castsi256_si128(v2),
                    anyTwo, keep, out, k);
        if (last > 16)
            packSixteen(_mm256_extracti128_si256(v0, 1), _mm256_extracti128_si256(v1, 1),
                        _mm256_extracti128_si256(v2, 1), anyTwo, keep >> 16, out, k);
        i += last;
    }
    index = i;
    count = k;
}
#endif

// Reads the text from byte `i` on into UTF-16 units at `out`, at most `room` of them,
// and moves `i` past what it read (putUtf16Character says how).
std::size_t putUtf16(std::string_view text, std::size_t& i, char16_t* out, std::size_t room,
                     bool collapseCrLf, VectorPath path = VectorPath::Widest) {
    const Byte* s = bytesOf(text);
    const std::size_t n = text.size();
    std::size_t k = 0;
#ifdef QUARRION_TEXT_CODEC_X86
    if (path == VectorPath::Widest && __builtin_cpu_supports("avx2")) {
        if (collapseCrLf)
            putUtf16Avx2<true>(s, i, n, out, k, room);
        else
            putUtf16Avx2<false>(s, i, n, out, k, room);
    }
#endif
    while (i < n && putUtf16Character(s, i, n, out, k, room, collapseCrLf)) {
    }
    return k;
}

// ICU's GB18030 converter, open for one conversion.
class Gb18030Converter {
public:
    Gb18030Converter() {
        UErrorCode error = U_ZERO_ERROR;
        converter_ = ucnv_open("gb18030", &error);
        check(error);
    }
    ~Gb18030Converter() { ucnv_close(converter_); }
    Gb18030Converter(const Gb18030Converter&) = delete;
    Gb18030Converter& operator=(const Gb18030Converter&) = delete;
    UConverter* get() const { return converter_; }

    static void check(UErrorCode error) {
        if (U_FAILURE(error))
            throw std::runtime_error(std::string("GB18030 conversion failed: ") + u_errorName(error));
    }

private:
    UConverter* converter_ = nullptr;
};

// ICU's call for bytes that do not decode: each becomes its escape (an ASCII byte, which
// ICU may report as part of a cut-off sequence, itself).
void escapeUndecodable(const void*, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
                       UConverterCallbackReason reason, UErrorCode* error) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
        const auto b = static_cast<Byte>(codeUnits[i]);
        const char16_t unit = b < 0x80 ? char16_t(b) : escapeOf(b);
        ucnv_cbToUWriteUChars(args, &unit, 1, 0, error);
    }
}

// ICU's call for what has no GB18030 code, which is only ever a lone surrogate: an
// escape is written as its byte, any other as U+FFFD.
void writeEscapedBytes(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32 codePoint,
                       UConverterCallbackReason reason, UErrorCode* error) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    if (codePoint >= kFirstEscape && codePoint <= kLastEscape) {
        const char byte = static_cast<char>(codePoint - 0xDC00);
        ucnv_cbFromUWriteBytes(args, &byte, 1, 0, error);
    } else {
        ucnv_cbFromUWriteBytes(args, kGb18030Replacement.data(), int32_t(kGb18030Replacement.size()), 0,
                               error);
    }
}

// Units converted in one step: small enough to stay in the fastest cache.
constexpr std::size_t kChunk = 8192;

} // namespace

bool isAscii(std::string_view bytes) {
    return skipAscii(bytesOf(bytes), 0, bytes.size()) == bytes.size();
}

bool isValidUtf8(std::string_view bytes) {
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size();
    for (std::size_t i = skipAscii(s, 0, n); i < n; i = skipAscii(s, i, n)) {
        const std::size_t len = sequenceLength(s, i, n);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool isDocumentText(std::string_view text) {
    const Byte* s = bytesOf(text);
    const std::size_t n = text.size();
    for (std::size_t i = skipAscii(s, 0, n); i < n; i = skipAscii(s, i, n)) {
        std::size_t len = sequenceLength(s, i, n);
        if (len == 0 && isEscapeAt(s, i, n))
            len = 3;
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool isMostlyUtf8(std::string_view bytes) {
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size();
    std::size_t characters = 0; // non-ASCII ones
    std::size_t strays = 0;
    for (std::size_t i = skipAscii(s, 0, n); i < n; i = skipAscii(s, i, n)) {
        const std::size_t len = sequenceLength(s, i, n);
        if (len != 0) {
            ++characters;
            i += len;
            continue;
        }
        ++strays;
        ++i;
        if (strays > kFewStrayBytes && 2 * strays > characters)
            return false;
    }
    return characters > 0 && 2 * strays <= characters;
}

namespace {

// The code point of the well-formed UTF-8 sequence of `len` bytes at s[i].
char32_t codePointAt(const Byte* s, std::size_t i, std::size_t len) {
    char32_t cp = len == 2 ? s[i] & 0x1F : len == 3 ? s[i] & 0x0F : s[i] & 0x07;
    for (std::size_t k = 1; k < len; ++k)
        cp = cp << 6 | (s[i + k] & 0x3F);
    return cp;
}

// How much each reading of a short file is like a Chinese report's text, in points
// (isLikelyUtf8). A stray byte costs a UTF-8 reading a little less than a GB18030 one:
// GB18030 takes almost any byte after a lead byte, so a UTF-8 file's stray byte often
// disappears into a rare code there, while a GB18030 file read as UTF-8 rarely has
// just one.
constexpr int kWideCharacter = 4;   // UTF-8 from U+0800: Chinese, full-width, punctuation
constexpr int kLatinCharacter = -2; // UTF-8 U+0080 to U+024F
constexpr int kUtf8Stray = -3;
constexpr int kGb2312Code = 2;   // GB18030 codes A1A1 to A9FE and B0A1 to F7FE
constexpr int kOtherGbCode = -2; // the extensions, the user-defined areas, four-byte codes
constexpr int kGbStray = -4;

struct Utf8Reading {
    std::size_t characters = 0; // non-ASCII ones
    std::size_t strays = 0;
    int points = 0;
};

// Reads the bytes as UTF-8 until they hold `enough` non-ASCII characters and strays.
Utf8Reading readAsUtf8(const Byte* s, std::size_t n, std::size_t enough) {
    Utf8Reading r;
    for (std::size_t i = skipAscii(s, 0, n); i < n && r.characters + r.strays < enough;
         i = skipAscii(s, i, n)) {
        const std::size_t len = sequenceLength(s, i, n);
        if (len == 0) {
            ++r.strays;
            r.points += kUtf8Stray;
            ++i;
            continue;
        }
        const char32_t cp = codePointAt(s, i, len);
        r.points += cp >= 0x800 ? kWideCharacter : cp <= 0x24F ? kLatinCharacter : 0;
        ++r.characters;
        i += len;
    }
    return r;
}

// The points of the bytes read as GB18030, code by code as ICU decodes them: a lead
// byte that starts no code is a stray, and what follows it is read afresh.
int gb18030Points(const Byte* s, std::size_t n) {
    auto isLead = [](Byte b) { return b >= 0x81 && b <= 0xFE; };
    auto isDigit = [](Byte b) { return b >= 0x30 && b <= 0x39; };
    int points = 0;
    for (std::size_t i = skipAscii(s, 0, n); i < n; i = skipAscii(s, i, n)) {
        const Byte b = s[i];
        const Byte next = i + 1 < n ? s[i + 1] : 0;
        if (isLead(b) && ((next >= 0x40 && next <= 0x7E) || (next >= 0x80 && next <= 0xFE))) {
            const bool gb2312 = ((b >= 0xA1 && b <= 0xA9) || (b >= 0xB0 && b <= 0xF7)) && next >= 0xA1;
            points += gb2312 ? kGb2312Code : kOtherGbCode;
            i += 2;
            continue;
        }
        if (isLead(b) && isDigit(next) && n - i >= 4 && isLead(s[i + 2]) && isDigit(s[i + 3])) {
            // Assigned: the rest of the BMP, and U+10000 to U+10FFFF.
            const long index =
                ((long(b - 0x81) * 10 + (next - 0x30)) * 126 + (s[i + 2] - 0x81)) * 10 + (s[i + 3] - 0x30);
            if (index <= 39419 || (index >= 189000 && index <= 1237575)) {
                points += kOtherGbCode;
                i += 4;
                continue;
            }
        }
        points += kGbStray;
        ++i;
    }
    return points;
}

} // namespace

bool isLikelyUtf8(std::string_view bytes) {
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size();
    const Utf8Reading utf8 = readAsUtf8(s, n, kFewCharacters);
    if (utf8.characters == 0)
        return false;
    if (utf8.characters + utf8.strays >= kFewCharacters)
        return isMostlyUtf8(bytes);
    return utf8.points > gb18030Points(s, n);
}

std::string decodeGb18030(std::string_view bytes, LineEnd lineEnd) {
    if (isAscii(bytes))
        return decodeUtf8(bytes, lineEnd); // the same bytes in either code page
    const bool expandLf = lineEnd == LineEnd::Lf;
    Gb18030Converter gb;
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(gb.get(), escapeUndecodable, nullptr, nullptr, nullptr, &error);
    Gb18030Converter::check(error);

    std::string text;
    // Two-byte codes take three bytes in UTF-8: the usual text fits without growing.
    text.reserve(bytes.size() + bytes.size() / 2);
    // Each step's text is made in a buffer that stays in the cache, then appended.
    char16_t units[kChunk];
    char utf8[utf8Room(kChunk)];
    std::size_t held = 0; // the first half of a surrogate pair, kept for the next step
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    for (bool more = true; more;) {
        char16_t* target = units + held;
        error = U_ZERO_ERROR;
        ucnv_toUnicode(gb.get(), &target, units + kChunk, &source, sourceEnd, nullptr, true, &error);
        more = error == U_BUFFER_OVERFLOW_ERROR;
        if (!more)
            Gb18030Converter::check(error);
        const auto n = static_cast<std::size_t>(target - units);
        held = more && n > 0 && isLead(units[n - 1]) ? 1 : 0;
        text.append(utf8, static_cast<std::size_t>(putUtf8(units, n - held, utf8, expandLf) - utf8));
        if (held)
            units[0] = units[n - 1];
    }
    return text;
}

std::string encodeGb18030(std::string_view text, LineEnd lineEnd) {
    if (isAscii(text))
        return encodeUtf8(text, lineEnd);
    const bool collapseCrLf = lineEnd == LineEnd::Lf;
    Gb18030Converter gb18030;
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(gb18030.get(), writeEscapedBytes, nullptr, nullptr, nullptr, &error);
    Gb18030Converter::check(error);

    std::string bytes;
    bytes.reserve(text.size()); // a three-byte character takes two bytes in GB18030
    // Each step's bytes are made in a buffer that stays in the cache, then appended.
    char16_t units[kChunk];
    char gb[4 * kChunk]; // four bytes a unit at most
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = putUtf16(text, i, units, kChunk, collapseCrLf);
        const bool flush = i == text.size();
        const char16_t* source = units;
        for (;;) {
            char* target = gb;
            error = U_ZERO_ERROR;
            ucnv_fromUnicode(gb18030.get(), &target, gb + sizeof gb, &source, units + n, nullptr, flush,
                             &error);
            bytes.append(gb, static_cast<std::size_t>(target - gb));
            if (error != U_BUFFER_OVERFLOW_ERROR)
                break;
        }
        Gb18030Converter::check(error);
    }
    return bytes;
}

std::string decodeUtf8(std::string_view bytes, LineEnd lineEnd) {
    const bool expandLf = lineEnd == LineEnd::Lf;
    if (!expandLf && isValidUtf8(bytes))
        return std::string(bytes);
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size();
    std::string text;
    text.reserve(n + n / 8 + 16);
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = i;
        while (run < n && s[run] < 0x80 && s[run] != '\n')
            ++run;
        while (run < n && s[run] >= 0x80) {
            const std::size_t len = sequenceLength(s, run, n);
            if (len == 0)
                break;
            run += len;
        }
        text.append(bytes.data() + i, run - i);
        i = run;
        if (i == n)
            break;
        if (s[i] == '\n') {
            text += expandLf ? "\r\n" : "\n";
            ++i;
        } else if (s[i] >= 0x80) {
            const char16_t escape = escapeOf(s[i++]);
            char form[3];
            char* end = form;
            putUtf8Character(&escape, &escape + 1, end, false);
            text.append(form, 3);
        }
    }
    return text;
}

std::string encodeUtf8(std::string_view text, LineEnd lineEnd) {
    const bool collapseCrLf = lineEnd == LineEnd::Lf;
    const Byte* s = bytesOf(text);
    const std::size_t n = text.size();
    const void* ed = std::memchr(text.data(), 0xED, n);
    if (!collapseCrLf && !ed)
        return std::string(text);
    std::string bytes(n, '\0');
    char* p = bytes.data();
    for (std::size_t i = 0; i < n;) {
        if (isEscapeAt(s, i, n)) {
            *p++ = static_cast<char>(escapedByteAt(s, i));
            i += 3;
            continue;
        }
        if (s[i] == '\r' && collapseCrLf && i + 1 < n && s[i + 1] == '\n')
            ++i;
        *p++ = static_cast<char>(s[i++]);
    }
    bytes.resize(static_cast<std::size_t>(p - bytes.data()));
    return bytes;
}

namespace {

char16_t unitAt(const Byte* s, std::size_t k, ByteOrder order) {
    return order == ByteOrder::LittleEndian ? static_cast<char16_t>(s[2 * k] | s[2 * k + 1] << 8)
                                            : static_cast<char16_t>(s[2 * k] << 8 | s[2 * k + 1]);
}

} // namespace

bool isWellFormedUtf16(std::string_view bytes, ByteOrder order) {
    if (bytes.size() % 2 != 0)
        return false;
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size() / 2;
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t u = unitAt(s, k, order);
        if (isLead(u) && k + 1 < n && isTrail(unitAt(s, k + 1, order)))
            ++k;
        else if (isLead(u) || isTrail(u))
            return false;
    }
    return true;
}

bool decodeUtf16(std::string_view bytes, ByteOrder order, LineEnd lineEnd, std::string& text) {
    if (!isWellFormedUtf16(bytes, order))
        return false;
    const Byte* s = bytesOf(bytes);
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t k = 0; k < units.size(); ++k)
        units[k] = unitAt(s, k, order);
    text.clear();
    appendUtf16AsText(units, text, lineEnd);
    return true;
}

std::string encodeUtf16(std::string_view text, ByteOrder order, LineEnd lineEnd) {
    std::u16string units(text.size(), u'\0');
    units.resize(textToUtf16(text, units.data(), lineEnd));
    std::string bytes(2 * units.size(), '\0');
    for (std::size_t k = 0; k < units.size(); ++k) {
        // The text's units have a lead surrogate only as the first of a pair; a lone trail
        // surrogate is an escape.
        const bool secondOfPair = k > 0 && isLead(units[k - 1]);
        const char16_t u = isEscape(units[k]) && !secondOfPair ? kReplacement : units[k];
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes[2 * k] = order == ByteOrder::LittleEndian ? low : high;
        bytes[2 * k + 1] = order == ByteOrder::LittleEndian ? high : low;
    }
    return bytes;
}

LineEnd utf16LineEndOf(std::string_view bytes, ByteOrder order) {
    const Byte* s = bytesOf(bytes);
    const std::size_t n = bytes.size() / 2;
    bool lf = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (unitAt(s, k, order) != u'\n')
            continue;
        if (k > 0 && unitAt(s, k - 1, order) == u'\r')
            return LineEnd::CrLf;
        lf = true;
    }
    return lf ? LineEnd::Lf : LineEnd::CrLf;
}

LineEnd lineEndOf(std::string_view bytes) {
    if (bytes.find("\r\n") != std::string_view::npos)
        return LineEnd::CrLf;
    return bytes.find('\n') != std::string_view::npos ? LineEnd::Lf : LineEnd::CrLf;
}

std::size_t textToUtf16(std::string_view text, char16_t* out, LineEnd lineEnd, VectorPath path) {
    std::size_t i = 0;
    return putUtf16(text, i, out, text.size(), lineEnd == LineEnd::Lf, path);
}

void appendUtf16AsText(std::u16string_view units, std::string& text, LineEnd lineEnd, VectorPath path) {
    // In steps through a buffer that stays in the cache; a step never ends between the two
    // halves of a surrogate pair.
    text.reserve(text.size() + units.size() + units.size() / 2);
    char utf8[utf8Room(kChunk)];
    for (std::size_t i = 0; i < units.size();) {
        std::size_t n = std::min(kChunk, units.size() - i);
        if (i + n < units.size() && isLead(units[i + n - 1]))
            --n;
        const char* end = putUtf8(units.data() + i, n, utf8, lineEnd == LineEnd::Lf, path);
        text.append(utf8, static_cast<std::size_t>(end - utf8));
        i += n;
    }
}

} // namespace quarrion
