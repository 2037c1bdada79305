// SPDX-License-Identifier: GPL-3.0-or-later
// The document of --document FILE: the file's bytes as read, decoded only as far as a
// calculator or the output asks for its text, and the reports appended after them.
#pragma once

#include "core/document/DocumentCodec.h"
#include "core/form/Document.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quarrion {
class LockedDocument;
}

namespace quarrion::cli {

class FileDocument : public ReportDocument {
public:
    // `format` is the one decoding the bytes finds (documentFormatOf).
    FileDocument(std::string bytes, DocumentFormat format)
        : bytes_(std::move(bytes)), fileSize_(bytes_.size()), format_(format) {}

    void appendReport(std::string_view text) override;
    // The file's text (decoded once, when first asked for) and the reports.
    std::string wholeText() const override;
    // The end of the file's text decoded from a line's start, and the reports.
    LastLines lastLines(std::size_t size) const override;
    // A report that would take the file past the size that can be opened is refused.
    std::optional<std::string> refusalOf(std::string_view report) const override;

    // The whole text, piece by piece in its order, each handed to `take`: the file's text
    // decoded some lines at a time (where no calculator had it decoded already), so that
    // it is never held whole, then the reports.
    void forEachTextPiece(const std::function<void(std::string_view)>& take) const;

    // Whether a report was added.
    bool changed() const { return !appended_.empty(); }
    // The bytes to write back, the same as encoding the whole text gives: the file's own
    // with the reports' after them, made where the file's are held. No report may be
    // added after.
    std::string_view bytesToWrite();

private:
    std::string_view fileBytes() const { return std::string_view(bytes_).substr(0, fileSize_); }
    const std::string& fileText() const;

    std::string bytes_; // the file's bytes, then those to write back
    std::size_t fileSize_;
    DocumentFormat format_;
    mutable std::optional<std::string> fileText_;
    std::string appended_;
    bool made_ = false; // bytes_ are those to write back
};

// The document as the program opens FILE (a FILE not there yet starts it empty), held
// until the run ends so that runs on one file take turns. Nothing, with the reason
// printed, when it cannot be read.
std::optional<FileDocument> readDocument(LockedDocument& held, const std::string& path, std::ostream& err);
// Writes the document back to the file held, as the program saves, where a report was
// added; false, with the reason printed, when it could not be written.
bool writeDocument(LockedDocument& held, FileDocument& file, const std::string& path, std::ostream& err);

} // namespace quarrion::cli
