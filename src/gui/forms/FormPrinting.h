// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quarrion {
struct FormLayout;
}

namespace quarrion::gui {

// The printed forms go through the report's print commands (PrintJob.h): the same
// printer set-up, print dialog, preview and PDF file, on pages with the same margins,
// header and footer bands; the header line is empty, a form naming itself in its title.

// The form's print preview over `parent`, from which it is printed, or through the
// print dialog's "print to file" saved as a PDF.
void previewForm(const FormLayout& form, QWidget* parent);
// The form as a PDF file, with no window; never written over `protectedPath`. False,
// with the reason in `error`, when it cannot be written.
bool printFormToPdf(const FormLayout& form, const QString& pdfPath, const QString& protectedPath,
                    QString* error);

} // namespace quarrion::gui
