// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/DialogUnits.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace quarrion::gui {

namespace {

constexpr int kDialogPointSize = 12;

// Song faces in the order they are preferred: the one the program installs first (it
// has the metrics the layouts were measured with), then others a desktop may have.
const QStringList& songFaces() {
    static const QStringList faces{
        QStringLiteral("AR PL UMing CN"),
        QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL UMing HK"),
        QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"),
        QStringLiteral("SimSun"),
        QStringLiteral("宋体"),
        QStringLiteral("NSimSun"),
    };
    return faces;
}

} // namespace

QFont dialogFont() {
    QFont font = QApplication::font();
    font.setPointSize(kDialogPointSize);
    for (const QString& face : songFaces()) {
        if (QFontDatabase::hasFamily(face)) {
            font.setFamilies({face});
            return font;
        }
    }
    return font; // no Song face: the desktop's own, whose fallback fonts draw the Chinese
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qreal averageWidth = metrics.horizontalAdvance(letters) / letters.size();
    pixelsPerX_ = std::round(averageWidth) / 4;
    pixelsPerY_ = std::round(metrics.height()) / 8;
}

int DialogUnits::x(qreal units) const {
    return static_cast<int>(std::lround(units * pixelsPerX_));
}

int DialogUnits::y(qreal units) const {
    return static_cast<int>(std::lround(units * pixelsPerY_));
}

} // namespace quarrion::gui
