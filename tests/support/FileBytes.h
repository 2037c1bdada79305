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

// A text's bytes in UTF-16 after its byte-order mark, written out here rather than by
// the code under test.
inline QByteArray utf16File(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace harness
