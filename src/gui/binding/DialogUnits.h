// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/binding: the face the calculator dialogs are set in and the units their layouts
// are measured in.

#include <QFont>
#include <QSize>

namespace quarrion::gui {

// The calculator dialogs' face: a Song (Ming) face at 12 points, AR PL UMing (the
// Debian package fonts-arphic-uming) when it is installed, else another Song face, else
// the desktop's face at 12 points, whose fallback fonts supply the Chinese glyphs.
QFont dialogFont();

// Dialog units in the metrics of a font: a horizontal unit is a quarter of its average
// character width (the average of the Latin letters), a vertical unit an eighth of its
// character height. Layouts measured in them keep their proportions in any font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // Whole pixels for `units` horizontal or vertical units.
    int x(qreal units) const;
    int y(qreal units) const;
    QSize size(qreal width, qreal height) const { return {x(width), y(height)}; }

private:
    qreal pixelsPerX_;
    qreal pixelsPerY_;
};

} // namespace quarrion::gui
