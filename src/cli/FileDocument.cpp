#include "cli/FileDocument.h"

namespace quarrion::cli {

const std::string& FileDocument::fileText() const {
    if (!fileText_)
        fileText_ = decodeDocumentFrom(bytes_, format_, 0);
    return *fileText_;
}

std::string FileDocument::wholeText() const {
    return fileText() + appended_;
}

ReportDocument::LastLines FileDocument::lastLines(std::size_t size) const {
    if (fileText_ || size >= bytes_.size())
        return {wholeText(), true};
    const std::size_t from = lineStartBefore(bytes_, format_, bytes_.size() - size);
    if (from == lineStartBefore(bytes_, format_, 0)) // no line end before: the whole text
        return {wholeText(), true};
    return {decodeDocumentFrom(bytes_, format_, from) + appended_, false};
}

} // namespace quarrion::cli
