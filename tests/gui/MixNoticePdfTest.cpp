// SPDX-License-Identifier: GPL-3.0-or-later
// The mix notice as it leaves the program: quarrion-calc --form-pdf … mixes notice run for
// real (it loads the tools module to draw), the PDF read back with pdftotext, each line of
// the page a row of the form with its cells in order, the same rows the command prints
// as text; for a saved mix with its materials and for the document's last mix.
#include "support/PdfText.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quarrion;

namespace {

ProgramOutput calc(const QStringList& args) {
    return runProgramOf(QStringLiteral(QUARRION_CALC_PATH), args);
}

// The rows `mixes notice` prints, as pdftotext reads them from the page: each line's
// cells run together without blanks, the title first, the page number last.
QStringList printedRows(const QString& text) {
    QStringList rows;
    for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
        line.removeIf([](QChar c) { return c.isSpace(); });
        rows << line;
    }
    return rows << QStringLiteral("-1-");
}

} // namespace

class MixNoticePdfTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList library() const {
        return {QStringLiteral("--library"), path(QStringLiteral("library.sqlite3"))};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString document = path(QStringLiteral("mix.txt"));
        QCOMPARE(calc({QStringLiteral("--document"), document, QStringLiteral("reducer-mass")}).code, 0);
        const QList<QStringList> steps = {
            {"materials", "add", "kind=cement", "name=海螺 P·O 42.5", "grade=42.5", "type=P·O",
             "maker=安徽海螺水泥", "lot=C2605-11"},
            {"materials", "add", "kind=flyAsh", "name=华能Ⅱ级灰", "grade=Ⅱ", "maker=华能电厂", "lot=F-0503"},
            {"materials", "add", "kind=stone", "name=5-25 碎石", "type=碎石", "source=东山石场"},
            {"--document", document, "mixes", "save", "number=PB-2026-031",
             "project=某某市第一中学教学楼工程", "part=三层梁板", "grade=35", "slump=180", "date=2026-05-18",
             "material=1", "material=2", "material=3"},
        };
        for (const QStringList& s : steps) {
            const ProgramOutput r = calc(library() + s);
            QVERIFY2(r.code == 0, qPrintable(r.err));
        }
    }

    // Every row of the notice on its line, as the text says it: the record, the
    // materials, the masses and ratio, two moisture tests with a load each, the note and
    // the lines to sign; one page, nothing on standard error.
    void aSavedMixsNoticeCellByCell() {
        const QStringList steps = {"mixes",
                                   "notice",
                                   "PB-2026-031",
                                   "lab=某某建设工程质量检测中心",
                                   "impermeability=P8",
                                   "frost=F150",
                                   "moisture=2.5,1.0",
                                   "moisture=4.2,0.5",
                                   "volume=1.5"};
        const ProgramOutput text = calc(library() + steps);
        QCOMPARE(text.code, 0);
        const QString pdf = path(QStringLiteral("通知单.pdf"));
        const ProgramOutput r = calc(library() + QStringList{QStringLiteral("--form-pdf"), pdf} + steps);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, text.out);
        const QList<QStringList> pages = pageLines(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0], printedRows(text.out));
        // What the rows hold, to the figure.
        const QStringList expected = {
            QStringLiteral("混凝土配合比通知单"),
            QStringLiteral("试验单位某某建设工程质量检测中心"),
            QStringLiteral("配合比编号PB-2026-031设计日期2026-05-18"),
            QStringLiteral("抗渗等级P8抗冻等级F150"),
            QStringLiteral("水泥海螺P·O42.5安徽海螺水泥P·O42.5C2605-11"),
            QStringLiteral("粉煤灰华能Ⅱ级灰华能电厂ⅡF-0503"),
            QStringLiteral("石子5-25碎石东山石场碎石"),
            QStringLiteral("用量（kg/m³）313.490.099.0669.41243.2175.57.5"),
            QStringLiteral("质量比10.290.322.143.970.560.024"),
            QStringLiteral("水胶比0.35砂率（%）35.0"),
            QStringLiteral("砂2.5%，石1.0%313.490.099.0686.11255.6146.37.5"),
            QStringLiteral("每盘1.500m³470.1135.0148.51029.21883.4219.511.3"),
            QStringLiteral("注意事项施工时应根据砂、石含水率调整配合比。"),
            QStringLiteral("试验：审核：批准：日期：年月日"),
        };
        for (const QString& row : expected)
            QVERIFY2(pages[0].contains(row), qPrintable(row + u'\n' + pages[0].join(u'\n')));
    }

    // The document's mix with the record typed as steps; never drawn over the document.
    void theDocumentsMix() {
        const QString document = path(QStringLiteral("mix.txt"));
        const QStringList steps = {"--document",     document,    "mixes",    "notice",
                                   "project=综合楼", "part=基础", "slump=160"};
        const ProgramOutput text = calc(library() + steps);
        QCOMPARE(text.code, 0);
        const QString pdf = path(QStringLiteral("document.pdf"));
        const ProgramOutput r = calc(library() + QStringList{QStringLiteral("--form-pdf"), pdf} + steps);
        QCOMPARE(r.code, 0);
        QCOMPARE(pageLines(pdf).value(0), printedRows(text.out));
        QVERIFY(pageLines(pdf).value(0).contains(QStringLiteral("使用部位基础强度等级")));

        const ProgramOutput over =
            calc(library() + QStringList{QStringLiteral("--form-pdf"), document} + steps);
        QCOMPARE(over.code, 2);
        QCOMPARE(over.err, QStringLiteral("quarrion-calc: PDF 文件不能是文档本身。%1\n").arg(document));
    }
};

QTEST_MAIN(MixNoticePdfTest)
#include "MixNoticePdfTest.moc"
