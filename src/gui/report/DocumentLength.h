// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/DocumentFile.h"

#include <QObject>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

class QTextDocument;

namespace quarrion::gui {

// Keeps the length in bytes that the text of a QTextDocument would have as a file
// of the given format, up to date with every edit. Each edit recounts only the
// blocks (lines) it touched, so typing in a 1 MB document costs the length of a line.
// A whole new text is counted once, from the text itself, before it goes into the
// document (see count() and adopt()).
class DocumentLength : public QObject {
    Q_OBJECT
public:
    DocumentLength(QTextDocument* document, QObject* parent = nullptr);

    // The lengths of a text's lines as the document will hold them, and its longest line.
    struct Counted {
        DocumentFormat format;
        std::vector<std::uint32_t> blocks; // bytes of each line, no line break
        std::size_t sum = 0;
        qsizetype longestLine = 0; // in UTF-16 units
    };
    // The document splits a text into blocks where QTextCursor::insertText does: at
    // "\r\n", "\n", "\r", U+2029 and the frame marks U+FDD0 and U+FDD1.
    static Counted count(QStringView text, const DocumentFormat& format);

    // While a whole new text goes in, its edits are not counted ...
    void suspend() { m_suspended = true; }
    // ... and then it takes the counts of that text (which it checks against the
    // document's block count, recounting where they differ).
    void adopt(Counted counted);

    // A new format is counted in when the length is next asked for.
    void setFormat(const DocumentFormat& format);
    const DocumentFormat& format() const { return m_format; }
    std::size_t bytes() const;
    void recount();

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QTextDocument* m_document;
    DocumentFormat m_format;
    std::vector<std::uint32_t> m_blocks; // bytes of each block's text, no line break
    std::size_t m_sum = 0;
    bool m_suspended = false;
    bool m_stale = false; // the counts are not of the document's text in m_format
};

} // namespace quarrion::gui
