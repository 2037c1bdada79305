// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/WorkbookExport.h"

#include "core/form/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

namespace quarrion::gui {

// Asks for a file and writes a dialog's tables to it as a workbook, at the click of a button. The
// click makes the workbook first, asks for the path next and writes last, so having no tables or
// cancelling ends it before a file is touched. Whether the button is enabled comes from the
// caller's callback, read again at each refresh().
QString chooseWorkbookFile(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QStringLiteral("导出 Excel 工作簿"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromUtf8(kWorkbookFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("xlsx")); // before the question whether to replace a file
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

WorkbookExportButton::WorkbookExportButton(QPushButton& button, Prompter& prompter, const QString& fileName,
                                           std::function<bool()> hasTables, Tables tables)
    : QObject(&button), m_button(button), m_prompter(prompter), m_hasTables(std::move(hasTables)),
      m_tables(std::move(tables)) {
    // The name is captured by value because the lambda outlives the constructor's argument. The
    // window is looked up at the click, when the button is in its dialog.
    m_choose = [this, fileName] {
        return chooseWorkbookFile(m_button.window(), QDir::home().filePath(fileName));
    };
    connect(&button, &QPushButton::clicked, this, &WorkbookExportButton::exportTables);
    // This already calls hasTables, so whatever that callback reads must exist before the button
    // object is made.
    refresh();
}

void WorkbookExportButton::refresh() {
    m_button.setEnabled(m_hasTables());
}

void WorkbookExportButton::exportTables() {
    std::optional<Workbook> book = m_tables(todaysDate());
    if (!book)
        return;
    const QString path = m_choose();
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor); // a list of many strengths takes a moment
    const WorkbookWriteResult written = writeWorkbook(QFile::encodeName(path).toStdString(), *book);
    // The cursor is restored before the message, which would otherwise stand under a waiting
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!written.ok)
        m_prompter.show(
            Message{Message::Kind::Information,
                    (QString::fromUtf8(kWorkbookWriteFailedMessage) + u'\n' + QDir::toNativeSeparators(path) +
                     u'\n' + QString::fromStdString(written.reason))
                        .toStdString(),
                    {}});
}

} // namespace quarrion::gui
