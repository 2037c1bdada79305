// SPDX-License-Identifier: GPL-3.0-or-later
// --json is one JSON value in well-formed UTF-8 whatever the bytes it carries: text that
// is not UTF-8 (typed into a free-text box, quoted by a message) is escaped as the
// document's undecodable bytes are.
#include "cli/Json.h"
#include "support/InProcessCli.h"
#include "support/JsonCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::JsonCheck;
using quarrion::run;
using quarrion::cli::jsonString;

TEST(JsonString, EscapesEveryByteThatIsNotWellFormedUtf8) {
    const struct {
        const char* what;
        // The control character case passes a length of 4 because its first byte is NUL, which
        // would otherwise end the string. Where a hex escape is followed by the letter a, the
        // literal is split, or the compiler would read the letter as a further hex digit.
        std::string text;
        // In the raw literals a backslash is a character of the expected output, not a C++ escape.
        std::string json;
    } cases[] = {
        {"plain", "W/B 0.60", R"("W/B 0.60")"},
        {"quote, backslash, line end", "a\"b\\c\r\n", R"("a\"b\\c\r\n")"},
        {"control characters and DEL", std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
        {"tab, backspace, form feed", "\t\b\f", R"("\t\b\f")"},
        {"two, three and four bytes", "é—数𝄞", "\"é—数𝄞\""},
        {"C1 control, noncharacter, last code point", "\xC2\x85\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         "\"\xC2\x85\xEF\xBF\xBF\xF4\x8F\xBF\xBF\""},
        {"the document's escape of the byte 0x80 and 0xFF", "\xED\xB2\x80\xED\xB3\xBF", R"("\udc80\udcff")"},
        {"an escape's first two bytes before ASCII",
         "\xED\xB2"
         "x",
         R"("\udced\udcb2x")"},
        {"an escape cut off at the end", "1\xED\xB3", R"("1\udced\udcb3")"},
        {"a stray byte", "30\xFF", R"("30\udcff")"},
        {"a lone continuation byte", "\x80x", R"("\udc80x")"},
        {"a sequence cut off at the end", "数\xE6\x95", R"("数\udce6\udc95")"},
        {"a sequence cut off by ASCII",
         "\xE6\x95"
         "a",
         R"("\udce6\udc95a")"},
        {"an overlong slash", "\xC0\xAF", R"("\udcc0\udcaf")"},
        {"an overlong three-byte form", "\xE0\x80\xAF", R"("\udce0\udc80\udcaf")"},
        {"an encoded surrogate that is no escape", "\xED\xA0\x80", R"("\udced\udca0\udc80")"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},
        {"no UTF-8 lead byte", "\xF8\x88\x80\x80\x80", R"("\udcf8\udc88\udc80\udc80\udc80")"},
        {"GB18030 text", "\xB1\xA8\xB8\xE6", R"("\udcb1\udca8\udcb8\udce6")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json = jsonString(c.text);
        EXPECT_EQ(json, c.json);
        std::string why;
        // Validity is checked apart from the exact text, so an expected string that was itself not
        // JSON would not slip through.
        EXPECT_TRUE(JsonCheck::valid(json, &why)) << why;
    }
}

TEST(JsonCheck, TellsJsonFromWhatIsNot) {
    for (const char* good : {R"({"a": [1, -0.5, 2e3, true, false, null, "\udc80"]})", " 0 ", R"("\u00e9")"})
        EXPECT_TRUE(JsonCheck::valid(good)) << good;
    for (const char* bad : {"", "{", R"({"a" 1})", "[1,]", "01", "1.", "nan", "inf", "\"\xFF\"", "\"a\nb\"",
                            R"("\x")", "{} {}", "\"\xED\xB2\x80\""})
        EXPECT_FALSE(JsonCheck::valid(bad)) << bad;
}

// Text reaches the output by two ways, quoted in a message or left in the values box under inputs,
// and both must be escaped.
TEST(JsonOutputCli, BytesThatAreNotUtf8AreEscapedInEveryPart) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string escaped; // as the output must carry it
    } cases[] = {
        // The box keeps the word, and the message quotes it.
        {"a pasted word that is not UTF-8",
         {"--json", "evaluate", "values=30 \xB0\xFC 31", "paste"},
         R"(“\udcb0\udcfc”不是数字)"},
        {"a free-text box left as typed",
         {"--json", "evaluate", "values=\xFF\xFE", "evaluate"},
         R"("values": "\udcff\udcfe")"},
        {"a cut-off character",
         {"--json", "evaluate", "values=30 数\xE6\x95", "paste"},
         R"(“数\udce6\udc95”)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The exit code is not looked at: no strength reaches the list in these cases, as a paste
        // with a bad word adds nothing and the second case never pastes.
        const CliRun r = run(c.args);
        std::string why;
        // The check covers the entire output, so a raw byte left in a part other than the one
        // searched below fails too.
        EXPECT_TRUE(JsonCheck::valid(r.out, &why)) << why << "\n" << r.out;
        EXPECT_NE(r.out.find(c.escaped), std::string::npos) << r.out;
    }
}

} // namespace
