// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FormPrinting.h"

#include "core/export/FormLayout.h"
#include "gui/forms/FormPrinter.h"
#include "gui/report/PrintJob.h"

#include <memory>

namespace quarrion::gui {

namespace {

// Turns a form into a print job, which the preview and the PDF output both hand to the shared
// print commands. The job makes a FormPrinter for whichever printer it is given, and holds the
// form by reference, so the form must outlive the job.
PrintJob formJob(const FormLayout& form, const QString& protectedPath) {
    PrintJob job;
    job.name = QString::fromStdString(form.title);
    job.protectedPath = protectedPath;
    job.pages = [&form](QPrinter& printer) -> std::unique_ptr<PagedPrint> {
        return std::make_unique<FormPrinter>(form, printer);
    };
    return job;
}

} // namespace

void previewForm(const FormLayout& form, QWidget* parent) {
    printJobPreview(formJob(form, {}), parent);
}

bool printFormToPdf(const FormLayout& form, const QString& pdfPath, const QString& protectedPath,
                    QString* error) {
    return printJobToPdf(formJob(form, protectedPath), pdfPath, 0, 0, error);
}

} // namespace quarrion::gui
