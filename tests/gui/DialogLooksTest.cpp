// SPDX-License-Identifier: GPL-3.0-or-later
// How the calculator dialogs look: the Song face at 12 points, the size given in
// dialog units of that face, nothing cut short, the columns of the group boxes lined
// up, the focus visible from the start, a long result shown from its beginning, and
// the two texts the face decides: "Ⅰ级粉煤灰" and the std-dev dialog's note.

#include "support/DialogHarness.h"

#include "gui/app/CalculatorDialogs.h"
#include "gui/binding/DialogPrompter.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <memory>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// The face the program installs (fonts-arphic-uming) and sets its dialogs in.
const QString kFace = QStringLiteral("AR PL UMing CN");

// Boxes that take names, not numbers: as wide as their column.
const QStringList kNameBoxes = {QStringLiteral("project"), QStringLiteral("part")};

struct Look {
    const char* name;
    std::string_view kind; // the calculator, by name
    int width, height;     // dialog units
    const char* focus;     // the box that has the focus on opening
    QStringList columns;   // each: boxes, one a group box or more, that start at the same x
};

// clang-format off
const Look kLooks[] = {
    {"mass method", "massMethod", 309, 237, "gradeIndex",
     {"gradeIndex slump flyAshGradeIndex statisticsIndex sigma cementGradeIndex fce",
      "aggregateType slagDosageIndex assumedMass sandTypeIndex waterContent"}},
    {"volume method", "volumeMethod", 316, 267, "gradeIndex",
     {"gradeIndex slump flyAshDosageIndex statisticsIndex fb gammaC rhoW",
      "aggregateType maxSizeIndex slagDosageIndex rhoF sandTypeIndex air"}},
    {"reducer, mass method", "reducerMass", 330, 160, "cement",
     {"cement ratios_cement mix_cement"}},
    {"reducer, volume method", "reducerVolume", 330, 198, "cement",
     {"cement ratios_cement mix_cement"}},
    {"construction mix", "siteMix", 319, 174, "cement",
     {"cement omegaF omegaK ratios_cement mix_cement", "flyAsh ratios_flyAsh mix_flyAsh",
      "slag ratios_slag mix_slag", "sand ratios_sand mix_sand", "stone ratios_stone mix_stone",
      "water ratios_water mix_water"}},
    {"batch", "batch", 313, 134, "cement",
     {"cement mix_cement", "flyAsh mix_flyAsh", "slag mix_slag", "sand mix_sand", "stone mix_stone",
      "water mix_water", "admixture volume mix_admixture"}},
    {"laboratory correction", "labCorrect", 285, 171, "cement",
     {"cement mix_cement", "flyAsh mix_flyAsh", "slag mix_slag", "sand measuredDensity delta mix_sand",
      "stone mix_stone", "water calculatedDensity error mix_water"}},
    {"std-dev", "stdDev", 243, 193, "strength",
     {"strength rowCount stdDev"}},
    {"interpolation", "wbInterp", 191, 112, "strength1",
     {"strength1 strength2 requiredStrength", "wb1 wb2 wbResult"}},
    {"compliance check", "complianceCheck", 362, 346, "gradeIndex",
     {"gradeIndex structureIndex cementTypeIndex environmentIndex airEntrainedIndex chlorideEnvIndex chloride alkali",
      "impermeabilityIndex frostIndex maxSizeIndex pumpedIndex massConcreteIndex airContent",
      "cement wb", "flyAsh binder", "slag flyAshShare", "sand slagShare", "stone sandRatio", "water verdict"}},
    {"trial mix", "trialMix", 570, 250, "wb",
     {"wb betaK admixtureDosage mix1_wb mix1_cement strength1", "mix2_wb mix2_cement strength2",
      "fcuo slope r calculatedDensity", "measuredDensity intercept bw delta"}},
    {"strength evaluation", "strengthEvaluation", 620, 326, "strength",
     {"project part gradeIndex methodIndex sigma0 strength", "method n mean lotSd min verdict"}},
    {"series design", "seriesDesign", 560, 282, "fromGradeIndex",
     {"fromGradeIndex toGradeIndex slump flyAshGradeIndex flyAshDosageIndex",
      "aggregateType maxSizeIndex slagGradeIndex slagDosageIndex",
      "statisticsIndex sigma binderIndex fb cementGradeIndex fce", "assumedMass sandTypeIndex"}},
    {"least-cost design", "leastCostDesign", 640, 318, "gradeIndex",
     {"gradeIndex slump flyAshGradeIndex structureIndex cementTypeIndex environmentIndex",
      "aggregateType maxSizeIndex slagGradeIndex", "statisticsIndex sigma assumedMass",
      "cementGradeIndex fce sandTypeIndex", "airEntrainedIndex impermeabilityIndex frostIndex",
      "checkMaxSizeIndex pumpedIndex massConcreteIndex", "priceCement priceFlyAsh priceSlag",
      "priceSand priceStone priceWater"}},
};
// clang-format on

void addLooks() {
    QTest::addColumn<int>("look");
    for (int i = 0; i < int(std::size(kLooks)); ++i)
        QTest::newRow(kLooks[i].name) << i;
}

QRect inDialog(QWidget& dialog, QWidget& w) {
    return {w.mapTo(&dialog, QPoint(0, 0)), w.size()};
}

// The widgets of the dialog itself that show a text or take one.
QList<QWidget*> shownWidgets(QWidget& dialog) {
    QList<QWidget*> out;
    for (auto* w : dialog.findChildren<QWidget*>()) {
        if (w->window() != &dialog || !w->isVisibleTo(&dialog) ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
            out << w;
    }
    return out;
}

// Room for text inside a box and inside a list's field, as the style draws them.
int textRoom(QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() - 4;
}
QRect fieldOf(QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
}

} // namespace

class DialogLooksTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

    std::unique_ptr<CCalculatorDlg> open(const Look& look, StringDocument& document) {
        auto dialog = makeCalculatorDialog(look.kind, nullptr, document);
        showActive(*dialog);
        return dialog;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFontDatabase::hasFamily(kFace),
                 "the dialogs' face is missing: install fonts-arphic-uming (scripts/install-deps)");
    }
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void everyTextIsInTheSongFaceAtTwelvePoints_data() { addLooks(); }
    void everyTextIsInTheSongFaceAtTwelvePoints() {
        QFETCH(int, look);
        StringDocument document;
        const auto dialog = open(kLooks[look], document);
        QCOMPARE(QFontInfo(dialog->font()).family(), kFace);
        QCOMPARE(dialog->font().pointSize(), 12);
        for (auto* w : shownWidgets(*dialog)) {
            QCOMPARE(QFontInfo(w->font()).family(), kFace);
            QCOMPARE(w->font().pointSize(), 12);
        }
    }

    // A horizontal unit a quarter of the face's average character width, a vertical one
    // an eighth of its height; the dialog keeps that size.
    void theDialogIsItsDialogUnitsOfTheFace_data() { addLooks(); }
    void theDialogIsItsDialogUnitsOfTheFace() {
        QFETCH(int, look);
        const Look& l = kLooks[look];
        const QFontMetrics metrics(QFont(kFace, 12));
        const QSize designed(qRound(l.width * metrics.averageCharWidth() / 4.0),
                             qRound(l.height * metrics.height() / 8.0));
        StringDocument document;
        const auto dialog = open(l, document);
        constexpr int kFewPixels = 3;
        QVERIFY2(qAbs(dialog->width() - designed.width()) <= kFewPixels &&
                     qAbs(dialog->height() - designed.height()) <= kFewPixels,
                 qPrintable(QStringLiteral("%1×%2 px, designed %3×%4 px")
                                .arg(dialog->width())
                                .arg(dialog->height())
                                .arg(designed.width())
                                .arg(designed.height())));
        QCOMPARE(dialog->minimumSize(), dialog->size());
        QCOMPARE(dialog->maximumSize(), dialog->size());
    }

    // Every caption whole, every list's items and every input's text inside its field,
    // and the boxes for numbers no wider than a number needs and some.
    void nothingIsCutShort_data() { addLooks(); }
    void nothingIsCutShort() {
        QFETCH(int, look);
        StringDocument document;
        const auto dialog = open(kLooks[look], document);
        const QSize needed = dialog->layout()->totalMinimumSize();
        QVERIFY2(
            needed.width() <= dialog->width() && needed.height() <= dialog->height(),
            qPrintable(QStringLiteral("the layout needs %1×%2 px").arg(needed.width()).arg(needed.height())));
        const int lineHeight = dialog->fontMetrics().height();
        for (auto* w : shownWidgets(*dialog)) {
            const QString what = w->objectName();
            QVERIFY2(dialog->rect().contains(inDialog(*dialog, *w)),
                     qPrintable(what + " lies outside the dialog"));
            if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
            } else if (label || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) {
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(what + " is too narrow"));
                QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(what + " is too low"));
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                const QRect field = fieldOf(*combo);
                QVERIFY2(field.height() >= lineHeight, qPrintable(what + " is too low"));
                for (int i = 0; i < combo->count(); ++i)
                    QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= field.width(),
                             qPrintable(what + ": " + combo->itemText(i)));
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                QVERIFY2(edit->height() - 4 >= lineHeight, qPrintable(what + " is too low"));
                if (!edit->isReadOnly())
                    QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= textRoom(*edit),
                             qPrintable(what + ": " + edit->text()));
                constexpr int kWidestBox = 100; // dialog units: far more than a four-digit number needs
                QVERIFY2(kNameBoxes.contains(what) ||
                             edit->width() <= kWidestBox * dialog->fontMetrics().averageCharWidth() / 4,
                         qPrintable(what + QStringLiteral(" is %1 px wide").arg(edit->width())));
            }
        }
    }

    void boxesOfOneColumnStartAtTheSameX_data() { addLooks(); }
    void boxesOfOneColumnStartAtTheSameX() {
        QFETCH(int, look);
        StringDocument document;
        const auto dialog = open(kLooks[look], document);
        for (const QString& column : kLooks[look].columns) {
            const QStringList names = column.split(' ');
            QStringList xs;
            for (const QString& name : names) {
                auto* w = dialog->findChild<QWidget*>(name);
                QVERIFY2(w, qPrintable(name));
                xs << QStringLiteral("%1 %2").arg(name).arg(inDialog(*dialog, *w).x());
            }
            for (const QString& name : names)
                QVERIFY2(inDialog(*dialog, *dialog->findChild<QWidget*>(name)).x() ==
                             inDialog(*dialog, *dialog->findChild<QWidget*>(names.first())).x(),
                         qPrintable(xs.join(", ")));
        }
    }

    // Before any key: the box with the focus looks different from the same box without it
    // (a list's focus frame as much as a box's).
    void theFocusedBoxShowsItsFocusOnOpening_data() { addLooks(); }
    void theFocusedBoxShowsItsFocusOnOpening() {
        QFETCH(int, look);
        StringDocument document;
        const auto dialog = open(kLooks[look], document);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QString::fromLatin1(kLooks[look].focus));
        const QImage withFocus = focused->grab().toImage();
        child(*dialog, "returnButton")->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!focused->hasFocus());
        const QImage withoutFocus = focused->grab().toImage();
        QVERIFY2(withFocus != withoutFocus, "the focus does not show");
    }

    // The sand's and the stone's ratios to cement have fifteen digits.
    void aLongResultShowsItsBeginningAndTheWholeValueAsItsTooltip() {
        StringDocument document;
        const auto dialog = open(kLooks[0], document);
        child<QPushButton>(*dialog, "calculateButton")->click();
        QVERIFY(!document.text().empty());
        for (const char* name : {"ratios_sand", "ratios_stone"}) {
            auto* box = child<QLineEdit>(*dialog, name);
            QCOMPARE(box->text().size(), 16);
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > textRoom(*box), name);
            QCOMPARE(box->cursorPosition(), 0);
            // As drawn, the caret at the left end: the first digits in sight.
            box->grab();
            QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->width() / 4, name);
            QCOMPARE(box->toolTip(), box->text());
        }
        auto* cement = child<QLineEdit>(*dialog, "ratios_cement");
        QCOMPARE(cement->text(), QStringLiteral("1"));
        QCOMPARE(cement->toolTip(), QString());
    }

    // U+2160 is the face's own full-width Roman numeral one, as wide as "级", in the list
    // and in its drop-down.
    void theFlyAshGradeDrawsARomanNumeralOne() {
        StringDocument document;
        const auto dialog = open(kLooks[0], document);
        auto* grade = child<QComboBox>(*dialog, "flyAshGradeIndex");
        QCOMPARE(grade->currentText(), QStringLiteral("Ⅰ级粉煤灰"));
        QWidget* list = grade->view();
        for (QWidget* w : {static_cast<QWidget*>(grade), list}) {
            const QFontMetrics metrics(w->font());
            QCOMPARE(QFontInfo(w->font()).family(), kFace);
            QVERIFY(metrics.inFontUcs4(0x2160));
            QCOMPARE(metrics.horizontalAdvance(QChar(0x2160)),
                     metrics.horizontalAdvance(QStringLiteral("级")));
        }
    }

    // The note's first line ends with its two full-width spaces, so "混" ends it and
    // "凝土" begins the second.
    void theStdDevNoteBreaksAtItsFullWidthSpaces() {
        StringDocument document;
        const auto dialog = open(kLooks[7], document);
        auto* note = child<QLabel>(*dialog, "conditionsNote");
        QTextLayout layout(note->text(), note->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(note->contentsRect().width());
            lines << note->text().mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(QStringLiteral("混　　")), qPrintable(lines.join('|')));
        QVERIFY2(lines[1].startsWith(QStringLiteral("凝土")), qPrintable(lines.join('|')));
    }

    // A message box leaves room for its whole caption beside the title bar's buttons, and
    // a one-line message, such as the assumed-mass warning, stays on one line.
    void messageBoxesFitTheirCaptionAndAShortMessage_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("the framework's short message") << "quarrion"
                                                       << "请键入一个数。";
        QTest::newRow("the assumed-mass warning")
            << "提示"
            << "请注意，每立方米混凝土拌合物假定质量，规程规定取值范围为：2000--2800 kg。";
    }
    void messageBoxesFitTheirCaptionAndAShortMessage() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QWidget parent;
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, &parent);
        fitMessageBox(box);
        watchdog.allow([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QFontMetrics metrics(box.font());
        QVERIFY2(box.width() >= metrics.horizontalAdvance(caption) + 160,
                 qPrintable(QString::number(box.width())));
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY2(label->height() < 2 * metrics.lineSpacing(), qPrintable(QString::number(label->height())));
        box.close();
    }
};

QTEST_MAIN(DialogLooksTest)
#include "DialogLooksTest.moc"
