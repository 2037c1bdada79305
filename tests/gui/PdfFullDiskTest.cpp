// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF to a full disk: refused with the system's reason in the program's words,
// "磁盘已满。", never Qt's "unknown error" for a short write; nothing is left behind and a
// PDF already there stays as it was.

#include "gui/report/ReportPrinting.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace quarrion;
using namespace quarrion::gui;

namespace {

PrintSource report() {
    PrintSource source;
    source.text =
        QStringLiteral("\n——————————投料量计算——————————\n一、配合比（每立方米混凝土材料质量比kg）：\n");
    return source;
}

QString fullDiskError(const QString& target) {
    return QStringLiteral("写入 PDF 文件失败。\n") + target + QStringLiteral("\n磁盘已满。");
}

} // namespace

class PdfFullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void fullDiskSaysSo_data() {
        QTest::addColumn<bool>("existing"); // a PDF is there already
        QTest::addColumn<int>("room");      // bytes free on the disk
        QTest::newRow("a new PDF") << false << 0;
        QTest::newRow("over an earlier PDF") << true << 0;
        // The first write is cut short, and tells no reason of its own.
        QTest::newRow("room for a part of it") << false << 8192;
        QTest::newRow("room for a part, over an earlier PDF") << true << 8192;
    }
    void fullDiskSaysSo() {
        QFETCH(bool, existing);
        QFETCH(int, room);
        const std::string earlier = "%PDF-1.4 an earlier PDF";
        std::vector<std::pair<std::string, std::string>> files;
        if (existing)
            files.emplace_back("报告.pdf", earlier);
        const FullDisk disk(files, static_cast<std::size_t>(room));
        if (!disk.ready())
            QSKIP(disk.why().c_str());
        const QString target = QString::fromStdString(disk.file("报告.pdf"));
        QString error;
        QVERIFY(!printToPdf(report(), target, &error));
        QCOMPARE(error, fullDiskError(target));
        QCOMPARE(disk.names(), existing ? std::vector<std::string>{"报告.pdf"} : std::vector<std::string>{});
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll().toStdString(), earlier);
        }
    }

    void fullDeviceSaysSo() {
        const QString target = QStringLiteral("/dev/full");
        if (!QFileInfo::exists(target))
            QSKIP("no /dev/full");
        QString error;
        QVERIFY(!printToPdf(report(), target, &error));
        QCOMPARE(error, fullDiskError(target));
    }
};

QTEST_MAIN(PdfFullDiskTest)
#include "PdfFullDiskTest.moc"
