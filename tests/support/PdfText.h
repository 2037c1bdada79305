// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printed form's PDF as pdftotext reads it, beside the form's own rows, for the tests
// that run quarrion-calc --form-pdf for real; and the run of a program with its output.

#include "core/export/FormLayout.h"

#include <QList>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

namespace quarrion {

struct ProgramOutput {
    int code = -1; // the exit code, or -1 when it did not end normally within two minutes
    QString out;
    QString err;
};

inline ProgramOutput runProgramOf(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000))
        return {};
    ProgramOutput run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The lines of each page as pdftotext finds its words: the words of one height, left to
// right and run together (a cell's text may have blanks), top to bottom.
inline QList<QStringList> pageLines(const QString& pdf) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-tsv"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // page -> top (in tenths of a point, lines within 2 points one) -> left -> word
    QMap<int, QMap<int, QMap<double, QString>>> words;
    const QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString& row : rows) {
        const QStringList f = row.split(u'\t');
        if (f.size() < 12 || f[0] != QLatin1String("5"))
            continue;
        const int page = f[1].toInt();
        const int top = qRound(f[7].toDouble() * 10);
        auto& lines = words[page];
        int line = top;
        for (auto it = lines.keyBegin(); it != lines.keyEnd(); ++it)
            if (qAbs(*it - top) <= 20)
                line = *it;
        lines[line][f[6].toDouble()] += f[11];
    }
    QList<QStringList> pages;
    for (const auto& lines : words) {
        QStringList page;
        for (const auto& line : lines)
            page << QStringList(line.values()).join(QString());
        pages << page;
    }
    return pages;
}

// The rows of the form's tables, each as its cells' texts run together without blanks,
// as pdftotext reads them: the page header's, then the body's.
inline QStringList formRows(const std::vector<FormTable>& tables) {
    QStringList out;
    for (const FormTable& table : tables)
        for (const auto* rows : {&table.header, &table.rows})
            for (const FormRow& row : *rows) {
                QString line;
                for (const FormCell& cell : row.cells)
                    line += QString::fromStdString(cell.text);
                line.removeIf([](QChar c) { return c.isSpace(); }); // the full-width space too
                out << line;
            }
    return out;
}

} // namespace quarrion
