// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a short file's code page: a few non-ASCII characters can often be read both as
// GB18030 and as UTF-8, and the reading a Chinese report document is likely to be wins;
// what shows neither is read in the program's own code page. Long files keep the rule
// of mostly UTF-8.
#include "core/document/DocumentCodec.h"
#include "core/document/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quarrion;

// A report as the program appends it, and its GB18030 bytes.
const std::string kReport = "\r\n——投料量——\r\n";
const std::string kReportGb18030 = "\r\n\xA1\xAA\xA1\xAA\xCD\xB6\xC1\xCF\xC1\xBF\xA1\xAA\xA1\xAA\r\n";

struct GuessCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text; // as decoded, escapes written out
};

std::string esc(unsigned char byte) {
    // An escape's three-byte form in the text (TextCodec.h).
    const char16_t unit = escapeOf(byte);
    std::string s;
    s += static_cast<char>(0xE0 | (unit >> 12));
    s += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (unit & 0x3F));
    return s;
}

TEST(EncodingGuess, ShortFilesAreReadAsTheCodePageTheyAreLikelyToBe) {
    const TextEncoding gb = TextEncoding::Gb18030, utf8 = TextEncoding::Utf8;
    const GuessCase cases[] = {
        // GB18030 whose bytes are also well-formed UTF-8
        {"GB18030 陆路, in UTF-8 ½·", "\xC2\xBD\xC2\xB7", gb, "陆路"},
        {"GB18030 陆路 with a line end", "\xC2\xBD\xC2\xB7\r\n", gb, "陆路\r\n"},
        {"GB18030 水, in UTF-8 a modifier letter", "\xCB\xAE", gb, "水"},
        {"GB18030 鲁, in UTF-8 ³", "\xC2\xB3", gb, "鲁"},
        {"GB18030 学, in UTF-8 Cyrillic", "\xD1\xA7 C30\r\n", gb, "学 C30\r\n"},
        {"GB18030 陆路 and a stray byte", "\xC2\xBD\xC2\xB7\x80", gb, "陆路" + esc(0x80)},
        // GB18030 that is no UTF-8
        {"GB18030 水泥", "\xCB\xAE\xC4\xE0", gb, "水泥"},
        {"GB18030 ——", "\xA1\xAA\xA1\xAA", gb, "——"},
        {"GB18030 σ", "\xA6\xD2", gb, "σ"},
        {"GB18030 ℃", "\xA1\xE6", gb, "℃"},
        // UTF-8 whose bytes are also GB18030
        {"UTF-8 陆路, in GB18030 闄嗚矾", "\xE9\x99\x86\xE8\xB7\xAF", utf8, "陆路"},
        {"UTF-8 水泥, in GB18030 three hanzi", "\xE6\xB0\xB4\xE6\xB3\xA5", utf8, "水泥"},
        {"UTF-8 中文", "\xE4\xB8\xAD\xE6\x96\x87", utf8, "中文"},
        {"UTF-8 σ", "\xCF\x83", utf8, "σ"},
        // UTF-8 that is no GB18030
        {"UTF-8 水", "\xE6\xB0\xB4", utf8, "水"},
        {"UTF-8 ——", "\xE2\x80\x94\xE2\x80\x94", utf8, "——"},
        {"UTF-8 ℃", "t=20\xE2\x84\x83\r\n", utf8, "t=20℃\r\n"},
        // UTF-8 with one character and one stray byte
        {"UTF-8 水 and 0xFF", "\xE6\xB0\xB4\xFF", utf8, "水" + esc(0xFF)},
        {"UTF-8 0xFF and 水", "\xFF\xE6\xB0\xB4", utf8, esc(0xFF) + "水"},
        {"UTF-8 水 and 0x80", "\xE6\xB0\xB4\x80", utf8, "水" + esc(0x80)},
        {"UTF-8 水 and a Latin-1 é", "\xE6\xB0\xB4 caf\xE9\r\n", utf8, "水 caf" + esc(0xE9) + "\r\n"},
        {"UTF-8 with an overlong form", "\xE6\xB7\xB7\xE5\x87\x9D\xE5\x9C\x9F\xC0\xAF", utf8,
         "混凝土" + esc(0xC0) + esc(0xAF)},
        // Too short to tell: the program's code page
        {"é, GB18030 茅", "\xC3\xA9", gb, "茅"},
        {"°, GB18030 掳", "20\xC2\xB0", gb, "20掳"},
        {"ASCII only", "C30\r\n", gb, "C30\r\n"},
        {"empty", "", gb, ""},
        {"one stray byte", "\xFF", gb, esc(0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isLikelyUtf8(c.bytes), c.encoding == utf8);
        std::string text;
        DocumentFormat format;
        decodeDocument(c.bytes, text, format);
        EXPECT_EQ(format.encoding, c.encoding);
        EXPECT_EQ(documentFormatOf(c.bytes), format);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(encodeDocument(text, format), c.bytes) << "written back unchanged";
        // and a report appended goes in the file's own code page
        EXPECT_EQ(encodeDocument(text + kReport, format),
                  c.bytes + (c.encoding == utf8 ? kReport : kReportGb18030));
    }
}

// From kFewCharacters non-ASCII characters and strays on, mostly UTF-8 decides: a long
// UTF-8 text of Latin letters stays UTF-8, though each letter is also a GB2312 hanzi.
TEST(EncodingGuess, LongFilesAreMostlyUtf8OrNot) {
    std::string latin;
    for (int i = 0; i < 40; ++i)
        latin += "cr\xC3\xA8me ";
    EXPECT_TRUE(isLikelyUtf8(latin));
    EXPECT_FALSE(isLikelyUtf8(latin.substr(0, 6 * 5))) << "five letters: too few to tell";
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += "水";
    EXPECT_TRUE(isLikelyUtf8(hundred + std::string(17, '\xFF')));
    EXPECT_FALSE(isLikelyUtf8(hundred + std::string(51, '\xFF')));
    EXPECT_FALSE(isLikelyUtf8(std::string(17, '\xFF') + hundred));
}

} // namespace
