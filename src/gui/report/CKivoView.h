// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "gui/report/ReportFigure.h"

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarrion::gui {

class DocumentLength;

// The edit view that shows and edits the one document. It wraps at its right edge,
// keeps tab stops at four average character widths, holds typing and pasting to the
// file-size limit, and takes the calculators' reports at its end, and the charts drawn
// for them to print with them.
class CKivoView : public QPlainTextEdit, public ReportDocument, public FigureDocument {
    Q_OBJECT
public:
    explicit CKivoView(QWidget* parent = nullptr);
    ~CKivoView() override;

    // The whole text, "\n" between lines (as the view holds it), and its replacement;
    // replacing clears undo and lets the figures go.
    QString documentText() const;
    void setDocumentText(const QString& text);

    // A calculator's report, UTF-8 with "\r\n": added at the end without touching
    // the caret, the selection or the scroll position. Clears undo and marks the
    // document modified. Not cut at the size limit (a calculator asks refusalOf first).
    void appendReport(std::string_view text) override;
    // The whole text in UTF-8 with "\r\n" (a calculator taking the last mix reads it).
    std::string wholeText() const override;
    // A report that would take the file past the size that can be opened is refused.
    std::optional<std::string> refusalOf(std::string_view report) const override;

    // The figure of the report appended last, to print after it. A report takes one.
    void attachFigure(std::shared_ptr<const ReportFigure> figure) override;
    // The figures whose reports still have text, each placed after its report's end
    // (where that end now is after the edits since).
    PlacedFigures placedFigures() const;

    // The file format the text is counted in for the size limit.
    void setFileFormat(const DocumentFormat& format);
    // Bytes the text takes in that format.
    std::size_t fileBytes() const;

    // The font command's choice (the view starts with the default font).
    void setScreenFont(const QFont& font);
    bool hasSystemFont() const { return m_systemFont; }

    // Keys that belong to the main window's commands: the view lets them through
    // instead of taking them itself (Ctrl+A opens the mass design, not select-all).
    void setWindowAccelerators(const QList<QKeySequence>& keys) { m_windowKeys = keys; }

signals:
    // A calculator's report has been appended.
    void reportAppended();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    static constexpr qsizetype kLongLine = 20000; // characters; see setDocumentText
    void updateTabStops();
    // Of `text`, the part that may replace the selection without passing the limit.
    qsizetype insertableLength(QStringView text) const;
    bool isWindowAccelerator(const QKeyEvent* e) const;

    DocumentLength* m_length;
    // Where a report lies in the text, through the edits since: text typed at either
    // edge falls outside it, and the two meet when the report's text is deleted.
    struct ReportSpan {
        QTextCursor start;
        QTextCursor end;
    };
    std::optional<ReportSpan> m_lastReport; // until a figure is attached to it
    struct Figure {
        ReportSpan report;
        std::shared_ptr<const ReportFigure> figure;
    };
    std::vector<Figure> m_figures;
    QList<QKeySequence> m_windowKeys;
    bool m_systemFont = true;
};

} // namespace quarrion::gui
