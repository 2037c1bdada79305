// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/CKivoView.h"

#include "gui/report/DocumentLength.h"
#include "gui/report/EncodedLength.h"
#include "gui/report/ViewText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace quarrion::gui {

namespace {

bool hasLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace

CKivoView::CKivoView(QWidget* parent)
    : QPlainTextEdit(parent), m_length(new DocumentLength(document(), this)) {
    setObjectName(QStringLiteral("kivoView"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    updateTabStops();
}

CKivoView::~CKivoView() = default;

QString CKivoView::documentText() const {
    // The raw text keeps every character as typed (the plain-text form would turn
    // no-break spaces into spaces); only the block separators become "\n".
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void CKivoView::setDocumentText(const QString& text) {
    // Counted once, here, from the text: the document's own change signals for the
    // old text going and the new one coming are not followed block by block.
    DocumentLength::Counted counted = DocumentLength::count(text, m_length->format());
    m_length->suspend();
    // Qt's wrapping at word boundaries takes time that grows with the square of a
    // line's length when the line has no boundary: a 1 MB line without spaces
    // would freeze the window for a minute. Such a document wraps anywhere instead.
    const auto wrap = counted.longestLine > kLongLine ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wrap != wordWrapMode()) {
        clear(); // the old text is not laid out again in the new mode
        setWordWrapMode(wrap);
    }
    m_figures.clear();
    m_lastReport.reset();
    setPlainText(text); // also clears undo
    m_length->adopt(std::move(counted));
}

std::string CKivoView::wholeText() const {
    QString text = documentText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.toStdString();
}

std::optional<std::string> CKivoView::refusalOf(std::string_view report) const {
    const DocumentFormat& format = m_length->format();
    const std::size_t added = encodedTextLength(viewTextOf(report), format.encoding, format.lineEnd);
    if (m_length->bytes() + added <= kMaxDocumentBytes)
        return std::nullopt;
    return std::string(kDocumentFullMessage);
}

void CKivoView::appendReport(std::string_view utf8) {
    const QString text = viewTextOf(utf8);

    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const int vertical = verticalScrollBar()->value();

    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    QTextCursor start = end;
    start.setKeepPositionOnInsert(true);
    end.insertText(text);
    // What is typed at either edge from now on lies outside the report.
    start.setKeepPositionOnInsert(false);
    end.setKeepPositionOnInsert(true);
    m_lastReport = ReportSpan{start, end};
    document()->clearUndoRedoStacks();

    // A caret at the very end would have moved along with the insertion.
    const QTextCursor after = textCursor();
    if (after.anchor() != anchor || after.position() != position) {
        QTextCursor restored(document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    verticalScrollBar()->setValue(vertical);
    // Modified until saved, whatever is undone after it: with the undo stack cleared,
    // the document would otherwise count the state before the next edit as the saved
    // one, and undoing that edit would mark a document holding an unsaved report as
    // unmodified (no save question, no recovery copy).
    {
        const QSignalBlocker quiet(document());
        document()->setModified(false);
    }
    document()->setModified(true);
    emit reportAppended();
}

void CKivoView::attachFigure(std::shared_ptr<const ReportFigure> figure) {
    if (!m_lastReport || !figure)
        return;
    m_figures.push_back({*m_lastReport, std::move(figure)});
    m_lastReport.reset();
}

PlacedFigures CKivoView::placedFigures() const {
    PlacedFigures placed;
    for (const Figure& f : m_figures)
        if (f.report.start.position() < f.report.end.position())
            placed.push_back({f.report.end.position(), f.figure});
    return placed; // in order: cursors keep their order through every edit
}

void CKivoView::setFileFormat(const DocumentFormat& format) {
    m_length->setFormat(format);
}

std::size_t CKivoView::fileBytes() const {
    return m_length->bytes();
}

void CKivoView::setScreenFont(const QFont& font) {
    m_systemFont = false;
    setFont(font);
    updateTabStops();
}

void CKivoView::updateTabStops() {
    setTabStopDistance(4 * QFontMetricsF(font()).averageCharWidth());
}

qsizetype CKivoView::insertableLength(QStringView text) const {
    const DocumentFormat& format = m_length->format();
    const std::size_t total = m_length->bytes();
    const QString selected = textCursor().selectedText();
    const std::size_t freed = encodedTextLength(selected, format.encoding, format.lineEnd);
    const std::size_t kept = total > freed ? total - freed : 0;
    const std::size_t budget = kept < kMaxDocumentBytes ? kMaxDocumentBytes - kept : 0;
    return fittingPrefix(text, format.encoding, format.lineEnd, budget);
}

bool CKivoView::isWindowAccelerator(const QKeyEvent* e) const {
    const QKeySequence pressed(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key())));
    return m_windowKeys.contains(pressed);
}

bool CKivoView::event(QEvent* e) {
    // Unaccepted, the shortcut goes to the main window's command.
    if (e->type() == QEvent::ShortcutOverride && isWindowAccelerator(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void CKivoView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::SelectAll)) {
        e->ignore();
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Enter would put a line separator (U+2028) into the text; a plain text
    // file has only line breaks.
    if (enter && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                        e->isAutoRepeat(), static_cast<ushort>(e->count()));
        keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    // Alt with a key is a command's key, never typing: a menu's or a dialog's mnemonic
    // pressed a moment after its dialog closed would otherwise put its letter into the
    // report. AltGr, which the system reports apart from Alt, still types its character.
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::GroupSwitchModifier) && !e->text().isEmpty() &&
        e->text().at(0).isPrint()) {
        e->ignore();
        return;
    }
    const bool control = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    QString inserted;
    if (enter && !control)
        inserted = QStringLiteral("\n");
    else if (!control && !e->text().isEmpty() && (e->text().at(0).isPrint() || e->text().at(0) == u'\t'))
        inserted = e->text();
    if (!inserted.isEmpty() && insertableLength(inserted) < inserted.size()) {
        QApplication::beep();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CKivoView::inputMethodEvent(QInputMethodEvent* e) {
    const QString commit = e->commitString();
    if (!commit.isEmpty()) {
        const qsizetype fits = insertableLength(commit);
        if (fits < commit.size()) {
            QApplication::beep();
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(commit.left(fits), e->replacementStart(), e->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void CKivoView::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    const qsizetype fits = insertableLength(text);
    if (fits == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QApplication::beep();
    if (fits == 0)
        return;
    QMimeData cut;
    cut.setText(text.left(fits));
    QPlainTextEdit::insertFromMimeData(&cut);
}

bool CKivoView::canInsertFromMimeData(const QMimeData* source) const {
    return !hasLocalFiles(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

// Files dropped on the view are left to the main window, which opens them.
void CKivoView::dragEnterEvent(QDragEnterEvent* e) {
    if (hasLocalFiles(e->mimeData())) {
        e->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(e);
}

void CKivoView::dragMoveEvent(QDragMoveEvent* e) {
    if (hasLocalFiles(e->mimeData())) {
        e->ignore();
        return;
    }
    QPlainTextEdit::dragMoveEvent(e);
}

void CKivoView::dropEvent(QDropEvent* e) {
    if (hasLocalFiles(e->mimeData())) {
        e->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(e);
}

void CKivoView::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        updateTabStops();
}

// The standard menu, but its select-all no longer claims Ctrl+A.
void CKivoView::contextMenuEvent(QContextMenuEvent* e) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("select-all")) {
            QString text = action->text();
            text.truncate(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
            action->setText(text);
        }
    }
    menu->exec(e->globalPos());
}

} // namespace quarrion::gui
