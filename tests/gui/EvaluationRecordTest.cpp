// SPDX-License-Identifier: GPL-3.0-or-later
// The strength evaluation record as it leaves the program: quarrion-calc --form-pdf run
// for real (it loads the tools module to draw), the PDF read back with pdftotext (each
// line of the page the cells of one row of the form, in order), a long lot flowing onto
// further pages with the form's head again, the files it must not or cannot write; and
// the dialog's "打印表格(&F)..." opening the record's print preview.
#include "support/DialogHarness.h"
#include "support/PdfText.h"
#include "support/WorkedReports.h"

#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/stats/StrengthEvaluationRecord.h"
#include "gui/report/ReportPreview.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

struct Run {
    int code = -1;
    QString err;
};

Run calc(const QStringList& args) {
    const ProgramOutput run = runProgramOf(QStringLiteral(QUARRION_CALC_PATH), args);
    return {run.code, run.err};
}

// The record the calculator gives for the same steps as the command line's.
FormLayout recordOf(const QString& project, const QString& part, const QString& values) {
    RecordingPrompter prompter;
    StringDocument document;
    StrengthEvaluationCalculator evaluation(prompter, document);
    evaluation.setText("project", project.toStdString());
    evaluation.setText("part", part.toStdString());
    evaluation.setText("values", values.toStdString());
    evaluation.paste();
    evaluation.evaluate();
    return strengthEvaluationRecord(evaluation).value_or(FormLayout{});
}

QString strengths(int count) {
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QString::number(28 + (i * 37) % 90 / 10.0, 'f', 1);
    return values.join(u' ');
}

} // namespace

class EvaluationRecordTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    ModalWatchdog watchdog;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // Each line of the page is a row of the form, its cells left to right: the title,
    // the lot, the strengths ten a row, the statistics, the checks, the verdict, the
    // lines to sign; then the page number. Nothing on standard error.
    void everyValueStandsInItsCell() {
        const QString project = QStringLiteral("某某市第一中学教学楼工程");
        const QString part = QStringLiteral("三层梁板");
        const QString pdf = path(QStringLiteral("记录.pdf"));
        const Run r = calc({QStringLiteral("--form-pdf"), pdf, QStringLiteral("evaluate"),
                            QStringLiteral("project=") + project, QStringLiteral("part=") + part,
                            QStringLiteral("values=") + QString::fromUtf8(kEvaluateWorkedStrengths),
                            QStringLiteral("paste")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        const QList<QStringList> pages = pageLines(pdf);
        QCOMPARE(pages.size(), 1);
        const FormLayout form = recordOf(project, part, QString::fromUtf8(kEvaluateWorkedStrengths));
        const QStringList expected = QStringList{QStringLiteral("混凝土强度检验评定记录")} +
                                     formRows(form.pageHeader) + formRows(form.body) +
                                     QStringList{QStringLiteral("-1-")};
        QCOMPARE(pages[0], expected);
        // What the rows hold, to the figure.
        QCOMPARE(pages[0][1], QStringLiteral("工程名称某某市第一中学教学楼工程"));
        QCOMPARE(pages[0][5], QStringLiteral("1～1035.236.133.831.238.034.536.635.033.337.1"));
        QCOMPARE(pages[0][6], QStringLiteral("11～2032.436.0"));
        QVERIFY(pages[0].contains(QStringLiteral("mfcu≥fcu,k＋λ1×Sfcu32.8834.9满足")));
        QVERIFY(pages[0].contains(QStringLiteral("评定结论合格")));
        QVERIFY(pages[0].contains(QStringLiteral("试验：审核：批准：日期：年月日")));
    }

    // 200 strengths fill the first page with their table; what follows goes to the
    // second, under the title and the lot again.
    void twoHundredStrengthsFlowOntoASecondPage() {
        const QString pdf = path(QStringLiteral("200.pdf"));
        const QString values = strengths(200);
        const Run r = calc({QStringLiteral("--form-pdf"), pdf, QStringLiteral("evaluate"),
                            QStringLiteral("project=教学楼"), QStringLiteral("values=") + values,
                            QStringLiteral("paste")});
        QCOMPARE(r.code, 0);
        const QList<QStringList> pages = pageLines(pdf);
        QCOMPARE(pages.size(), 2);
        const FormLayout form = recordOf(QStringLiteral("教学楼"), QString(), values);
        const QStringList head =
            QStringList{QStringLiteral("混凝土强度检验评定记录")} + formRows(form.pageHeader);
        const QStringList body = formRows(form.body);
        const qsizetype strengthRows = 1 + 20; // the table's title and 20 rows of ten
        QCOMPARE(pages[0], head + body.mid(0, strengthRows) + QStringList{QStringLiteral("-1-")});
        QCOMPARE(pages[1], head + body.mid(strengthRows) + QStringList{QStringLiteral("-2-")});
        QCOMPARE(pages[1][1], QStringLiteral("工程名称教学楼"));
        QVERIFY(pages[1][4].startsWith(QStringLiteral("评定方法")));
    }

    // A lot whose strengths alone need more than a page breaks its table, the title of
    // the table again at the top of the next page; every strength once, in order.
    void aLongLotBreaksItsTableUnderItsTitleAgain() {
        const QString pdf = path(QStringLiteral("450.pdf"));
        const QString values = strengths(450);
        QCOMPARE(calc({QStringLiteral("--form-pdf"), pdf, QStringLiteral("evaluate"),
                       QStringLiteral("values=") + values, QStringLiteral("paste")})
                     .code,
                 0);
        const QList<QStringList> pages = pageLines(pdf);
        QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
        const FormLayout form = recordOf(QString(), QString(), values);
        const QStringList head =
            QStringList{QStringLiteral("混凝土强度检验评定记录")} + formRows(form.pageHeader);
        const QString tableTitle = QStringLiteral("试件强度fcu,i（MPa）");
        QStringList rowsSeen;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList& page = pages[p];
            QCOMPARE(page.mid(0, head.size()), head);
            QCOMPARE(page.last(), QStringLiteral("-%1-").arg(p + 1));
            for (const QString& line : page)
                if (line.contains(u'～'))
                    rowsSeen << line;
            if (p < 2)
                QCOMPARE(page.value(head.size()), tableTitle);
        }
        QCOMPARE(rowsSeen, formRows(form.body).mid(1, 45));
    }

    // The document of the run is never written over with the PDF; a file that cannot be
    // written is said as the program's other file errors are, and exits 2.
    void filesItMustNotOrCannotWrite() {
        const QString document = path(QStringLiteral("计算书.txt"));
        const Run self = calc({QStringLiteral("--document"), document, QStringLiteral("--form-pdf"), document,
                               QStringLiteral("evaluate"), QStringLiteral("add=35")});
        QCOMPARE(self.code, 2);
        QCOMPARE(self.err, QStringLiteral("quarrion-calc: PDF 文件不能是文档本身。%1\n").arg(document));
        QFile written(document);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(!written.readAll().startsWith("%PDF")); // the report, as the run saved it

        const Run full = calc({QStringLiteral("--form-pdf"), QStringLiteral("/dev/full"),
                               QStringLiteral("evaluate"), QStringLiteral("add=35")});
        QCOMPARE(full.code, 2);
        QVERIFY2(full.err.startsWith(QStringLiteral("quarrion-calc: 写入 PDF 文件失败。/dev/full：")),
                 qPrintable(full.err));
        QVERIFY(full.err.endsWith(u'\n') && full.err.count(u'\n') == 1);

        const QString missingFolder = path(QStringLiteral("无此文件夹/记录.pdf"));
        const Run nowhere = calc({QStringLiteral("--form-pdf"), missingFolder, QStringLiteral("evaluate"),
                                  QStringLiteral("add=35")});
        QCOMPARE(nowhere.code, 2);
        QVERIFY(!QFile::exists(missingFolder));
    }

    // Disabled until an evaluation and again once the list changes; pressed, the record's
    // preview with its pages, the project as typed at that moment.
    void theButtonOpensTheRecordsPreview() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        showActive(dialog);
        auto* print = child<QPushButton>(dialog, "printFormButton");
        QVERIFY(!print->isEnabled());
        child<QPlainTextEdit>(dialog, "values")->setPlainText(strengths(200));
        child<QPushButton>(dialog, "pasteButton")->click();
        child<QPushButton>(dialog, "calculateButton")->click();
        QVERIFY(print->isEnabled());
        child<QLineEdit>(dialog, "project")->setText(QStringLiteral("教学楼"));

        int pages = 0;
        QString title;
        watchdog.allow([](QWidget* w) { return qobject_cast<ReportPreview*>(w) != nullptr; });
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            title = preview->windowTitle();
            QTRY_VERIFY(preview->pages()->pageCount() > 0);
            pages = preview->pages()->pageCount();
            preview->reject();
        });
        print->click();
        QCOMPARE(title, QStringLiteral("打印预览"));
        QCOMPARE(pages, 2);
        QCOMPARE(child<QLineEdit>(dialog, "project")->text(), QStringLiteral("教学楼"));
        QVERIFY2(document.text().find("工程名称") == std::string::npos, "typed after the evaluation");

        child<QLineEdit>(dialog, "strength")->setText(QStringLiteral("35"));
        child<QPushButton>(dialog, "addButton")->click();
        QVERIFY(!print->isEnabled());
    }
};

QTEST_MAIN(EvaluationRecordTest)
#include "EvaluationRecordTest.moc"
