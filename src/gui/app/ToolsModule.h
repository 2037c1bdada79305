// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/CalculatorDialogs.h"
#include "gui/library/LibraryWindow.h"
#include "gui/library/RegisterWindow.h"
#include "gui/report/ReportPrinting.h"

namespace quarrion::gui {

// The calculator dialogs and printing come in a module of their own (quarrion_tools),
// with Qt Charts and Qt Print Support, loaded when the first of them is asked for; the
// program itself needs neither to show its window. These are the module's functions,
// the same as CalculatorDialogs.h, ReportPrinting.h, library/LibraryWindow.h and library/RegisterWindow.h
// declare.
struct ToolsEntryPoints {
    int version; // kToolsVersion of the module's build
    void (*runCalculatorDialog)(std::string_view, QWidget*, ReportDocument&);
    void (*printWithDialog)(const PrintSource&, QWidget*);
    void (*printPreview)(const PrintSource&, QWidget*);
    void (*printSetup)(QWidget*);
    bool (*printWithoutDialog)(const PrintSource&, const QString&, QWidget*);
    bool (*printWithoutWindow)(const PrintSource&, const QString&, QString*);
    bool (*printToPdf)(const PrintSource&, const QString&, int, int, QString*);
    void (*showLibraryWindow)(QWidget*);
    void (*showRegisterWindow)(QWidget*, ReportDocument&);
};

// Raised whenever ToolsEntryPoints or what it passes (PrintSource) changes, so that a
// module of another build is refused.
inline constexpr int kToolsVersion = 5;

// The module's one exported function, `extern "C"`: its entry points.
inline constexpr const char* kToolsEntryPointsFunction = "quarrionToolsEntryPoints";

} // namespace quarrion::gui
