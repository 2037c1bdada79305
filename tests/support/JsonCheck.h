// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a text is one JSON value as RFC 8259 writes it, in well-formed UTF-8: what
// the command line's --json output must always be. A \u escape of a lone surrogate is
// grammatical JSON and passes (the output writes a byte that is not UTF-8 so); a raw
// byte that is not well-formed UTF-8 does not.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrion {

// A recursive-descent reader: value() looks at the next byte and hands over to the reader for that
// kind, and object() and array() call value() again for what they hold. They share one cursor,
// at_, which only moves forward, and the first fault ends the whole reading by returning false up
// through the callers. Nothing is decoded or stored; the outcome is yes or no with a reason.
// valid() makes a fresh checker for each call, so no state passes from one text to the next.
class JsonCheck {
public:
    // True when `text` is one JSON value with white space around it and nothing else;
    // otherwise false, with what is wrong and where in `why`.
    static bool valid(std::string_view text, std::string* why = nullptr) {
        JsonCheck check(text);
        check.space();
        bool ok = check.value(0);
        check.space();
        // A good value must also reach the end: in "1 2" the value ends after the 1, the blank is
        // skipped, and at_ is 2 of 3.
        if (ok && check.at_ != text.size())
            ok = check.fail("text after the value");
        // A caller's string is written only on failure and keeps its old content on success.
        if (!ok && why)
            *why = check.why_ + " at byte " + std::to_string(check.at_);
        return ok;
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    // Each level of nesting costs two calls on the stack, so the depth is bounded. The outermost
    // value has depth 0: 513 nested empty arrays pass, a 514th fails.
    static constexpr int kDeepest = 512;

    // Keeps the first reason and returns false, so that a reader can end with it in one statement.
    bool fail(const char* what) {
        if (why_.empty())
            why_ = what;
        return false;
    }
    bool more() const { return at_ < text_.size(); }
    // Needs more() to be true. The cast keeps bytes from 0x80 up positive where char is signed,
    // which the range tests rely on.
    unsigned char peek() const { return static_cast<unsigned char>(text_[at_]); }
    bool take(char c) {
        if (more() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. What
        // follows the word is left to the caller: in "truex" the x is the fault.
        if (text_.substr(at_, w.size()) != w)
            return fail("not a value");
        at_ += w.size();
        return true;
    }
    void space() {
        // JSON allows just these four; isspace would also let through a form feed or vertical tab.
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }
    static bool digit(unsigned char c) { return c >= '0' && c <= '9'; }
    static bool hex(unsigned char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    bool value(int depth) {
        if (depth > kDeepest)
            return fail("nested too deep");
        if (!more())
            return fail("no value");
        switch (peek()) {
        case '{':
            return object(depth);
        case '[':
            return array(depth);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            // Any other byte lands here, and number() rejects what is neither a minus nor a digit.
            return number();
        }
    }
    bool object(int depth) {
        ++at_;
        space();
        // Only an empty object may close here. After a comma the loop insists on a name, so
        // {"a":1,} fails. Repeated names are not looked for.
        if (take('}'))
            return true;
        while (true) {
            space();
            if (!more() || peek() != '"')
                return fail("no member name");
            if (!string())
                return false;
            space();
            if (!take(':'))
                return fail("no colon after a member name");
            space();
            if (!value(depth + 1))
                return false;
            space();
            if (take('}'))
                return true;
            if (!take(','))
                return fail("no comma or brace after a member");
        }
    }
    bool array(int depth) {
        ++at_;
        space();
        if (take(']'))
            return true;
        while (true) {
            space();
            // After a comma a closing bracket is no value, so [1,] fails in number().
            if (!value(depth + 1))
                return false;
            space();
            if (take(']'))
                return true;
            if (!take(','))
                return fail("no comma or bracket after an element");
        }
    }
    bool number() {
        take('-');
        if (!more() || !digit(peek()))
            return fail("not a value");
        // A leading zero stands alone: "01" is read as 0, and the 1 is left for the caller to
        // refuse.
        if (!take('0'))
            while (more() && digit(peek()))
                ++at_;
        if (take('.')) {
            if (!more() || !digit(peek()))
                return fail("no digit after the decimal point");
            while (more() && digit(peek()))
                ++at_;
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            ++at_;
            // At most one sign: the minus is tried only when there was no plus.
            if (!take('+'))
                take('-');
            if (!more() || !digit(peek()))
                return fail("no digit in the exponent");
            while (more() && digit(peek()))
                ++at_;
        }
        return true;
    }
    bool string() {
        ++at_;
        while (true) {
            if (!more())
                return fail("unterminated string");
            const unsigned char c = peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return fail("raw control character in a string");
            if (c == '\\') {
                ++at_;
                if (!more())
                    return fail("unterminated escape");
                const unsigned char e = peek();
                ++at_;
                if (e == 'u') {
                    // at_ advances with each good digit, so a failure stops on the byte that is
                    // not one.
                    for (int k = 0; k < 4; ++k, ++at_)
                        if (!more() || !hex(peek()))
                            return fail("bad \\u escape");
                } else if (std::string_view("\"\\/bfnrt").find(static_cast<char>(e)) ==
                           std::string_view::npos) {
                    return fail("bad escape");
                }
                continue;
            }
            if (c < 0x80) {
                ++at_;
                continue;
            }
            if (!utf8())
                return fail("not well-formed UTF-8");
        }
    }
    // One well-formed UTF-8 sequence of two to four bytes (the Unicode standard's table
    // 3-7: no overlong form, no surrogate, nothing above U+10FFFF).
    bool utf8() {
        const std::size_t left = text_.size() - at_;
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text_[at_ + k]); };
        // The k < left test comes first, so a sequence cut off by the end of the text is refused
        // without reading past it. lo and hi narrow the second byte after certain lead bytes.
        const auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return k < left && b(k) >= lo && b(k) <= hi;
        };
        const unsigned char c = b(0);
        // Stays 0 for a lead byte no branch takes: 80–C1 and F5–FF. The narrowed ranges do the
        // rest: E0 9F BF would be an overlong U+07FF, ED A0 80 the surrogate U+D800, and F4 90 80
        // 80 would lie just above U+10FFFF.
        std::size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF)
            length = cont(1) ? 2 : 0;
        else if (c == 0xE0)
            length = cont(1, 0xA0) && cont(2) ? 3 : 0;
        else if (c == 0xED)
            length = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        else if (c >= 0xE1 && c <= 0xEF)
            length = cont(1) && cont(2) ? 3 : 0;
        else if (c == 0xF0)
            length = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            length = cont(1) && cont(2) && cont(3) ? 4 : 0;
        else if (c == 0xF4)
            length = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        // On failure this adds 0, leaving at_ on the lead byte.
        at_ += length;
        return length > 0;
    }

    // A view, not a copy: the caller's text must outlive the checker, which lives only inside
    // valid().
    std::string_view text_;
    std::size_t at_ = 0;
    std::string why_;
};

} // namespace quarrion
