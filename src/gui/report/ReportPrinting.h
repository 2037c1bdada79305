// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/report/ReportFigure.h"

#include <QFont>
#include <QString>

class QWidget;

namespace quarrion::gui {

// What a print job needs of the document and its view.
struct PrintSource {
    QString text;           // the document's whole text, "\n" between lines (as the view holds it)
    QFont screenFont;       // the view's font, printed scaled from the screen to the printer
    bool systemFont = true; // the view still has its default font: the printer's default font is used
    QString pathName;       // full path of the document's file; empty for a document never saved
    PlacedFigures figures;  // the charts printed after their reports ("打印图表"), the width of the text
};

// The print commands. They share one printer set-up for the whole run of the program.
// Each reports its own failures ("无法启动打印作业。") in a message box over `parent`.
void printWithDialog(const PrintSource& source, QWidget* parent); // "打印(&P)..."
void printPreview(const PrintSource& source, QWidget* parent);    // "打印预览(&V)"
void printSetup(QWidget* parent);                                 // "打印设置(&R)..."
// Prints without the dialog on the named printer (empty: the default printer): the
// command line's "/p" and "/pt". Returns false when the job could not start.
bool printWithoutDialog(const PrintSource& source, const QString& printerName, QWidget* parent);
// The same with no window at all, for a run without a screen: no progress window, and
// a failure is told in `error` instead of a message box.
bool printWithoutWindow(const PrintSource& source, const QString& printerName, QString* error);
// Prints to a PDF file with the same page layout, without any window. Returns false
// and sets `error` when it fails.
bool printToPdf(const PrintSource& source, const QString& pdfPath, QString* error);
// The same for the pages fromPage..toPage only (1-based, inclusive; 0 for either end
// means the first or the last page). A range past the last page writes nothing.
bool printToPdf(const PrintSource& source, const QString& pdfPath, int fromPage, int toPage, QString* error);

} // namespace quarrion::gui
