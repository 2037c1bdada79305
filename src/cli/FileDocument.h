// The document of --document FILE: the file's bytes as read, decoded only as far as a
// calculator or the output asks for its text, and the reports appended after them.
#pragma once

#include "core/document/DocumentCodec.h"
#include "core/form/Document.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarrion::cli {

class FileDocument : public ReportDocument {
public:
    // `format` is the one decoding the bytes finds (documentFormatOf).
    FileDocument(std::string bytes, DocumentFormat format)
        : bytes_(std::move(bytes)), format_(format) {}

    void appendReport(std::string_view text) override { appended_ += text; }
    // The file's text (decoded once, when first asked for) and the reports.
    std::string wholeText() const override;
    // The end of the file's text decoded from a line's start, and the reports.
    LastLines lastLines(std::size_t size) const override;

    // Whether a report was added.
    bool changed() const { return !appended_.empty(); }
    // The bytes to write back: the same as encoding the whole text, without doing so.
    std::string bytesToWrite() const { return appendToDocumentBytes(bytes_, format_, appended_); }

private:
    const std::string& fileText() const;

    std::string bytes_;
    DocumentFormat format_;
    mutable std::optional<std::string> fileText_;
    std::string appended_;
};

} // namespace quarrion::cli
