// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/DocumentLength.h"

#include "gui/report/EncodedLength.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace quarrion::gui {

namespace {

// An empty line costs nothing to count (and builds no table of character widths).
std::uint32_t lineLength(QStringView text, TextEncoding encoding) {
    return text.isEmpty() ? 0 : static_cast<std::uint32_t>(encodedLength(text, encoding));
}

// This set has to be the one the document splits at. With a break missing here, count() would find
// fewer lines than the document has blocks, and adopt() would discard its counts and go through
// the whole document again.
bool breaksBlock(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

} // namespace

DocumentLength::DocumentLength(QTextDocument* document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(m_document, &QTextDocument::contentsChange, this, &DocumentLength::onContentsChange);
    // Even an empty document has one block, so after this m_blocks has an entry for it, with
    // length 0.
    recount();
}

DocumentLength::Counted DocumentLength::count(QStringView text, const DocumentFormat& format) {
    Counted counted;
    counted.format = format;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype size = text.size();
    qsizetype start = 0;
    auto endLine = [&](qsizetype end) {
        counted.blocks.push_back(lineLength(text.sliced(start, end - start), format.encoding));
        counted.sum += counted.blocks.back();
        counted.longestLine = std::max(counted.longestLine, end - start);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = begin[i];
        // Nearly all text falls in this range, which holds none of the breaks, so one test passes
        // it on. Lower characters such as a tab still go through breaksBlock().
        if (c > u'\r' && c < 0x2029)
            continue;
        if (!breaksBlock(c))
            continue;
        endLine(i);
        // "\r\n" is one break, not two. For "ab\r\ncd", the "\r" at 2 ends the line [0, 2), the
        // "\n" at 3 is skipped and the next line starts at 4.
        if (c == u'\r' && i + 1 < size && begin[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last break is a line too, even when empty: "ab\n" gives two lines, as the
    // document gives two blocks.
    endLine(size);
    return counted;
}

void DocumentLength::adopt(Counted counted) {
    m_suspended = false;
    m_format = counted.format;
    // Lengths are stored by block number, so counts with another number of lines would put later
    // edits on the wrong entries.
    if (static_cast<int>(counted.blocks.size()) != m_document->blockCount()) {
        recount();
        return;
    }
    m_blocks = std::move(counted.blocks);
    m_sum = counted.sum;
    m_stale = false;
}

void DocumentLength::setFormat(const DocumentFormat& format) {
    if (format != m_format) {
        m_format = format;
        // Until bytes() recounts, onContentsChange() leaves the old lengths alone, so lengths of
        // two encodings are not mixed in one sum.
        m_stale = true;
    }
}

std::size_t DocumentLength::bytes() const {
    if (m_stale)
        const_cast<DocumentLength*>(this)->recount();
    // Breaks stand between lines, not after the last: three lines have two breaks, which as "\r\n"
    // in UTF-8 add 4 bytes to the sum.
    const std::size_t breaks = m_blocks.empty() ? 0 : m_blocks.size() - 1;
    return headerLength(m_format.encoding) + m_sum +
           breaks * lineEndLength(m_format.encoding, m_format.lineEnd);
}

void DocumentLength::recount() {
    m_blocks.clear();
    m_sum = 0;
    m_stale = false;
    m_blocks.reserve(static_cast<std::size_t>(m_document->blockCount()));
    for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next()) {
        const std::uint32_t n = lineLength(b.text(), m_format.encoding);
        m_blocks.push_back(n);
        m_sum += n;
    }
}

// The blocks before the one holding `position` and those after the one holding the
// end of the inserted text are untouched; so the old blocks in between are as many
// as the new ones less the change in the block count.
void DocumentLength::onContentsChange(int position, int, int charsAdded) {
    if (m_suspended || m_stale)
        return; // counted afterwards, as a whole
    const QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + charsAdded);
    if (!last.isValid())
        last = m_document->lastBlock();
    if (!first.isValid()) {
        recount();
        return;
    }
    const int from = first.blockNumber();
    const int newAffected = last.blockNumber() - from + 1;
    const int oldCount = static_cast<int>(m_blocks.size());
    // Enter pressed inside one line of ten: two new blocks are affected, the count goes from 10 to
    // 11, so 2 - 1 = 1 old entry is replaced. Deleting a break: one new block, 10 to 9, so 1 + 1 =
    // 2 old entries.
    const int oldAffected = newAffected - (m_document->blockCount() - oldCount);
    // Checked before the iterators below are formed, since a range outside m_blocks would make
    // them invalid.
    if (newAffected < 1 || oldAffected < 1 || from + oldAffected > oldCount) {
        recount();
        return;
    }
    const auto begin = m_blocks.begin() + from;
    for (auto it = begin; it != begin + oldAffected; ++it)
        m_sum -= *it;
    std::vector<std::uint32_t> fresh;
    fresh.reserve(static_cast<std::size_t>(newAffected));
    QTextBlock b = first;
    for (int k = 0; k < newAffected && b.isValid(); ++k, b = b.next()) {
        fresh.push_back(lineLength(b.text(), m_format.encoding));
        m_sum += fresh.back();
    }
    if (static_cast<int>(fresh.size()) != newAffected) {
        // The old lengths are already off m_sum here; recount() starts again from zero, so that
        // does no harm.
        recount();
        return;
    }
    // Typing within a line ends here: entries are overwritten in place and those after them need
    // not move.
    if (oldAffected == newAffected) {
        std::copy(fresh.begin(), fresh.end(), begin);
    } else {
        m_blocks.erase(begin, begin + oldAffected);
        // The position is worked out anew from the block number because erase() has made the
        // earlier iterator invalid.
        m_blocks.insert(m_blocks.begin() + from, fresh.begin(), fresh.end());
    }
}

} // namespace quarrion::gui
