// SPDX-License-Identifier: GPL-3.0-or-later
// "导入(&M)..." of the strength evaluation as a lab engineer uses it: the column the
// file's header names, the preview that asks where the file does not say (answered
// with the mouse and the keyboard), and files that are refused without a wait.

#include "support/DialogHarness.h"

#include "core/stats/StrengthTable.h"
#include "gui/stats/CStrengthColumnDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QStringList rowTexts(QWidget& dialog) {
    auto* table = child<QTableWidget>(dialog, "rows");
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text();
    return out;
}

QStringList headerTexts(QTableWidget& table, Qt::Orientation orientation) {
    QStringList out;
    const int count = orientation == Qt::Horizontal ? table.columnCount() : table.rowCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item =
            orientation == Qt::Horizontal ? table.horizontalHeaderItem(i) : table.verticalHeaderItem(i);
        out << (item ? item->text() : QString());
    }
    return out;
}

// Clicks a column's title, as a person picks the column in the preview.
void clickColumnTitle(QTableWidget& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class StrengthImportDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    RecordingPrompter messages;
    QTemporaryDir dir;
    bool answered = false;

    QString file(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The dialog with the file as the one "导入(&M)..." is given.
    void openDialog(CStrengthEvaluationDlg& dialog, const QString& path) {
        dialog.setPrompter(&messages);
        dialog.setImportFileChooser([path] { return path; });
        showActive(dialog);
    }

    // When the column preview opens, `answer` acts on it as a person would.
    void whenThePreviewOpens(std::function<void(CStrengthColumnDlg&)> answer) {
        answered = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, answer] {
            auto* preview = qobject_cast<CStrengthColumnDlg*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            poll->stop();
            poll->deleteLater();
            answered = true;
            // An offscreen screen under load may activate the modal preview late, and the
            // keys go to the active window.
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview, 5000));
            answer(*preview);
        });
        poll->start(10);
    }

private slots:
    void init() {
        watchdog.clear();
        watchdog.allow([](QWidget* w) { return qobject_cast<CStrengthColumnDlg*>(w) != nullptr; });
        messages = RecordingPrompter();
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The lab's file: the strengths, not the serial numbers, and no question asked.
    void takesTheColumnTheHeaderNames() {
        QByteArray csv = "序号,成型日期,强度代表值(MPa)\r\n";
        const QStringList strengths = {"35.2", "36.4", "33.1", "34.8", "37.0"};
        for (int i = 0; i < strengths.size(); ++i)
            csv += QStringLiteral("%1,2024-05-%2,%3\r\n")
                       .arg(i + 1)
                       .arg(i + 1, 2, 10, QChar('0'))
                       .arg(strengths[i])
                       .toUtf8();
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        openDialog(dialog, file("lot.csv", csv));
        watchdog.allow(nullptr);
        child<QPushButton>(dialog, "importButton")->click();
        QCOMPARE(rowTexts(dialog), (QStringList{"37.00", "34.80", "33.10", "36.40", "35.20"}));
        QCOMPARE(messages.texts(), std::vector<std::string>{"已从文件第3列“强度代表值(MPa)”导入5个强度值。"});
    }

    // Without a header the preview shows the first rows under their line numbers; a
    // click on a column's title picks it, and "确定" imports it.
    void asksForTheColumnWhereTheFileDoesNotSay() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        openDialog(dialog, file("无标题.txt", "\n1,35.2\n2,36.4\n3,33.1\n"));
        QStringList columns, titles, lines, first;
        whenThePreviewOpens([&](CStrengthColumnDlg& preview) {
            auto* table = child<QTableWidget>(preview, "preview");
            auto* column = child<QComboBox>(preview, "column");
            titles = headerTexts(*table, Qt::Horizontal);
            lines = headerTexts(*table, Qt::Vertical);
            for (int i = 0; i < column->count(); ++i)
                columns << column->itemText(i);
            first << column->currentText(); // where the choice starts: not the serial numbers
            clickColumnTitle(*table, 0);
            first << column->currentText();
            clickColumnTitle(*table, 1);
            first << column->currentText();
            QTest::mouseClick(child<QDialogButtonBox>(preview, "buttons")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(answered);
        QCOMPARE(titles, (QStringList{"第1列", "第2列"}));
        QCOMPARE(lines, (QStringList{"第2行", "第3行", "第4行"}));
        QCOMPARE(columns, (QStringList{"第1列", "第2列", "全部数值（逐行依次）"}));
        QCOMPARE(first, (QStringList{"第2列", "第1列", "第2列"}));
        QCOMPARE(rowTexts(dialog), (QStringList{"33.10", "36.40", "35.20"}));
        QCOMPARE(messages.texts(), std::vector<std::string>{"已从文件第2列导入3个强度值。"});
    }

    // Every value of each row, chosen with the keyboard; Escape cancels with nothing
    // added and nothing said.
    void everyValueOrNothing() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        openDialog(dialog, file("grid.txt", "35.2、36.4\n33.1、34.0\n"));
        whenThePreviewOpens([](CStrengthColumnDlg& preview) {
            QCOMPARE(QApplication::focusWidget(), child(preview, "column"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(answered);
        QCOMPARE(rowTexts(dialog), (QStringList{"34.00", "33.10", "36.40", "35.20"}));
        QCOMPARE(messages.texts(), std::vector<std::string>{"已从文件导入4个强度值。"});

        messages = RecordingPrompter();
        whenThePreviewOpens([](CStrengthColumnDlg& preview) { QTest::keyClick(&preview, Qt::Key_Escape); });
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(answered);
        QCOMPARE(rowTexts(dialog).size(), 4);
        QVERIFY(messages.messages.empty());
    }

    // The serial numbers, chosen by mistake, are refused whole, naming the line.
    void refusesTheSerialNumbers() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        openDialog(dialog, file("lot.csv", "1,35.2\n2,36.4\n3,33.1\n"));
        whenThePreviewOpens([](CStrengthColumnDlg& preview) {
            child<QComboBox>(preview, "column")->setCurrentIndex(0);
            QTest::keyClick(&preview, Qt::Key_Return);
        });
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(answered);
        QVERIFY(rowTexts(dialog).isEmpty());
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{
                     "文件第1行起的第1列是序号（1、2、3……），不是强度值，未导入任何强度值，请改正。"});
    }

    // A named pipe that nobody writes to is refused at once instead of waited on.
    void refusesANamedPipeWithoutWaiting() {
        const QString pipe = dir.filePath("pipe.csv");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        openDialog(dialog, pipe);
        watchdog.allow(nullptr);
        QElapsedTimer clock;
        clock.start();
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{
                     ("无法读取文件。\n" + pipe + "\n不是普通文件，而是命名管道").toStdString()});
        QVERIFY(rowTexts(dialog).isEmpty());
    }
};

QTEST_MAIN(StrengthImportDialogTest)
#include "StrengthImportDialogTest.moc"
