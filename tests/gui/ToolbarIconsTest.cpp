// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's own icons tell their commands apart at the sizes a toolbar shows them:
// no two look alike at 16 or 24 px, but for the two water-reducer mixes, which are drawn
// as a pair on purpose (the same drops, by mass and by volume).

#include "gui/app/BundledIcons.h"
#include "gui/app/CommandTable.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace quarrion::gui;

namespace {

// The icon as a toolbar button shows it: on the window's background.
QImage shownOn(const QIcon& icon, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, icon.pixmap(QSize(size, size)));
    return image;
}

// The root mean square of the channels' differences, 0 (the same) to 1.
double difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += (d / 255.0) * (d / 255.0);
        }
    return std::sqrt(sum / (3.0 * a.width() * a.height()));
}

// Far below any two different pictures of the set; the trial mixes' line of points and
// the W/B interpolation's, once alike, were 0.13 at 16 px.
constexpr double kLeastDifference = 0.2;

} // namespace

class ToolbarIconsTest : public QObject {
    Q_OBJECT

private slots:
    void noTwoOfTheProgramsOwnIconsLookAlike() {
        struct Shown {
            QString file;
            QIcon icon;
        };
        QList<Shown> icons;
        for (const CommandInfo* button : toolBarLayout()) {
            if (!button)
                continue;
            const CommandInfo& info = *button;
            // A theme's icon is shown where the desktop has one: not ours to tell apart.
            if (*info.themeIcon || !*info.iconFile)
                continue;
            icons.push_back(
                {QString::fromUtf8(info.iconFile), bundledIcon(QString::fromUtf8(info.iconFile))});
            QVERIFY2(!icons.back().icon.isNull(), info.iconFile);
        }
        QVERIFY(icons.size() >= 10);
        const QSet<QString> pair{"reducer-mass.svg", "reducer-volume.svg"};
        for (const int size : {16, 24}) {
            for (qsizetype i = 0; i < icons.size(); ++i)
                for (qsizetype j = i + 1; j < icons.size(); ++j) {
                    if (pair.contains(icons[i].file) && pair.contains(icons[j].file))
                        continue;
                    const double d = difference(shownOn(icons[i].icon, size), shownOn(icons[j].icon, size));
                    QVERIFY2(d >= kLeastDifference, qPrintable(QStringLiteral("%1 and %2 at %3 px: %4")
                                                                   .arg(icons[i].file, icons[j].file)
                                                                   .arg(size)
                                                                   .arg(d)));
                }
        }
    }
};

QTEST_MAIN(ToolbarIconsTest)
#include "ToolbarIconsTest.moc"
