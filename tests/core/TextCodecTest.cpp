// SPDX-License-Identifier: GPL-3.0-or-later
// The document's code pages: GB18030 by ICU, UTF-8 and UTF-16, the escapes that carry
// undecodable bytes through the text, how a file's format is told, and the text's
// crossing to UTF-16 and back. Every file's bytes come back after a report is appended.
#include "core/document/TextCodec.h"
#include "core/document/DocumentCodec.h"
#include "support/Gb18030Codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace {

using namespace quarrion;

// A report as the program appends it, and its bytes in each code page.
const std::string kReport = "\r\n——投料量——\r\n";
const std::string kReportGb18030 = "\r\n\xA1\xAA\xA1\xAA\xCD\xB6\xC1\xCF\xC1\xBF\xA1\xAA\xA1\xAA\r\n";
const std::string kReportGb18030Lf = "\n\xA1\xAA\xA1\xAA\xCD\xB6\xC1\xCF\xC1\xBF\xA1\xAA\xA1\xAA\n";
const std::u16string kReportUtf16 = u"\r\n——投料量——\r\n";
const std::u16string kReportUtf16Lf = u"\n——投料量——\n";

// UTF-16 units as bytes, written out here rather than by the code under test.
std::string utf16Bytes(std::u16string_view units, ByteOrder order) {
    std::string bytes;
    for (char16_t u : units) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += order == ByteOrder::LittleEndian ? low : high;
        bytes += order == ByteOrder::LittleEndian ? high : low;
    }
    return bytes;
}
std::string le(std::u16string_view units) {
    return "\xFF\xFE" + utf16Bytes(units, ByteOrder::LittleEndian);
}
std::string be(std::u16string_view units) {
    return "\xFE\xFF" + utf16Bytes(units, ByteOrder::BigEndian);
}

std::string reportIn(const DocumentFormat& format) {
    const bool lf = format.lineEnd == LineEnd::Lf;
    switch (format.encoding) {
    case TextEncoding::Gb18030:
        return lf ? kReportGb18030Lf : kReportGb18030;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return lf ? "\n——投料量——\n" : kReport;
    case TextEncoding::Utf16LeWithBom:
        return utf16Bytes(lf ? kReportUtf16Lf : kReportUtf16, ByteOrder::LittleEndian);
    case TextEncoding::Utf16BeWithBom:
        return utf16Bytes(lf ? kReportUtf16Lf : kReportUtf16, ByteOrder::BigEndian);
    }
    return {};
}

// Decoding from the start of each line (lineStartBefore every byte) gives the whole
// text's end from the start of a line.
void expectEveryLineStartEndsTheText(const std::string& bytes, const std::string& text,
                                     const DocumentFormat& format, const std::string& label) {
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        const std::size_t from = lineStartBefore(bytes, format, at);
        ASSERT_LE(from, std::max<std::size_t>(at, 3)) << label << " at " << at;
        const std::string end = decodeDocumentFrom(bytes, format, from);
        ASSERT_TRUE(text.ends_with(end)) << label << " from " << from;
        const std::size_t start = text.size() - end.size();
        EXPECT_TRUE(start == 0 || text[start - 1] == '\n') << label << " from " << from;
        EXPECT_EQ(start == 0, from == lineStartBefore(bytes, format, 0)) << label << " from " << from;
    }
}

// Opening the bytes, appending a report and saving gives the same bytes and the report's,
// and so does appending the report's bytes to the file's without decoding them; the
// text's end decodes from the start of any line.
void expectReportAppendedToTheSameBytes(const std::string& bytes, const std::string& label) {
    std::string text;
    DocumentFormat format;
    decodeDocument(bytes, text, format);
    EXPECT_TRUE(isDocumentText(text)) << label;
    EXPECT_EQ(documentFormatOf(bytes), format) << label;
    EXPECT_EQ(encodeDocument(text, format), bytes) << label << ": saved unchanged";
    EXPECT_EQ(encodeDocument(text + kReport, format), bytes + reportIn(format)) << label << ": with a report";
    std::string appended = bytes;
    appendToDocumentBytes(appended, format, kReport);
    EXPECT_EQ(appended, bytes + reportIn(format)) << label << ": the report's bytes after the file's";
    expectEveryLineStartEndsTheText(bytes, text, format, label);
}

std::size_t codePointsIn(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool hasEscape(std::string_view text) {
    return text.find("\xED\xB2") != std::string_view::npos || text.find("\xED\xB3") != std::string_view::npos;
}

std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(TextCodec, ReportCharactersHaveTheirCodePage936Bytes) {
    // "—" is A1 AA, "∶" A1 C3, the full-width space A1 A1, "～" A1 AB, "｜" A3 FC.
    EXPECT_EQ(encodeGb18030("—∶　～｜"), "\xA1\xAA\xA1\xC3\xA1\xA1\xA1\xAB\xA3\xFC");
    EXPECT_EQ(decodeGb18030("\xA1\xAA"), "—");
    const std::string report = "\r\n——————————投料量计算——————————\r\n　　拌和数量＝0.350（m3）\r\n"
                               "水泥∶粉煤灰 ρc,c σ γc β ξ μ ω α δ ≤ ～ ｜ Ⅰ级\r\n";
    EXPECT_EQ(decodeGb18030(encodeGb18030(report)), report);
    EXPECT_EQ(encodeGb18030(kReport), kReportGb18030);
    EXPECT_EQ(encodeGb18030(kReport, LineEnd::Lf), kReportGb18030Lf);
}

TEST(TextCodec, CodesOnEitherSideOfTheEditionsMapBothWays) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xA1\xAA", "—"},
        {"\x81\x30\x81\x30", "\xC2\x80"},                     // U+0080, the first four-byte code
        {"\x82\x35\x90\x37", "\xE9\xBE\xB4"},                 // U+9FB4, which glibc did not know
        {"\x84\x31\x82\x36", "\xEF\xB8\x90"},                 // U+FE10, likewise
        {"\xA6\xD9", "\xEE\x9E\x8D"},                         // U+E78D, private use in the 2005 edition
        {"\xFE\x51", "\xEE\xA0\x96"},                         // U+E816, likewise
        {"\x95\x32\x90\x31", "\xF0\xA0\x82\x87"},             // U+20087, never written as FE 51
        {"\x84\x31\xA4\x37", "\xEF\xBF\xBD"},                 // U+FFFD itself
        {"\x84\x31\xA4\x39", "\xEF\xBF\xBF"},                 // U+FFFF, the last BMP code
        {"\x90\x30\x81\x30", "\xF0\x90\x80\x80"},             // U+10000
        {"\xE3\x32\x9A\x35", "\xF4\x8F\xBF\xBF"},             // U+10FFFF
        {"\xD6\xD0\xCE\xC4\xA3\xA8kg\xA3\xA9", "中文（kg）"}, // the full-width forms
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeGb18030(c.bytes), c.text) << c.text;
        EXPECT_EQ(encodeGb18030(c.text), c.bytes) << c.text;
    }
}

TEST(TextCodec, EveryGb18030CodeComesBackWithAReportAppended) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t codes;
        std::size_t width;
    } ranges[] = {
        {"two-byte codes", gb18030TwoByteCodes(), 126 * 190, 2},
        {"four-byte BMP codes", gb18030FourByteBmpCodes(), 39420, 4},
        {"four-byte supplementary codes", gb18030SupplementaryCodes(), 0x100000, 4},
    };
    for (const auto& range : ranges) {
        ASSERT_EQ(range.bytes.size(), range.codes * range.width) << range.name;
        std::string text;
        DocumentFormat format;
        decodeDocument(range.bytes, text, format);
        EXPECT_EQ(format, DocumentFormat{}) << range.name;
        EXPECT_FALSE(hasEscape(text)) << range.name << ": every code is a character";
        EXPECT_EQ(codePointsIn(text), range.codes) << range.name << ": one character each";
        EXPECT_EQ(encodeDocument(text, format), range.bytes) << range.name;
        EXPECT_EQ(encodeDocument(text + kReport, format), range.bytes + kReportGb18030) << range.name;
    }
    // The supplementary codes follow the code points in order.
    std::string planes;
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c)
        planes += utf8Of(c);
    EXPECT_EQ(decodeGb18030(gb18030SupplementaryCodes()), planes);
}

// An escape's three bytes in the text.
std::string esc(unsigned char byte) {
    const char16_t unit = escapeOf(byte);
    return utf8Of(unit);
}

TEST(TextCodec, EscapesAreTheLoneSurrogatesOfTheirBytes) {
    EXPECT_EQ(esc(0x80), "\xED\xB2\x80");
    EXPECT_EQ(esc(0xBF), "\xED\xB2\xBF");
    EXPECT_EQ(esc(0xC0), "\xED\xB3\x80");
    EXPECT_EQ(esc(0xFF), "\xED\xB3\xBF");
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(encodeGb18030("a" + esc(static_cast<unsigned char>(b))), "a" + byte) << b;
        EXPECT_EQ(encodeUtf8("a" + esc(static_cast<unsigned char>(b))), "a" + byte) << b;
    }
}

TEST(TextCodec, Utf8Validation) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("水泥∶"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(isValidUtf8("\xE6\xB0"));         // cut off
    EXPECT_FALSE(isValidUtf8("\xD6\xD0\xCE\xC4")); // GB18030 "中文"
    // An escape is no UTF-8 in a file, but it is in the text.
    EXPECT_FALSE(isValidUtf8("a\xED\xB2\x80"));
    EXPECT_TRUE(isDocumentText("a\xED\xB2\x80水\xED\xB3\xBF"));
    EXPECT_FALSE(isDocumentText("\xED\xA0\x80")); // another lone surrogate
    EXPECT_FALSE(isDocumentText("\xED\xB2"));     // an escape cut off
    EXPECT_FALSE(isDocumentText("\xFF"));
}

TEST(TextCodec, MostlyUtf8) {
    std::string hundred, strays17(17, '\xFF'), strays51(51, '\xFF');
    for (int i = 0; i < 100; ++i)
        hundred += "水";
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", false},
        {"ascii only\r\n", false},
        {"中文", true},
        {"中文\xFF", true}, // one stray byte for two characters
        {"水\xFF", false},
        {"\xD6\xD0\xCE\xC4", false}, // GB18030
        {kReportGb18030 + kReportGb18030, false},
        {hundred + strays17, true},
        {hundred + strays51, false},
        {strays17 + hundred, false}, // told as soon as the strays are many
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMostlyUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(DocumentFormatDetection, PicksEncodingAndLineEnds) {
    const TextEncoding gb = TextEncoding::Gb18030, utf8 = TextEncoding::Utf8, bom = TextEncoding::Utf8WithBom,
                       utf16le = TextEncoding::Utf16LeWithBom, utf16be = TextEncoding::Utf16BeWithBom;
    const LineEnd crlf = LineEnd::CrLf, lf = LineEnd::Lf;
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        LineEnd lineEnd;
        std::string text;
    } cases[] = {
        {"", gb, crlf, ""},
        {"ascii\r\nonly\r\n", gb, crlf, "ascii\r\nonly\r\n"},
        {"a\nb\n", gb, lf, "a\r\nb\r\n"},
        {"\xD6\xD0\xCE\xC4\r\n", gb, crlf, "中文\r\n"},
        {"\xD6\xD0\xCE\xC4\n", gb, lf, "中文\r\n"},
        {"中文\r\n", utf8, crlf, "中文\r\n"},
        {"中文\n", utf8, lf, "中文\r\n"},
        {"\xEF\xBB\xBF"
         "abc\r\n",
         bom, crlf, "abc\r\n"},
        {"\xEF\xBB\xBF", bom, crlf, ""},
        {"mixed\r\nends\n", gb, crlf, "mixed\r\nends\n"},
        {"lone\rcarriage", gb, crlf, "lone\rcarriage"},
        {le(u"混凝土\r\n"), utf16le, crlf, "混凝土\r\n"},
        {be(u"水\n泥"), utf16be, lf, "水\r\n泥"},
        {le(u"😀 a\n"), utf16le, lf, "😀 a\r\n"},
        {be(u"\U000500D9\U0002F8DC"), utf16be, crlf, "\U000500D9\U0002F8DC"}, // trail surrogates DCD9, DCDC
        {le(u""), utf16le, crlf, ""},
        {be(u"\r\n"), utf16be, crlf, "\r\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        DocumentFormat format;
        decodeDocument(c.bytes, text, format);
        EXPECT_EQ(format.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(format.lineEnd, c.lineEnd) << c.bytes;
        EXPECT_EQ(text, c.text) << c.bytes;
        EXPECT_EQ(encodeDocument(text, format), c.bytes) << "written back unchanged";
        expectReportAppendedToTheSameBytes(c.bytes, c.text);
    }
}

// Bytes that do not decode: each is an escape, nothing after it shifts, and it is saved
// as itself.
TEST(DocumentFormatDetection, UndecodableBytesComeBack) {
    const TextEncoding gb = TextEncoding::Gb18030, utf8 = TextEncoding::Utf8, bom = TextEncoding::Utf8WithBom;
    const LineEnd crlf = LineEnd::CrLf, lf = LineEnd::Lf;
    const std::string mix = "混凝土配合比";
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        LineEnd lineEnd;
        std::string text;
    } cases[] = {
        {"0x80",
         "a\x80"
         "b",
         gb, crlf, "a" + esc(0x80) + "b"},
        {"0xFF",
         "a\xFF"
         "b",
         gb, crlf, "a" + esc(0xFF) + "b"},
        {"stray bytes between codes", "\xA1\xAA\x80\xA1\xAA\xFF\xD6\xD0", gb, crlf,
         "—" + esc(0x80) + "—" + esc(0xFF) + "中"},
        {"a two-byte code cut off at the end", "\xA1\xAA\xA1", gb, crlf, "—" + esc(0xA1)},
        {"a four-byte code cut off after two bytes", "\x81\x30", gb, crlf, esc(0x81) + "0"},
        {"a four-byte code cut off after three bytes", "\x81\x30\x81", gb, crlf, esc(0x81) + "0" + esc(0x81)},
        {"a four-byte code with an ASCII third byte", "\x81\x30\x41\x30", gb, crlf, esc(0x81) + "0A0"},
        {"a four-byte code with 0xFF as third byte", "\x81\x30\xFF\x30", gb, crlf,
         esc(0x81) + "0" + esc(0xFF) + "0"},
        {"an unassigned four-byte code", "\x84\x31\xA5\x30", gb, crlf, esc(0x84) + "1" + esc(0xA5) + "0"},
        {"a four-byte code past U+10FFFF", "\xE3\x32\x9A\x36", gb, crlf, esc(0xE3) + "2" + esc(0x9A) + "6"},
        {"the last four-byte form", "\xFE\x39\xFE\x39", gb, crlf, esc(0xFE) + "9" + esc(0xFE) + "9"},
        {"a lead byte before a line end", "\x81\r\n", gb, crlf, esc(0x81) + "\r\n"},
        {"a lead byte before LF", "\x81\n", gb, lf, esc(0x81) + "\r\n"},
        {"a lead byte before DEL", "\x81\x7F", gb, crlf, esc(0x81) + "\x7F"},
        {"a lead byte before 0xFF", "\x81\xFF", gb, crlf, esc(0x81) + esc(0xFF)},
        {"an escape's own bytes in GB18030", "\xD6\xD0\xED\xB2\x80", gb, crlf, "中聿" + esc(0x80)},
        {"UTF-8 with one bad byte", mix + "\r\n水\xFF泥\r\n", utf8, crlf,
         mix + "\r\n水" + esc(0xFF) + "泥\r\n"},
        {"UTF-8 cut off at the end", mix + "\n水\xE6\xB3", utf8, lf, mix + "\r\n水" + esc(0xE6) + esc(0xB3)},
        {"UTF-8 with an overlong form", mix + "\xC0\xAF", utf8, crlf, mix + esc(0xC0) + esc(0xAF)},
        {"UTF-8 with a surrogate", mix + "\xED\xA0\x80", utf8, crlf, mix + esc(0xED) + esc(0xA0) + esc(0x80)},
        {"UTF-8 with an escape's own bytes", mix + "\xED\xB2\x80", utf8, crlf,
         mix + esc(0xED) + esc(0xB2) + esc(0x80)},
        {"UTF-8 after its byte-order mark",
         "\xEF\xBB\xBF"
         "a\x80\n",
         bom, lf, "a" + esc(0x80) + "\r\n"},
        {"UTF-16 of an odd length",
         "\xFF\xFE"
         "a",
         gb, crlf, esc(0xFF) + "\xEE\xA0\xA6"},
        {"UTF-16 with a lone surrogate", std::string("\xFF\xFE\x00\xD8", 4), gb, crlf,
         esc(0xFF) + esc(0xFE) + std::string(1, '\0') + esc(0xD8)},
    };
    for (const auto& c : cases) {
        std::string text;
        DocumentFormat format;
        decodeDocument(c.bytes, text, format);
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        EXPECT_EQ(format.lineEnd, c.lineEnd) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        expectReportAppendedToTheSameBytes(c.bytes, c.name);
    }
}

// quarrion-calc appends a report to the file's bytes and reads only the end of a long
// file's text: both must give exactly what decoding and encoding the whole would.
TEST(DocumentEnd, AppendingToTheFileBytesIsEncodingTheWholeText) {
    const std::string files[] = {
        "",
        "a\nb\r",                       // "\n" line ends, a "\r" at the end
        "a\nb\r\r",                     // two
        "mixed\r\nends\n\r",            // "\r\n" line ends, a lone "\n" and "\r"
        "\xD6\xD0\n\xCE\xC4\r",         // GB18030, "\n", a "\r" at the end
        "\xA1\xAA\x80\xFF\x81\x30\r\n", // stray bytes, a cut-off code
        "\x81\n\x81",                   // a lead byte before LF and at the end
        "中文\n水\xFF泥\r",             // UTF-8 with a stray byte, "\n"
        "\xEF\xBB\xBF"
        "abc\n\r",
        le(u"上\n下\r"),               // 上 is 0A 4E: a 0x0A byte that is no line end
        be(u"\u4E0A\u0A0A\n\u0A0D\r"), // 4E 0A, 0A 0A, 0A 0D
        le(u"😀\r\n😀"),
        std::string("\xFF\xFE\x00\xD8", 4), // not UTF-16: a lone surrogate
    };
    const std::string texts[] = {
        kReport,
        "\n——投料量——\n",
        "\n",
        "\r\n",
        "\r",
        "",
        "x" + std::string("\xED\xB2\x80") /* an escape */,
        "\xF0\x9F\x98\x80😀",
        "\xFF stray",
        "\xB2\x80 continuations",
    };
    for (const auto& bytes : files) {
        std::string text;
        DocumentFormat format;
        decodeDocument(bytes, text, format);
        for (const auto& added : texts) {
            std::string appended = bytes;
            appendToDocumentBytes(appended, format, added);
            EXPECT_EQ(appended, encodeDocument(text + added, format))
                << testing::PrintToString(bytes) << " + " << testing::PrintToString(added);
        }
        expectEveryLineStartEndsTheText(bytes, text, format, testing::PrintToString(bytes));
    }
}

TEST(DocumentEnd, LinesStartAfterALineEndUnitInUtf16) {
    const std::string bytes = le(u"上\n下\n上"); // FF FE 0A 4E 0A 00 0B 4E 0A 00 0A 4E
    const DocumentFormat format = documentFormatOf(bytes);
    ASSERT_EQ(format.encoding, TextEncoding::Utf16LeWithBom);
    EXPECT_EQ(lineStartBefore(bytes, format, bytes.size()), 10u);
    EXPECT_EQ(lineStartBefore(bytes, format, 9), 6u);
    EXPECT_EQ(lineStartBefore(bytes, format, 3), 2u);
    EXPECT_EQ(lineStartBefore(bytes, format, 0), 2u) << "past the byte-order mark";
    EXPECT_EQ(decodeDocumentFrom(bytes, format, 6), "下\r\n上");
}

TEST(DocumentFormatDetection, EscapesHaveNoUtf16FormAndAreWrittenAsReplacementCharacters) {
    const DocumentFormat format{TextEncoding::Utf16LeWithBom, LineEnd::CrLf};
    EXPECT_EQ(encodeDocument("a" + esc(0x80), format), le(u"a\uFFFD"));
}

TEST(TextCodec, TextCrossesToUtf16AndBack) {
    const struct {
        std::string text;
        LineEnd lineEnd;
        std::u16string units;
    } cases[] = {
        {"a\r\nb\r\n", LineEnd::Lf, u"a\nb\n"},
        {"a\r\nb", LineEnd::CrLf, u"a\r\nb"},
        {"lone\rcarriage\r\n", LineEnd::Lf, u"lone\rcarriage\n"},
        {"水—😀", LineEnd::Lf, u"水—😀"},
        {"a" + esc(0x80) + esc(0xFF) + "b", LineEnd::Lf,
         u"a\xDC80\xDCFF"
         u"b"},
        {"", LineEnd::Lf, u""},
    };
    for (const auto& c : cases) {
        std::u16string units(c.text.size(), u'\0');
        units.resize(textToUtf16(c.text, units.data(), c.lineEnd));
        EXPECT_EQ(units, c.units) << c.text;
        std::string back = "kept ";
        appendUtf16AsText(c.units, back, c.lineEnd);
        EXPECT_EQ(back, "kept " + c.text) << c.text;
    }
}

TEST(TextCodec, WhatIsNoTextCrossesAsReplacementCharacters) {
    std::u16string units(8, u'\0');
    units.resize(textToUtf16("a\xFF"
                             "b",
                             units.data(), LineEnd::Lf));
    EXPECT_EQ(units, u"a\uFFFD"
                     u"b");
    std::string text;
    appendUtf16AsText(u"\xD800"
                      u"a\xDC00",
                      text, LineEnd::Lf);
    EXPECT_EQ(text, "\xEF\xBF\xBD"
                    "a\xEF\xBF\xBD");
}

const VectorPath kPaths[] = {VectorPath::Widest, VectorPath::Ssse3, VectorPath::Scalar};

std::u16string utf16Of(std::string_view text, LineEnd lineEnd, VectorPath path) {
    std::u16string units(text.size(), u'\0');
    units.resize(textToUtf16(text, units.data(), lineEnd, path));
    return units;
}

std::string textOf(std::u16string_view units, LineEnd lineEnd, VectorPath path) {
    std::string text;
    appendUtf16AsText(units, text, lineEnd, path);
    return text;
}

TEST(TextCodec, EveryCodeCrossesToUtf16AndBack) {
    const std::string bytes =
        gb18030TwoByteCodes() + "\r\n\x80\xFF\r\n" + gb18030FourByteBmpCodes() + gb18030SupplementaryCodes();
    const std::string text = decodeGb18030(bytes);
    for (VectorPath path : kPaths) {
        EXPECT_TRUE(textOf(utf16Of(text, LineEnd::Lf, path), LineEnd::Lf, path) == text) << int(path);
        EXPECT_TRUE(textOf(utf16Of(text, LineEnd::CrLf, path), LineEnd::CrLf, path) == text) << int(path);
    }
}

// The vector instructions work through many bytes or units at once and fall back one
// character at a time on anything unusual: texts made of pieces that start, end and
// break those runs anywhere come out of every way alike.
TEST(TextCodec, EveryVectorPathConvertsAlike) {
    const std::string pieces[] = {"a",
                                  "0.35",
                                  "\r\n",
                                  "\n",
                                  "\r",
                                  "  ",
                                  "水",
                                  "——",
                                  "é",
                                  "ρ",
                                  "😀",
                                  esc(0x80),
                                  esc(0xFF),
                                  "\xED\xA0\x80",
                                  "\xED\x9F\xBF",
                                  "\xC0\xAF",
                                  "\xC2\x80",
                                  "\xE0\xA0\x80",
                                  "\xE0\x80\x80",
                                  "\xEF\xBF\xBF",
                                  "\xF0\x9F",
                                  "\xF4\x90\x80\x80",
                                  "\xFF",
                                  "\x80",
                                  "\xE6\xB0",
                                  "\xBF\xBF"};
    const char16_t unitPieces[] = {u'a',  u'\n',  u'\r',  u' ',   u'水',  u'—',   0x7F,   0x80,   0x7FF,
                                   0x800, 0xFFFF, 0xDC80, 0xDCFF, 0xDC7F, 0xD800, 0xDBFF, 0xDFFF, 0xFFFD};
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        std::u16string units;
        const int count = 1 + int(random() % 300);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
            units += unitPieces[random() % std::size(unitPieces)];
        }
        for (LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
            const std::u16string scalarUnits = utf16Of(text, lineEnd, VectorPath::Scalar);
            const std::string scalarText = textOf(units, lineEnd, VectorPath::Scalar);
            for (VectorPath path : {VectorPath::Widest, VectorPath::Ssse3}) {
                ASSERT_TRUE(utf16Of(text, lineEnd, path) == scalarUnits) << round << " " << int(path);
                ASSERT_EQ(textOf(units, lineEnd, path), scalarText) << round << " " << int(path);
            }
        }
    }
}

} // namespace
