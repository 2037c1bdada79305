// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation never takes the document past the size the program can open again: a
// report that would is refused with a message saying how to go on, and the document,
// the dialog's results and the modified flag stay as they were. A report that just
// fits goes in, and the document saved then opens again.

#include "support/DialogHarness.h"
#include "support/FileBytes.h"
#include "support/RecordingServices.h"

#include "core/document/DocumentFile.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/app/Settings.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/ViewText.h"
#include "support/NotesOfSize.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

Q_DECLARE_METATYPE(quarrion::DocumentFormat)

namespace {

// The calculators' buttons that append a report: the dialog and the button.
struct Press {
    std::string_view kind; // the calculator, by name
    const char* button;
    QStringList results; // boxes the calculation fills
};

} // namespace

class DocumentSizeLimitTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    QTemporaryDir folder;
    std::unique_ptr<CMainFrame> frame;

    // The report the button appends to an empty document, as a person gets it.
    static std::string reportOf(const Press& press) {
        StringDocument empty;
        const auto dialog = makeCalculatorDialog(press.kind, nullptr, empty);
        RecordingPrompter messages;
        dialog->setPrompter(&messages);
        child<QPushButton>(*dialog, press.button)->click();
        return empty.text();
    }
    // The main window holding `notes` as a file of `format` opened from the disk.
    void openNotes(const std::string& notes, const DocumentFormat& format) {
        const QString path = folder.filePath(QStringLiteral("notes.txt"));
        const std::string bytes = encodeDocument(notes, format);
        writeFile(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
        QVERIFY(frame->document()->open(path).ok());
        QCOMPARE(frame->document()->format(), format);
    }

private slots:
    void init() {
        watchdog.clear();
        settings::removeAll(nullptr);
        frame = std::make_unique<CMainFrame>(std::make_unique<RecordingServices>());
        showActive(*frame);
    }
    void cleanup() {
        frame->document()->setModified(false);
        frame.reset();
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    void aReportPastTheLimitIsRefusedAndOneThatFitsGoesIn_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<DocumentFormat>("format");
        const DocumentFormat own;
        const DocumentFormat utf8{TextEncoding::Utf8, LineEnd::Lf};
        QTest::newRow("batch, GB18030") << 0 << own;
        QTest::newRow("batch, UTF-8 with \"\\n\"") << 0 << utf8;
        QTest::newRow("trial mixes' first button, GB18030") << 1 << own;
        QTest::newRow("mass method, UTF-8 with \"\\n\"") << 2 << utf8;
    }
    void aReportPastTheLimitIsRefusedAndOneThatFitsGoesIn() {
        QFETCH(int, press);
        QFETCH(DocumentFormat, format);
        const Press presses[] = {
            {"batch", "calculateButton", {"mix_cement", "mix_water"}},
            {"trialMix", "trialButton", {"mix1_cement", "mix3_water"}},
            {"massMethod", "calculateButton", {"mix_cement", "ratios_sand"}},
        };
        const Press& p = presses[press];
        const std::string report = reportOf(p);
        QVERIFY(report.size() > 100);
        const std::size_t reportBytes = encodeDocumentContinuation(report, format).size();
        CKivoView* view = frame->view();

        // One byte too many: the message, and nothing changes.
        const std::string over = notesOfSize(kMaxDocumentBytes - reportBytes + 1, format);
        openNotes(over, format);
        const QString before = view->documentText();
        {
            const auto dialog = makeCalculatorDialog(p.kind, frame.get(), *view);
            RecordingPrompter messages;
            dialog->setPrompter(&messages);
            showActive(*dialog);
            const QStringList results = texts(*dialog, p.results);
            QTest::mouseClick(child<QPushButton>(*dialog, p.button), Qt::LeftButton);
            QCOMPARE(messages.texts(), std::vector<std::string>{kDocumentFullMessage});
            QCOMPARE(texts(*dialog, p.results), results);
        }
        QCOMPARE(view->documentText(), before);
        QVERIFY(!frame->document()->isModified());
        QCOMPARE(view->fileBytes(), kMaxDocumentBytes - reportBytes + 1);

        // Up to the limit exactly: the report goes in, and the saved file opens again.
        openNotes(notesOfSize(kMaxDocumentBytes - reportBytes, format), format);
        {
            const auto dialog = makeCalculatorDialog(p.kind, frame.get(), *view);
            RecordingPrompter messages;
            dialog->setPrompter(&messages);
            showActive(*dialog);
            QTest::mouseClick(child<QPushButton>(*dialog, p.button), Qt::LeftButton);
            for (const std::string& text : messages.texts())
                QVERIFY(text != kDocumentFullMessage);
        }
        QVERIFY(view->documentText().endsWith(viewTextOf(report)));
        QVERIFY(frame->document()->isModified());
        QCOMPARE(view->fileBytes(), kMaxDocumentBytes);
        const QString saved = folder.filePath(QStringLiteral("saved.txt"));
        QVERIFY(frame->document()->save(saved).ok());
        QCOMPARE(QFileInfo(saved).size(), qint64(kMaxDocumentBytes));
        QVERIFY(frame->document()->open(saved).ok());
    }
};

QTEST_MAIN(DocumentSizeLimitTest)
#include "DocumentSizeLimitTest.moc"
