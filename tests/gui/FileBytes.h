// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the desktop program's suites use to read and write a test file whole.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace harness {

// The file's bytes, or "<cannot open>".
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<cannot open>";
    return f.readAll();
}

// Writes the bytes, failing the test when it cannot.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace harness
