#include "gui/report/DocumentLength.h"

#include "gui/report/EncodedLength.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quarrion::gui {

DocumentLength::DocumentLength(QTextDocument* document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(m_document, &QTextDocument::contentsChange, this, &DocumentLength::onContentsChange);
    recount();
}

void DocumentLength::setFormat(const DocumentFormat& format) {
    m_format = format;
    recount();
}

std::size_t DocumentLength::bytes() const {
    const std::size_t breaks = m_blocks.empty() ? 0 : m_blocks.size() - 1;
    return headerLength(m_format.encoding) + m_sum + breaks * lineEndLength(m_format.lineEnd);
}

void DocumentLength::recount() {
    m_blocks.clear();
    m_sum = 0;
    m_blocks.reserve(static_cast<std::size_t>(m_document->blockCount()));
    for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next()) {
        const auto n = static_cast<std::uint32_t>(encodedLength(b.text(), m_format.encoding));
        m_blocks.push_back(n);
        m_sum += n;
    }
}

// The blocks before the one holding `position` and those after the one holding the
// end of the inserted text are untouched; so the old blocks in between are as many
// as the new ones less the change in the block count.
void DocumentLength::onContentsChange(int position, int, int charsAdded) {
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
    const int oldAffected = newAffected - (m_document->blockCount() - oldCount);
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
        fresh.push_back(static_cast<std::uint32_t>(encodedLength(b.text(), m_format.encoding)));
        m_sum += fresh.back();
    }
    if (static_cast<int>(fresh.size()) != newAffected) {
        recount();
        return;
    }
    if (oldAffected == newAffected) {
        std::copy(fresh.begin(), fresh.end(), begin);
    } else {
        m_blocks.erase(begin, begin + oldAffected);
        m_blocks.insert(m_blocks.begin() + from, fresh.begin(), fresh.end());
    }
}

} // namespace quarrion::gui
