// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileDocument.h"

#include <stdexcept>

namespace quarrion::cli {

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

ReportDocument::LastLines FileDocument::lastLines(std::size_t size) const {
    const std::string_view bytes = fileBytes();
    if (fileText_ || size >= bytes.size())
        return {wholeText(), true};
    const std::size_t from = lineStartBefore(bytes, format_, bytes.size() - size);
    if (from == lineStartBefore(bytes, format_, 0)) // no line end before: the whole text
        return {wholeText(), true};
    return {decodeDocumentFrom(bytes, format_, from) + appended_, false};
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

} // namespace quarrion::cli
