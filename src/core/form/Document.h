// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

// What a calculator may do to the document: add its finished report at the end (unless
// the document refuses it), and read the whole text (to take the last mix from it). The text is UTF-8 with
// "\r\n" line ends. Nothing else of the document is touched.
class ReportDocument {
public:
    virtual ~ReportDocument() = default;
    virtual void appendReport(std::string_view text) = 0;
    // The document's whole text as it stands, UTF-8 with "\r\n" line ends.
    virtual std::string wholeText() const = 0;

    // The end of the text, from the start of a line (just past a "\n", or the text's
    // start), with about its last `size` bytes or more: what a search from the end reads
    // first, without the rest of a long document. `whole` when it is the whole text.
    struct LastLines {
        std::string text;
        bool whole = true;
    };
    virtual LastLines lastLines(std::size_t size) const {
        (void)size;
        return {wholeText(), true};
    }

    // Why `report` may not be added at the end (the document would grow past what can be
    // opened again), as a message saying how to go on; nothing when it may.
    virtual std::optional<std::string> refusalOf(std::string_view report) const {
        (void)report;
        return std::nullopt;
    }

    // False for a document that nobody reads, whose reports need not be composed.
    virtual bool keepsReports() const { return true; }
};

// The document of a calculation run for its figures alone, on a form of its own that
// nobody sees (each design of a series or of a least-cost grid): its reports are never
// composed, its text stays empty, and a calculation leaves its result boxes' texts as
// they were (their fields hold the results).
class FiguresOnlyDocument : public ReportDocument {
public:
    void appendReport(std::string_view) override {}
    std::string wholeText() const override { return {}; }
    bool keepsReports() const override { return false; }
};

// A document held as a plain string: the command line's without --document, and the tests'.
class StringDocument : public ReportDocument {
public:
    StringDocument() = default;
    explicit StringDocument(std::string text) : text_(std::move(text)) {}

    void appendReport(std::string_view text) override { text_ += text; }
    std::string wholeText() const override { return text_; }
    const std::string& text() const { return text_; }
    std::string& text() { return text_; }

private:
    std::string text_;
};

} // namespace quarrion
