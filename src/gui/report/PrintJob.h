// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace quarrion::gui {

class PagedPrint;

// A job for the print commands: the report document (ReportPrinting.h) or a form. Each
// goes through the same printer set-up, print dialog, progress window, preview and PDF
// file.
struct PrintJob {
    QString name;          // in the printer's queue and as a PDF's title
    QString protectedPath; // a file a PDF is never written over (the document's own); may be empty
    // The job's pages laid out for a printer.
    std::function<std::unique_ptr<PagedPrint>(QPrinter&)> pages;
};

// The print dialog over `parent`, then the job; the pages in the print preview; the
// pages as a PDF file, with no window (fromPage..toPage as printToPdf takes them). Each
// reports its failures as the report's printing does.
void printJobWithDialog(const PrintJob& job, QWidget* parent);
void printJobPreview(const PrintJob& job, QWidget* parent);
bool printJobToPdf(const PrintJob& job, const QString& pdfPath, int fromPage, int toPage, QString* error);

} // namespace quarrion::gui
