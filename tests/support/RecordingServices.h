// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A FrameServices for the tests: it records every question, message and request and
// answers from what the test has set, so no dialog ever opens.

#include "gui/app/FrameServices.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace quarrion::gui {

// Plays the user's part: a test sets the replies in the public members, drives the code under
// test, then reads what was noted in the lists and counters. The calls return at once, and the
// lists keep call order and are not cleared here. With nothing set, save questions get Cancel,
// yes-no questions get no, and no font is chosen.
class RecordingServices : public FrameServices {
public:
    Answer askSave(QWidget*, const QString& text) override {
        questions << text;
        // An unexpected question still leaves its text in the list, and Cancel is the reply once
        // the queue is empty.
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // The yes-no questions take their answers from the same queue (Yes for yes,
    // anything else or none for no).
    bool askYesNo(QWidget*, const QString& text, Answer) override {
        // The third argument is ignored. Since both kinds of question draw on one queue, answers
        // must be queued in the order the questions come.
        questions << text;
        if (answers.empty())
            return false;
        const Answer a = answers.front();
        answers.pop_front();
        return a == Answer::Yes;
    }
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showAbout(QWidget*, const QString& text) override { abouts << text; }
    // Leaves no record, and gives the same name on each call until the test changes it.
    QString openFileName(QWidget*, const QString&) override { return openName; }
    QString saveFileName(QWidget*, const QString& proposed) override {
        proposedNames << proposed;
        return saveName;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override {
        ++fontDialogs;
        return font;
    }
    void runCalculator(std::string_view calculator, QWidget* parent, ReportDocument& document) override {
        // A string_view need not end in a null character, so its length is passed along.
        calculators << QString::fromUtf8(calculator.data(), qsizetype(calculator.size()));
        calculatorParents << parent;
        // Runs before this call returns, on the caller's own document. Calling an empty
        // std::function would throw, so a test may leave it unset.
        if (calculation)
            calculation(document);
    }
    void print(const PrintSource& source, QWidget*) override { printed << source; }
    void printPreview(const PrintSource& source, QWidget*) override { previewed << source; }
    void printSetup(QWidget*) override { ++printSetups; }
    void showLibrary(QWidget* parent) override { libraryParents << parent; }
    void showRegister(QWidget* parent, ReportDocument& document) override {
        registerParents << parent;
        // Only the address is kept, for comparing; it does not keep the document alive.
        registerDocuments << &document;
    }
    bool openPage(const QString& path) override {
        pages << path;
        return true;
    }

    // Taken from the front, one a question; what is left over shows how many were not asked.
    std::deque<Answer> answers;
    QStringList questions;
    QStringList messages;
    QStringList abouts;
    QString openName;
    QString saveName;
    QStringList proposedNames;
    std::optional<QFont> font;
    int fontDialogs = 0;
    // Grows in step with calculatorParents, so one index gives the name and parent of the same
    // call; registerParents and registerDocuments pair up likewise.
    QStringList calculators; // by name ("massMethod")
    QList<QWidget*> calculatorParents;
    std::function<void(ReportDocument&)> calculation;
    QList<PrintSource> printed;
    QList<PrintSource> previewed;
    int printSetups = 0;
    QList<QWidget*> libraryParents;
    QList<QWidget*> registerParents;
    QList<ReportDocument*> registerDocuments;
    QStringList pages;
};

} // namespace quarrion::gui
