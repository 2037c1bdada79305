// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileDocument.h"

#include "core/document/DocumentFile.h"

#include <ostream>
#include <stdexcept>

namespace quarrion::cli {

namespace {

constexpr std::string_view kOpenFailedMessage = "打开文档失败。";
constexpr std::string_view kSaveFailedMessage = "保存文档失败。";

// A document that could not be read or written, said as the program says it: the
// headline ("打开文档失败。"), the file and the reason, on one line.
void reportDocumentError(std::ostream& err, std::string_view headline, const std::string& path,
                         std::string reason) {
    std::erase(reason, '\n');
    err << "quarrion-calc: " << headline << path << "：" << reason << "\n";
}

} // namespace

void FileDocument::appendReport(std::string_view text) {
    if (made_)
        throw std::logic_error("FileDocument: a report added after the bytes were made");
    appended_ += text;
}

const std::string& FileDocument::fileText() const {
    if (!fileText_)
        fileText_ = decodeDocumentFrom(fileBytes(), format_, 0);
    return *fileText_;
}

std::string FileDocument::wholeText() const {
    return fileText() + appended_;
}

void FileDocument::forEachTextPiece(const std::function<void(std::string_view)>& take) const {
    if (fileText_) {
        take(*fileText_);
    } else {
        // A line end is never part of another character (DocumentCodec.h), so lines decode
        // by themselves: stretches that end just past one decode to the text's pieces.
        constexpr std::size_t kStretch = 256 * 1024;
        const std::string_view bytes = fileBytes();
        std::size_t from = lineStartBefore(bytes, format_, 0);
        while (from < bytes.size()) {
            std::size_t to = bytes.size();
            if (bytes.size() - from > kStretch) {
                const std::size_t lineStart = lineStartBefore(bytes, format_, from + kStretch);
                if (lineStart > from)
                    to = lineStart;
            }
            take(decodeDocumentFrom(bytes.substr(0, to), format_, from));
            from = to;
        }
    }
    take(appended_);
}

ReportDocument::LastLines FileDocument::lastLines(std::size_t size) const {
    const std::string_view bytes = fileBytes();
    if (fileText_ || size >= bytes.size())
        return {wholeText(), true};
    const std::size_t from = lineStartBefore(bytes, format_, bytes.size() - size);
    if (from == lineStartBefore(bytes, format_, 0)) // no line end before: the whole text
        return {wholeText(), true};
    return {decodeDocumentFrom(bytes, format_, from) + appended_, false};
}

std::optional<std::string> FileDocument::refusalOf(std::string_view report) const {
    std::string added = appended_;
    added += report;
    // The length bytesToWrite() would give, without making its bytes.
    const std::size_t size = appendsAfterDocumentBytes(format_, added)
                                 ? fileSize_ + encodeDocumentContinuation(added, format_).size()
                                 : encodeDocument(fileText() + added, format_).size();
    if (size <= kMaxDocumentBytes)
        return std::nullopt;
    return std::string(kDocumentFileFullMessage);
}

std::string_view FileDocument::bytesToWrite() {
    if (!made_) {
        // Where the file's bytes are not kept as they are, their text is taken first.
        if (!appendsAfterDocumentBytes(format_, appended_))
            fileText();
        appendToDocumentBytes(bytes_, format_, appended_);
        made_ = true;
    }
    return bytes_;
}

std::optional<FileDocument> readDocument(LockedDocument& held, const std::string& path, std::ostream& err) {
    auto read = held.openBytes(path);
    if (!read.notice.empty())
        err << "quarrion-calc: " << path << ": " << read.notice << "\n";
    if (read.status == DocumentReadResult::Status::TooLarge) {
        reportDocumentError(err, kOpenFailedMessage, path, kFileTooLargeMessage);
        return std::nullopt;
    }
    if (!read.ok()) {
        reportDocumentError(err, kOpenFailedMessage, path, read.reason);
        return std::nullopt;
    }
    return FileDocument(std::move(read.bytes), read.format);
}

bool writeDocument(LockedDocument& held, FileDocument& file, const std::string& path, std::ostream& err) {
    if (!file.changed())
        return true;
    const auto written = held.writeBytes(file.bytesToWrite());
    if (!written.ok) {
        reportDocumentError(err, kSaveFailedMessage, path, written.reason);
        return false;
    }
    return true;
}

} // namespace quarrion::cli
