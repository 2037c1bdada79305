// SPDX-License-Identifier: GPL-3.0-or-later
// "导出 Excel(&X)..." in the five dialogs with tables: disabled until there is a table,
// the save dialog it asks with, and the workbook it writes, the same as quarrion-calc
// --xlsx writes for the same inputs, as openpyxl reads both.

#include "support/DialogHarness.h"
#include "support/WorkbookReader.h"

#include "core/export/Workbook.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/checks/CComplianceCheckDlg.h"
#include "gui/design/CLeastCostDlg.h"
#include "gui/design/CSeriesDesignDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"
#include "gui/trial/CTrialMixDlg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// What a person does in the dialog, and the step quarrion-calc takes for it.
struct Action {
    // Each kind is carried out twice: perform acts it out on the widgets, stepsOf turns it into
    // command-line arguments. A new kind needs a branch in both, or the two workbooks come from
    // different inputs.
    enum Kind { Choose, Type, Paste, Click } kind;
    // One spelling serves both sides for Choose, Type and Paste: it finds the widget and stands
    // left of the equals sign in the step.
    const char* name; // the list, box or button
    QString value;    // the item's index, the text
};

// The calculator word is both the command line's argument and the stem of the two file names, so
// two cases sharing it would write over each other's workbooks.
struct ExportCase {
    const char* what;
    const char* calculator;
    std::function<std::unique_ptr<CCalculatorDlg>(ReportDocument&)> make;
    QList<Action> actions;
};

// The dialog gets no parent, so the returned pointer is its only owner. The document is passed by
// reference and has to outlive the dialog.
template <class Dialog> std::unique_ptr<CCalculatorDlg> make(ReportDocument& document) {
    return std::make_unique<Dialog>(nullptr, document);
}

// The order matters: cancelledFailedAndCleared takes the strength evaluation by its position, 2,
// and its paste and click by theirs, 0 and 1.
const QList<ExportCase>& cases() {
    static const QList<ExportCase> all = {
        {"series design",
         "series",
         make<CSeriesDesignDlg>,
         {{Action::Choose, "fromGradeIndex", "9"},
          {Action::Choose, "toGradeIndex", "10"},
          {Action::Choose, "flyAshDosageIndex", "3"},
          {Action::Choose, "slagDosageIndex", "3"},
          {Action::Click, "calculateButton", {}}}},
        {"compliance check",
         "check",
         make<CComplianceCheckDlg>,
         {{Action::Choose, "environmentIndex", "3"},
          {Action::Choose, "frostIndex", "2"},
          {Action::Choose, "pumpedIndex", "1"},
          {Action::Type, "chloride", "0.08"},
          {Action::Type, "alkali", "2.6"},
          {Action::Click, "calculateButton", {}}}},
        {"strength evaluation",
         "evaluate",
         make<CStrengthEvaluationDlg>,
         {{Action::Paste, "values", "36 32.4 37.1 33.3 35 36.6 34.5 38 31.2 33.8 36.1 35.2"},
          {Action::Click, "calculateButton", {}}}},
        {"trial mixes",
         "trial",
         make<CTrialMixDlg>,
         {{Action::Type, "wb", "0.53"},
          {Action::Type, "waterContent", "171"},
          {Action::Type, "sandRatio", "34"},
          {Action::Type, "wbStep", "0.03"},
          {Action::Click, "trialButton", {}},
          {Action::Type, "strength1", "28.6"},
          {Action::Type, "strength2", "26.8"},
          {Action::Type, "strength3", "21.5"},
          {Action::Type, "fcuo", "26.6"},
          {Action::Type, "measuredDensity", "2460"},
          {Action::Click, "calculateButton", {}}}},
        {"least-cost design",
         "optimise",
         make<CLeastCostDlg>,
         {{Action::Type, "slump", "180"},
          {Action::Choose, "gradeIndex", "6"},
          {Action::Choose, "environmentIndex", "3"},
          {Action::Choose, "impermeabilityIndex", "2"},
          {Action::Choose, "pumpedIndex", "1"},
          {Action::Type, "priceSlag", "230"},
          {Action::Click, "calculateButton", {}}}},
    };
    return all;
}

// The same actions as quarrion-calc's steps.
std::vector<std::string> stepsOf(const QList<Action>& actions) {
    std::vector<std::string> steps;
    for (const Action& a : actions) {
        const std::string name = a.name;
        switch (a.kind) {
        case Action::Choose:
        case Action::Type:
            // A choice goes over as the item's index, not its text: the series case gives
            // "fromGradeIndex=9".
            steps.push_back(name + "=" + a.value.toStdString());
            break;
        case Action::Paste:
            steps.push_back(name + "=" + a.value.toStdString());
            // The list alone is only an entry; this second step stands for the press of
            // pasteButton in perform.
            steps.push_back("paste");
            break;
        case Action::Click:
            // Every button but trialButton becomes "calculate", so a case that clicks another one
            // needs its own word here.
            steps.push_back(name == "trialButton" ? "trial" : "calculate");
            break;
        }
    }
    return steps;
}

// A failed QVERIFY2 returns from this helper only. The failure is recorded, but the calling test
// goes on to its next action.
void perform(QWidget& dialog, const Action& a) {
    switch (a.kind) {
    case Action::Choose:
        choose(dialog, a.name, a.value.toInt());
        break;
    case Action::Type: {
        auto* box = child<QLineEdit>(dialog, a.name);
        QVERIFY2(box, a.name);
        // setText replaces the whole content, so a value the box held before does not run into the
        // typed one.
        box->setText(a.value);
        break;
    }
    case Action::Paste:
        child<QPlainTextEdit>(dialog, a.name)->setPlainText(a.value);
        child<QPushButton>(dialog, "pasteButton")->click();
        break;
    case Action::Click:
        child<QPushButton>(dialog, a.name)->click();
        break;
    }
}

// A reading without its day, which two runs a moment apart may not share at midnight.
QString undated(const std::string& reading) {
    // Only the digits go and the label stays, so a workbook without a date line still differs from
    // one that has it.
    static const QRegularExpression date(QStringLiteral("日期：\\d{4}-\\d{2}-\\d{2}"));
    return QString::fromStdString(reading).replace(date, QStringLiteral("日期："));
}

// The concrete type is tried dialog by dialog. The last line takes whatever is left for a
// CTrialMixDlg, so a further dialog type needs its branch before it.
WorkbookExportButton& exportOf(CCalculatorDlg& dialog) {
    if (auto* d = qobject_cast<CSeriesDesignDlg*>(&dialog))
        return d->workbookExport();
    if (auto* d = qobject_cast<CComplianceCheckDlg*>(&dialog))
        return d->workbookExport();
    if (auto* d = qobject_cast<CStrengthEvaluationDlg*>(&dialog))
        return d->workbookExport();
    if (auto* d = qobject_cast<CLeastCostDlg*>(&dialog))
        return d->workbookExport();
    return qobject_cast<CTrialMixDlg*>(&dialog)->workbookExport();
}

} // namespace

class WorkbookExportTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    // Dialogs hold the address of this member, so init assigns a fresh value to it instead of
    // replacing the object.
    RecordingPrompter messages;
    // One folder serves the whole run and is not emptied between tests, so the tests keep their
    // files apart by name.
    QTemporaryDir folder;

    // Rows carry the case's index, a plain int, because an ExportCase is not a type QFETCH knows.
    void addCases() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].what) << i;
    }

private slots:
    void init() {
        watchdog.clear();
        messages = RecordingPrompter();
    }
    // Qt Test runs this after each row, even a failed one, so a window the watchdog noted fails
    // the very test that opened it.
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // Disabled until the dialog has a table; then the workbook it writes is the one
    // quarrion-calc --xlsx writes after the same steps, cell for cell.
    void writesWhatTheCommandLineWrites_data() { addCases(); }
    void writesWhatTheCommandLineWrites() {
        QFETCH(int, index);
        const ExportCase& c = cases()[index];
        StringDocument document;
        // Declared after the document, the dialog is destroyed before it.
        const auto dialog = c.make(document);
        dialog->setPrompter(&messages);
        showActive(*dialog);
        auto* button = child<QPushButton>(*dialog, "exportButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("导出 Excel(&X)..."));
        QVERIFY(!button->isEnabled());
        for (const Action& a : c.actions)
            perform(*dialog, a);
        QVERIFY(button->isEnabled());

        const QString path = folder.filePath(QStringLiteral("%1.xlsx").arg(c.calculator));
        int asked = 0;
        // The chooser stands in for the modal file dialog, which would otherwise wait for a
        // person; the count shows it is asked once per click.
        exportOf(*dialog).setFileChooser([&] {
            ++asked;
            return path;
        });
        // The day is read on both sides of the click, since midnight may fall between; either day
        // is accepted in the workbook.
        const std::string before = todaysDate();
        button->click();
        const std::string after = todaysDate();
        QCOMPARE(asked, 1);
        // The condition guards messages[0], as the description may be evaluated even when the
        // check holds and the list is empty.
        QVERIFY2(messages.messages.empty(),
                 messages.messages.empty() ? "" : messages.messages[0].text.c_str());
        const std::string fromDialog = readWorkbook(QFile::encodeName(path).toStdString());
        // The date is checked here because the comparison with the command line's workbook strips
        // it from both readings.
        QVERIFY2(fromDialog.find("日期：" + before) != std::string::npos ||
                     fromDialog.find("日期：" + after) != std::string::npos,
                 fromDialog.c_str());

        const std::string cliPath =
            folder.filePath(QStringLiteral("cli-%1.xlsx").arg(c.calculator)).toStdString();
        // The steps follow the calculator in the order of the clicks. For the trial mixes that is
        // "trial wb=0.53 ... wbStep=0.03 trial strength1=28.6 ... measuredDensity=2460 calculate",
        // where the second "trial" is the button.
        std::vector<std::string> args = {QUARRION_CALC_PATH, "--xlsx", cliPath, c.calculator};
        const auto steps = stepsOf(c.actions);
        args.insert(args.end(), steps.begin(), steps.end());
        const ProgramRun cli = runProgram(args, cliPath + ".run");
        QCOMPARE(cli.code, 0);
        QCOMPARE(undated(fromDialog), undated(readWorkbook(cliPath)));
    }

    // Cancelling the save dialog writes nothing; a workbook that cannot be written says
    // why, with its file; a change of the evaluation's list, which clears its results,
    // disables the button again.
    void cancelledFailedAndCleared() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        perform(dialog, cases()[2].actions[0]);
        perform(dialog, cases()[2].actions[1]);
        auto* button = child<QPushButton>(dialog, "exportButton");
        QVERIFY(button->isEnabled());

        // An empty path is how the chooser reports a cancelled dialog.
        dialog.workbookExport().setFileChooser([] { return QString(); });
        button->click();
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral("评定")).isEmpty());
        QVERIFY(messages.messages.empty());

        // A folder already standing under the workbook's name makes the write fail whatever the
        // user's permissions, even for root.
        const QString aFolder = folder.filePath(QStringLiteral("评定.xlsx"));
        QVERIFY(QDir().mkpath(aFolder));
        dialog.workbookExport().setFileChooser([aFolder] { return aFolder; });
        button->click();
        QCOMPARE(messages.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(messages.messages[0].text),
                 QStringLiteral("导出 Excel 工作簿失败。\n%1\n不是普通文件，而是文件夹")
                     .arg(QDir::toNativeSeparators(aFolder)));

        // The results were there and the button enabled until this one added value.
        child<QLineEdit>(dialog, "strength")->setText(QStringLiteral("30"));
        child<QPushButton>(dialog, "addButton")->click();
        QVERIFY(!button->isEnabled());
    }

    // The save dialog offers Excel workbooks, proposes the calculation's name in the home
    // folder, and adds .xlsx to a name typed without it.
    void theSaveDialogOffersWorkbooks() {
        QStringList filters;
        QString proposed;
        watchdog.allow([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
        // Queued before the call that opens the dialog, this runs inside the dialog's own event
        // loop; placed after that call, it would come too late to close it.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            // Read before selectFile below, which replaces the proposed name.
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(folder.filePath(QStringLiteral("系列")));
            // accept is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs QFileDialog's version.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which adds the suffix
        });
        const QString chosen =
            chooseWorkbookFile(nullptr, folder.filePath(QStringLiteral("系列配合比设计.xlsx")));
        QCOMPARE(filters, QStringList{QStringLiteral("Excel 工作簿 (*.xlsx)")});
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("系列配合比设计.xlsx"));
        // The name went in as "系列" and has to come back as "系列.xlsx".
        QCOMPARE(chosen, folder.filePath(QStringLiteral("系列.xlsx")));
    }
};

QTEST_MAIN(WorkbookExportTest)
#include "WorkbookExportTest.moc"
