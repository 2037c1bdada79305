// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/BundledIcons.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace quarrion::gui {

namespace {

// Qt's SVG icon engine parses each file when the icon is made and again when it is
// first drawn; this one reads one small image, the one of the size asked for.
class BundledIconEngine : public QIconEngine {
public:
    explicit BundledIconEngine(QString name) : m_name(std::move(name)) {}

    QIconEngine* clone() const override { return new BundledIconEngine(m_name); }
    QString key() const override { return QStringLiteral("QuarrionBundledIcon"); }

    // As the SVG engine answers for a square picture: the largest square that fits.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const auto key = std::make_pair(std::make_pair(size.width(), size.height()), int(mode));
        if (const auto it = m_drawn.find(key); it != m_drawn.end())
            return it->second;
        QPixmap pm;
        if (size.width() == size.height())
            pm = readyImage(size.width());
        if (pm.isNull())
            return m_drawn[key] = svg().pixmap(size, 1.0, mode, state);
        // Disabled, active and selected pictures as the style makes them from the
        // normal one, as for every other icon.
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated = app->style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull())
                pm = generated;
        }
        return m_drawn[key] = pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QSize size = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    // The image drawn at build time, straight from the program's own memory; null
    // when there is none of that size.
    QPixmap readyImage(int side) const {
        const QResource resource(QStringLiteral(":/icons/raw/%1/%2.argb").arg(side).arg(m_name));
        RawIconHeader header{};
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
            resource.size() < qint64(sizeof header))
            return QPixmap();
        std::memcpy(&header, resource.data(), sizeof header);
        if (header.magic != kRawIconMagic ||
            resource.size() != qint64(sizeof header) + qint64(header.width) * header.height * 4)
            return QPixmap();
        const QImage pixels(resource.data() + sizeof header, header.width, header.height, header.width * 4,
                            QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(pixels);
    }

    const QIcon& svg() {
        if (m_svg.isNull())
            m_svg = QIcon(QStringLiteral(":/icons/%1.svg").arg(m_name));
        return m_svg;
    }

    QString m_name;
    QIcon m_svg;
    std::map<std::pair<std::pair<int, int>, int>, QPixmap> m_drawn;
};

} // namespace

QIcon bundledIcon(const QString& svgFile) {
    const QString name = QFileInfo(svgFile).completeBaseName();
    if (name.isEmpty() || !QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)))
        return QIcon();
    return QIcon(new BundledIconEngine(name));
}

} // namespace quarrion::gui
