// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/ReportPrinting.h"

#include "core/form/Prompter.h"
#include "gui/app/Settings.h"
#include "gui/report/PdfFile.h"
#include "gui/report/PrintJob.h"
#include "gui/report/PrinterSetup.h"
#include "gui/report/ReportPreview.h"
#include "gui/report/ReportPrinter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <functional>

namespace quarrion::gui {

namespace {

const char* const kCannotStart = "无法启动打印作业。";

void reportFailure(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QString::fromUtf8(kApplicationName), text);
}

void reportCannotStart(QWidget* parent) {
    reportFailure(parent, QString::fromUtf8(kCannotStart));
}

// The report document as a job: named after its file, or "无标题" for a document never
// saved, and never printed to a PDF over that file.
PrintJob reportJob(const PrintSource& source) {
    PrintJob job;
    job.name = source.pathName.isEmpty() ? QStringLiteral("无标题") : QFileInfo(source.pathName).fileName();
    job.protectedPath = source.pathName;
    job.pages = [source](QPrinter& printer) -> std::unique_ptr<PagedPrint> {
        return std::make_unique<ReportPrinter>(source, printer);
    };
    return job;
}

QPrinter*& sharedPrinterSlot() {
    static QPrinter* printer = nullptr;
    return printer;
}

void deleteSharedPrinter() {
    delete sharedPrinterSlot();
    sharedPrinterSlot() = nullptr;
}

// A page range and copies belong to one job; the next dialog and every preview start
// from all pages, once.
void forgetJobChoices(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
}

// The range the print dialog asked for (0, 0: every page).
std::pair<int, int> chosenRange(const QPrinter& printer) {
    if (printer.printRange() == QPrinter::PageRange)
        return {printer.fromPage(), printer.toPage()};
    return {0, 0};
}

// Prints one job, with a progress window over `parent` that can cancel it. Returns
// false when the job could not start (and says so) or was cancelled.
bool runJob(const PrintJob& job, QPrinter& printer, int fromPage, int toPage, QWidget* parent) {
    printer.setDocName(job.name);
    const std::unique_ptr<PagedPrint> pages = job.pages(printer);
    bool cancelled = false;
    PagedPrint::PageCallback beforePage;
    std::unique_ptr<QProgressDialog> progress;
    if (parent) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("取消"), 0, pages->pageCount(),
                                                     parent);
        progress->setWindowTitle(QStringLiteral("打印"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        beforePage = [&](int page) {
            progress->setLabelText(QStringLiteral("正在打印 %1\n第 %2 页").arg(job.name).arg(page));
            progress->setValue(std::min(progress->value() + 1, progress->maximum()));
            cancelled = progress->wasCanceled();
            return !cancelled;
        };
    }
    const bool printed = pages->print(fromPage, toPage, beforePage);
    progress.reset();
    if (!printed && !cancelled)
        reportCannotStart(parent);
    return printed;
}

// A job that goes to a PDF file (the print dialog's "print to file", the preview's
// export): `job` prints with the printer drawing into a temporary file, which is
// written to the chosen one only when whole (see PdfFile), never over the document.
bool throughPdfFile(const PrintJob& printJob, QPrinter& printer, QWidget* parent,
                    const std::function<bool()>& job) {
    const QString target = printer.outputFileName();
    PdfFile file(target, printJob.protectedPath);
    const QString drawing = file.drawingFile();
    if (drawing.isEmpty()) {
        reportFailure(parent, file.error());
        return false;
    }
    printer.setOutputFileName(drawing);
    const bool printed = job();
    printer.setOutputFileName(target); // what the dialogs offer next time
    if (printed && !file.commit()) {
        reportFailure(parent, file.error());
        return false;
    }
    return printed;
}

// Whether the printer writes a PDF file of a name given (rather than to a printer, or
// into the preview's pages).
bool writesPdfFile(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && engine &&
           engine->type() == QPaintEngine::Pdf;
}

} // namespace

QPrinter& sharedPrinter() {
    QPrinter*& printer = sharedPrinterSlot();
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // Deleted with the application, while the printing system is still there.
        qAddPostRoutine(deleteSharedPrinter);
    }
    return *printer;
}

namespace {

// The print dialog over `parent`, then the job it asks for. Returns whether the
// dialog was accepted.
bool printThroughDialog(const PrintJob& job, QPrinter& printer, QWidget* parent) {
    printer.setDocName(job.name);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        const auto [from, to] = chosenRange(printer);
        if (writesPdfFile(printer))
            throughPdfFile(job, printer, parent, [&] { return runJob(job, printer, from, to, parent); });
        else
            runJob(job, printer, from, to, parent);
    }
    forgetJobChoices(printer);
    return accepted;
}

} // namespace

void printJobWithDialog(const PrintJob& job, QWidget* parent) {
    printThroughDialog(job, sharedPrinter(), parent);
}

void printWithDialog(const PrintSource& source, QWidget* parent) {
    printJobWithDialog(reportJob(source), parent);
}

void printJobPreview(const PrintJob& job, QWidget* parent) {
    QPrinter& printer = sharedPrinter();
    forgetJobChoices(printer);
    printer.setDocName(job.name);
    ReportPreview preview(&printer, parent);
    // The preview draws every page into its own pages.
    QObject::connect(&preview, &ReportPreview::paintRequested, &preview, [&](QPrinter* target) {
        if (!job.pages(*target)->print())
            reportCannotStart(&preview);
    });
    // Its print button goes through the print dialog, which may ask for a range; once
    // printed, the preview has done its work.
    QObject::connect(&preview, &ReportPreview::printRequested, &preview, [&] {
        if (printThroughDialog(job, printer, &preview))
            preview.accept();
    });
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // The preview shows one or two pages at a time as it did last time.
    preview.setShowsTwoPages(settings::previewPages() == 2);
    preview.exec();
    settings::setPreviewPages(preview.showsTwoPages() ? 2 : 1);
    forgetJobChoices(printer);
}

void printPreview(const PrintSource& source, QWidget* parent) {
    printJobPreview(reportJob(source), parent);
}

void printSetup(QWidget* parent) {
    PrinterSetupDialog dialog(sharedPrinter(), parent);
    dialog.exec();
}

bool printWithoutDialog(const PrintSource& source, const QString& printerName, QWidget* parent) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        reportCannotStart(parent);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return runJob(reportJob(source), printer, 0, 0, parent);
}

bool printWithoutWindow(const PrintSource& source, const QString& printerName, QString* error) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(reportJob(source).name);
        ReportPrinter report(source, printer);
        if (report.print())
            return true;
    }
    if (error)
        *error = QString::fromUtf8(kCannotStart);
    return false;
}

bool printToPdf(const PrintSource& source, const QString& pdfPath, QString* error) {
    return printToPdf(source, pdfPath, 0, 0, error);
}

bool printToPdf(const PrintSource& source, const QString& pdfPath, int fromPage, int toPage, QString* error) {
    return printJobToPdf(reportJob(source), pdfPath, fromPage, toPage, error);
}

bool printJobToPdf(const PrintJob& job, const QString& pdfPath, int fromPage, int toPage, QString* error) {
    PdfFile file(pdfPath, job.protectedPath);
    const QString drawing = file.drawingFile();
    if (drawing.isEmpty()) {
        if (error)
            *error = file.error();
        return false;
    }
    // No printer is asked for: a PDF needs none.
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawing);
    // A sheet of A4 that can be printed to its edges: the text lies 25 mm from each.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    printer.setDocName(job.name);
    printer.setCreator(QStringLiteral("Quarrion"));
    if (!job.pages(printer)->print(fromPage, toPage)) {
        if (error)
            *error = QString::fromUtf8(kCannotStart);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.error();
        return false;
    }
    return true;
}

} // namespace quarrion::gui
