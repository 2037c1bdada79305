#pragma once

#include "core/document/DocumentFile.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <vector>

class QTextDocument;

namespace quarrion::gui {

// Keeps the length in bytes that the text of a QTextDocument would have as a file
// of the given format, up to date with every edit. Each edit recounts only the
// blocks (lines) it touched, so typing in a 1 MB document costs the length of a line.
class DocumentLength : public QObject {
    Q_OBJECT
public:
    DocumentLength(QTextDocument* document, QObject* parent = nullptr);

    void setFormat(const DocumentFormat& format); // recounts
    const DocumentFormat& format() const { return m_format; }
    std::size_t bytes() const;
    void recount();

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QTextDocument* m_document;
    DocumentFormat m_format;
    std::vector<std::uint32_t> m_blocks; // bytes of each block's text, no line break
    std::size_t m_sum = 0;
};

} // namespace quarrion::gui
