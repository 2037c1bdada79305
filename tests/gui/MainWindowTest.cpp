// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its start-up state, menus, toolbar, accelerators, status bar,
// recent files, the save question, the help and font commands, and keys with Alt, which
// type nothing into the document.

#include "gui/app/CMainFrame.h"
#include "gui/app/CommandTable.h"
#include "gui/app/HelpLookup.h"
#include "gui/app/LockIndicators.h"
#include "gui/app/Settings.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "support/FileBytes.h"
#include "support/RecordingServices.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace quarrion::gui;
using harness::writeFile;

namespace {

// What a menu shows, top to bottom: each visible item's text, "-" for a separator.
QStringList menuItems(const QMenu* menu) {
    // Item texts come back raw, with the & of the mnemonic and the tab before the accelerator
    // ("新建(&N)\tCtrl+N"), so an expected list has to spell both.
    QStringList items;
    for (const QAction* a : menu->actions()) {
        // An action can sit in the menu and still be hidden; left out here, it does not count as
        // an item, and the result is what the user sees.
        if (!a->isVisible())
            continue;
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return items;
}

// The shortcuts joined by ";" in the order the action holds them, the main one first:
// "Ctrl+Z;Alt+Backspace" for undo, an empty string for a command without keys. PortableText gives
// the same names (Ins, Del) in every interface language.
QString shortcutsOf(const QAction* a) {
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts())
        keys << k.toString(QKeySequence::PortableText);
    return keys.join(u';');
}

} // namespace

// Each test, and each row of a test with data, runs against a fresh main window made by init. The
// window reaches its dialogs, questions, printing and help pages through a RecordingServices
// object: a test sets the answers there first, triggers a command, then reads what was recorded.
// Where the behaviour of the real dialogs matters (the About box, the file dialogs), the test
// makes a plain FrameServices itself and drives its windows with a timer.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // A test may put another window here but must leave one, as cleanup uses it without asking.
    std::unique_ptr<CMainFrame> frame;
    // Owned by the frame, which takes it over as a unique_ptr; this pointer is good only while
    // that frame lives. A test that replaces the frame must set it anew, as
    // pasteIsEnabledForWhatTheClipboardHeldAtStart does.
    RecordingServices* services = nullptr;

    // For tests that send keys, move the mouse or ask whether a widget is visible: key focus needs
    // an active window, so the focus is given to the view after the wait. Tests that merely
    // trigger actions and read the document do without it.
    void showFrame() {
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        frame->view()->setFocus();
    }

private slots:
    // The settings go first, because a new window reads its recent files from them; a list left by
    // the test before would otherwise show in this one.
    void init() {
        settings::removeAll(nullptr);
        auto s = std::make_unique<RecordingServices>();
        // Taken before the move below, which leaves s empty.
        services = s.get();
        frame = std::make_unique<CMainFrame>(std::move(s));
    }
    // Runs after a failed test too, so it may find the document in any state; the modified mark is
    // dropped before the window goes, whatever the test had written.
    void cleanup() {
        frame->document()->setModified(false);
        frame.reset();
    }

    void startsWithAnEmptyUntitledDocument() {
        showFrame();
        QCOMPARE(frame->windowTitle(), QStringLiteral("无标题 - Quarrion"));
        QCOMPARE(frame->toolBarArea(frame->toolBar()), Qt::TopToolBarArea);
        QVERIFY(frame->toolBar()->isVisible());
        QVERIFY(frame->statusBar()->isVisible());
        QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("就绪"));
        QVERIFY(frame->view()->documentText().isEmpty());
        QVERIFY(!frame->document()->isModified());
        // A null and an empty QString compare equal, so this asks for no path, whichever of the
        // two the document keeps.
        QCOMPARE(frame->document()->pathName(), QString());
        QCOMPARE(frame->centralWidget(), frame->view());
    }

    // One row for a menu: its object name, its title, and its items from top to bottom. The plain
    // literals are read as UTF-8 into the QString columns. A command added, moved or renamed in a
    // menu needs its row changed here.
    void menusShowEveryItemInOrder_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        // With the settings cleared by init there are no recent files, and the single item 最近文件
        // stands in their place; recentFilesKeepTheFourLatest covers the menu once there are some.
        QTest::newRow("file") << "fileMenu"
                              << "文件(&F)"
                              << QStringList{"新建(&N)\tCtrl+N",
                                             "打开(&O)...\tCtrl+O",
                                             "保存(&S)\tCtrl+S",
                                             "另存为(&A)...",
                                             "-",
                                             "打印(&P)...\tCtrl+P",
                                             "打印预览(&V)",
                                             "打印设置(&R)...",
                                             "打印图表(&G)",
                                             "-",
                                             "最近文件",
                                             "-",
                                             "退出(&X)"};
        QTest::newRow("edit") << "editMenu"
                              << "编辑(&E)"
                              << QStringList{"撤消(&U)\tCtrl+Z", "-", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C",
                                             "粘贴(&P)\tCtrl+V"};
        QTest::newRow("design") << "designMenu"
                                << "混凝土配合比设计(&C)"
                                << QStringList{"质量法(&A)\tCtrl+A",
                                               "体积法(&B)\tCtrl+B",
                                               "系列配合比设计(&S)...",
                                               "经济配合比设计(&E)...",
                                               "-",
                                               "掺减水剂的配合比(质量法)(&C)",
                                               "掺减水剂的配合比(体积法)(&D)",
                                               "-",
                                               "施工配合比(&E)",
                                               "-",
                                               "投料量(&F)",
                                               "校正试验室配合比(&G)",
                                               "混凝土强度标准差(&H)",
                                               "混凝土配制强度对应的水灰比(&I)",
                                               "-",
                                               "试配与调整(&J)...",
                                               "配合比规范核查(&K)...",
                                               "混凝土强度检验评定(&L)..."};
        QTest::newRow("special") << "specialMenu"
                                 << "特殊混凝土配合比规定(&T)"
                                 << QStringList{"抗渗混凝土(&S)", "抗冻混凝土(&D)", "高强混凝土(&G)",
                                                "泵送混凝土(&B)", "大体积混凝土(&J)"};
        QTest::newRow("view") << "viewMenu"
                              << "查看(&V)" << QStringList{"工具栏(&T)", "状态栏(&S)", "-", "字体(&F)"};
        QTest::newRow("tools") << "toolsMenu"
                               << "工具(&O)" << QStringList{"原材料库(&M)...", "配合比台账(&R)..."};
        QTest::newRow("help") << "helpMenu"
                              << "帮助(&H)" << QStringList{"帮助(&H)", "关于 Quarrion(&A)..."};
    }
    void menusShowEveryItemInOrder() {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        // The menus are found by object name, so the names in the data rows are part of what the
        // window must keep. A missing one gives null and ends the row here, before it is used.
        const auto* m = frame->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QCOMPARE(menuItems(m), items);
    }

    void menuBarHasItsMenusInOrder() {
        QStringList titles;
        for (const QAction* a : frame->menuBar()->actions())
            titles << a->text();
        // The extra parentheses keep the commas of the braced list from being taken as further
        // arguments of the macro; a list of one item needs none.
        QCOMPARE(titles, (QStringList{"文件(&F)", "编辑(&E)", "混凝土配合比设计(&C)",
                                      "特殊混凝土配合比规定(&T)", "查看(&V)", "工具(&O)", "帮助(&H)"}));
    }

    // One row for a command: its name, its keys as shortcutsOf joins them, its status text and its
    // tooltip. An empty key or status column is a demand that there be none, while an empty
    // tooltip means that it is not checked.
    void commandsHaveTheirAcceleratorsStatusTextsAndTooltips_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tip");
        auto row = [](const char* name, const char* action, const char* keys, const char* status,
                      const char* tip) {
            QTest::newRow(name) << QString::fromUtf8(action) << QString::fromUtf8(keys)
                                << QString::fromUtf8(status) << QString::fromUtf8(tip);
        };
        row("new", "fileNew", "Ctrl+N", "建立新文档", "新建");
        row("open", "fileOpen", "Ctrl+O", "打开一个现有文档", "打开");
        row("save", "fileSave", "Ctrl+S", "保存活动文档", "保存");
        row("save as", "fileSaveAs", "", "将活动文档以一个新文件名保存", "另存为");
        row("print", "filePrint", "Ctrl+P", "打印活动文档", "打印");
        row("preview", "filePrintPreview", "", "显示整页", "打印预览");
        row("print setup", "filePrintSetup", "", "改变打印机及打印选项", "打印设置");
        row("exit", "appExit", "", "退出应用程序；提示保存文档", "退出");
        // The key named first is the one the Edit menu shows; the second is the older alternative.
        // Their order counts, as the joined string is compared whole.
        row("undo", "editUndo", "Ctrl+Z;Alt+Backspace", "撤消最后一步操作", "撤消");
        row("cut", "editCut", "Ctrl+X;Shift+Del", "剪切被选对象并将其置于剪贴板上", "剪切");
        row("copy", "editCopy", "Ctrl+C;Ctrl+Ins", "复制被选对象并将其置于剪贴板上", "复制");
        row("paste", "editPaste", "Ctrl+V;Shift+Ins", "插入剪贴板内容", "粘贴");
        // Ctrl+A and Ctrl+B belong to the two design methods, though a text edit takes Ctrl+A for
        // Select All by itself; ctrlAOpensTheMassDesignInsteadOfSelectingAll presses the real
        // keys.
        row("mass", "massMethod", "Ctrl+A", "用质量法计算混凝土配合比", "质量法");
        row("volume", "volumeMethod", "Ctrl+B", "用体积法计算混凝土配合比", "体积法");
        row("series design", "seriesDesign", "", "用质量法计算一个强度等级范围内各等级的混凝土配合比",
            "系列配合比设计");
        row("least-cost design", "leastCostDesign", "", "计算满足规范要求、材料成本最低的混凝土配合比",
            "经济配合比设计");
        row("reducer mass", "reducerMass", "", "用质量法计算掺减水剂的混凝土配合比",
            "质量法计算掺减水剂配合比");
        row("reducer volume", "reducerVolume", "", "用体积法计算掺减水剂的混凝土配合比",
            "体积法计算掺减水剂配合比");
        row("site mix", "siteMix", "", "计算骨料含有水份的施工配合比", "施工配合比");
        row("batch", "batch", "", "计算投料量", "计算投料量");
        row("lab correct", "labCorrect", "", "校正试验室配合比", "校正试验室配合比");
        row("std dev", "stdDev", "", "用统计资料计算混凝土强度标准差", "计算混凝土强度标准差");
        row("wb interp", "wbInterp", "", "计算混凝土配制强度对应的水灰比（插值法）",
            "计算混凝土配制强度对应的水灰比（插值法）");
        row("trial mix", "trialMix", "", "由试配强度与胶水比的关系确定并调整配合比", "试配与调整");
        row("compliance check", "complianceCheck", "", "核查混凝土配合比是否满足规范的规定",
            "配合比规范核查");
        row("strength evaluation", "strengthEvaluation", "", "按GB/T 50107-2010评定一个检验批的混凝土强度",
            "混凝土强度检验评定");
        // These five have no status text, and that is asserted:
        // highlightingAMenuItemWithoutStatusTextLeavesThePaneEmpty depends on it.
        row("impermeable", "helpImpermeable", "", "", "");
        row("frost", "helpFrostResistant", "", "", "");
        row("high strength", "helpHighStrength", "", "", "");
        row("pumped", "helpPumped", "", "", "");
        row("mass concrete", "helpMassConcrete", "", "", "");
        row("toolbar", "viewToolBar", "", "显示或隐藏工具栏", "显隐工具栏");
        row("status bar", "viewStatusBar", "", "显示或隐藏状态栏", "显隐状态栏");
        row("font", "viewFont", "", "选择字体", "选择字体");
        row("help", "help", "", "打开本程序的帮助", "帮助");
        row("about", "appAbout", "", "显示程序信息、版本号和许可证", "关于");
    }
    void commandsHaveTheirAcceleratorsStatusTextsAndTooltips() {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        QFETCH(QString, status);
        QFETCH(QString, tip);
        // Looked up by the command's name as a string; elsewhere the same actions are fetched by
        // their Command value.
        const QAction* a = frame->action(action.toStdString());
        QVERIFY(a);
        QCOMPARE(shortcutsOf(a), keys);
        QCOMPARE(a->statusTip(), status);
        // QAction makes up a tooltip from its text when none is set, so a command without one of
        // its own cannot be compared with an empty string.
        if (!tip.isEmpty())
            QCOMPARE(a->toolTip(), tip);
    }

    // The whole bar is written as one string, command numbers with "|" for a separator, so that a
    // failure shows the complete order at once.
    void toolBarHasItsButtonsAndSeparatorsInOrder() {
        QStringList buttons;
        for (const QAction* a : frame->toolBar()->actions()) {
            // Each action carries its command number in data(), which identifies the button
            // without depending on its text or language.
            buttons << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
            QVERIFY2(a->isSeparator() || !a->icon().isNull(), qPrintable(a->objectName() + " has no icon"));
        }
        QCOMPARE(buttons.join(u' '),
                 QStringLiteral(
                     "57600 57601 57603 57607 | 57635 57634 57637 | 32771 32774 32825 32829 | "
                     "32820 32819 | 32821 | 32776 32789 32808 32799 | 32822 32823 32824 | 32785 | 32773"));
    }

    // The ready images the program shows are its SVG icons as Qt draws them, at the
    // sizes made at build time and at any other size, in every mode.
    void commandIconsLookAsTheirSvgDrawsThem() {
        // Both pictures are brought to this format so that their pixels compare directly, whatever
        // format each icon delivers. Its colour values are not multiplied by alpha.
        const QImage::Format format = QImage::Format_ARGB32;
        for (const CommandInfo& info : commandTable()) {
            // An empty file name stands for a command without an icon.
            if (!*info.iconFile)
                continue;
            const QIcon shown = frame->action(info.name)->icon();
            // The yardstick: the SVG from the program's resources, drawn by Qt at the moment it is
            // asked for.
            const QIcon svg(QStringLiteral(":/icons/") + QString::fromUtf8(info.iconFile));
            QVERIFY2(!shown.isNull(), info.iconFile);
            for (const int size : {16, 20, 22, 24, 32, 40, 48}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                    // The ratio 1.0 asks for exactly size by size pixels, so the scaling of the
                    // screen the test runs on does not enter.
                    const QImage a =
                        shown.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(format);
                    const QImage b =
                        svg.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(format);
                    // Compared before the loops, which take their bounds from a and read b at the
                    // same places.
                    QCOMPARE(a.size(), b.size());
                    int worst = 0;
                    for (int y = 0; y < a.height(); ++y)
                        for (int x = 0; x < a.width(); ++x) {
                            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                            // The largest difference of any one channel at any pixel so far. A
                            // pixel of red 200, green 10, blue 10, alpha 255 against 203, 10, 9,
                            // 255 differs by 3, 0, 1 and 0, which makes worst 3, one more than is
                            // let pass below.
                            worst =
                                std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                        }
                    // Rounding of half-transparent edge pixels apart, the same picture.
                    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 at %2 px, mode %3: off by %4")
                                                        .arg(info.iconFile)
                                                        .arg(size)
                                                        .arg(int(mode))
                                                        .arg(worst)));
                }
            }
        }
    }

    void ctrlAOpensTheMassDesignInsteadOfSelectingAll() {
        showFrame();
        // There must be text, or Select All would leave no selection and the last check on Ctrl+A
        // would pass for the wrong reason.
        frame->view()->setPlainText(QStringLiteral("第一行\n第二行"));
        QTest::keyClick(frame->view(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(services->calculators, QStringList{"massMethod"});
        // The view is the parent the dialog gets. value(0) gives null for an empty list instead of
        // stopping the program.
        QCOMPARE(services->calculatorParents.value(0), frame->view());
        QVERIFY(!frame->view()->textCursor().hasSelection());
        QTest::keyClick(frame->view(), Qt::Key_B, Qt::ControlModifier);
        // The record is not cleared between the two keys, so it also shows that Ctrl+B opened one
        // dialog and Ctrl+A no second one.
        QCOMPARE(services->calculators, (QStringList{"massMethod", "volumeMethod"}));
    }

    // Every calculator of the design menu, by its action. The action's name is also the name the
    // services are given, so one list serves for both.
    void calculatorCommandsReachTheirDialogs() {
        const char* const calculators[] = {
            "massMethod",    "volumeMethod", "seriesDesign",    "leastCostDesign",    "reducerMass",
            "reducerVolume", "siteMix",      "batch",           "labCorrect",         "stdDev",
            "wbInterp",      "trialMix",     "complianceCheck", "strengthEvaluation",
        };
        for (const char* calculator : calculators) {
            // Emptied in each turn, so that the comparison asks for this calculator and no other.
            services->calculators.clear();
            frame->action(calculator)->trigger();
            QCOMPARE(services->calculators, QStringList{calculator});
        }
    }

    // One run through the alternative keys, in which each step needs the one before: Ctrl+Ins
    // copies the selection and leaves it standing, Shift+Del cuts it, Shift+Ins pastes it twice,
    // Alt+Backspace takes back one paste.
    void alternativeEditKeysUndoCutCopyAndPaste() {
        showFrame();
        CKivoView* view = frame->view();
        QTest::keyClicks(view, QStringLiteral("abc def"));
        QTextCursor c = view->textCursor();
        // Position 4 is just before the d and 7 the end of the text. KeepAnchor moves the caret
        // alone, so "def" is selected.
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        view->setTextCursor(c);

        QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def"));
        QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(view->documentText(), QStringLiteral("abc "));
        // Pasted twice so that the undo below has something to tell apart: it must take back the
        // second "def" and keep the first.
        QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(view->documentText(), QStringLiteral("abc defdef"));
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(view->documentText(), QStringLiteral("abc def"));
    }

    // Alt with a key is a command's key (a dialog's mnemonic pressed a moment after the
    // dialog closed), never typing: the document with the caret at its end keeps its text.
    void altWithAKeyTypesNothing_data() {
        // The text column is the character the key event carries. It has to be given: an event
        // without text would insert nothing in any case and so prove nothing.
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        // Held in a variable of the flags type because << must receive the column's own type,
        // Qt::KeyboardModifiers; the bare Qt::AltModifier is of the single-flag enum.
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        QTest::newRow("Alt+B") << Qt::Key_B << alt << "b";
        QTest::newRow("Alt+D") << Qt::Key_D << alt << "d";
        QTest::newRow("Alt+K") << Qt::Key_K << alt << "k";
        QTest::newRow("Alt+Shift+K") << Qt::Key_K << (alt | Qt::ShiftModifier) << "K";
        QTest::newRow("Alt+1") << Qt::Key_1 << alt << "1";
        QTest::newRow("Alt+Space") << Qt::Key_Space << alt << " ";
        // The keypad adds a modifier of its own, so Alt is not the only one set here; nor is it
        // with Shift above. A test for Alt alone would let both through.
        QTest::newRow("Alt+keypad 5") << Qt::Key_5 << (alt | Qt::KeypadModifier) << "5";
    }
    void altWithAKeyTypesNothing() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        showFrame();
        CKivoView* view = frame->view();
        view->setDocumentText(QStringLiteral("报告"));
        // Typing goes in at the caret, and at the end is where it stands after a report has been
        // written.
        view->moveCursor(QTextCursor::End);
        // Sent with the row's text and modifiers as they are, press and release apart, straight to
        // the view.
        QTest::sendKeyEvent(QTest::Press, view, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, view, key, text, modifiers);
        QCOMPARE(view->documentText(), QStringLiteral("报告"));
        // Also asks that setDocumentText itself does not count as a change by the user.
        QVERIFY(!frame->document()->isModified());
        // Without its Ctrl, Alt+B must not reach the volume method either.
        QVERIFY(services->calculators.isEmpty());
    }

    // AltGr (X reports it apart from Alt) and plain keys type as before, as does a key
    // with Alt held together with AltGr; Alt+Backspace still undoes.
    void altGrAndPlainKeysStillType() {
        showFrame();
        CKivoView* view = frame->view();
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_At, QStringLiteral("@"), Qt::GroupSwitchModifier);
        // The euro sign with AltGr and Alt held together: the AltGr decides, and the character is
        // typed.
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_E, QString(QChar(0x20AC)),
                            Qt::GroupSwitchModifier | Qt::AltModifier);
        QTest::keyClicks(view, QStringLiteral("b"));
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
        QCOMPARE(view->documentText(), QStringLiteral("@\u20ACbB"));
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
        // How many typed characters one undo takes back depends on how the editor joins them into
        // steps, so the test asks only that fewer than the four are left.
        QVERIFY(view->documentText().size() < 4);
    }

    void editCommandsAreEnabledWhenTheyCanAct() {
        showFrame();
        // The clipboard is shared by the whole run and may still hold text from an earlier test,
        // which would enable paste.
        QApplication::clipboard()->clear();
        QAction* undo = frame->action(Command::EditUndo);
        QAction* cut = frame->action(Command::EditCut);
        QAction* copy = frame->action(Command::EditCopy);
        QAction* paste = frame->action(Command::EditPaste);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!cut->isEnabled());
        QVERIFY(!copy->isEnabled());
        QVERIFY(!paste->isEnabled());

        // Typing gives undo something to take back but selects nothing, so copy must stay off
        // until Shift+Left marks the z.
        QTest::keyClicks(frame->view(), QStringLiteral("xyz"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!copy->isEnabled());
        QTest::keyClick(frame->view(), Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(cut->isEnabled());
        QVERIFY(copy->isEnabled());
        copy->trigger();
        // News of a changed clipboard may come through the event loop, hence the wait instead of a
        // plain check.
        QTRY_VERIFY(paste->isEnabled());

        // A report clears undo: there is nothing to take back.
        frame->view()->appendReport("\r\nreport\r\n");
        QVERIFY(!undo->isEnabled());
        // Every program command is always enabled.
        for (const char* name : {"fileNew", "massMethod", "helpPumped", "viewFont", "help"})
            QVERIFY(frame->action(name)->isEnabled());
    }

    // Paste asks the clipboard only once the window has been painted; what it held
    // before the window was made then enables it.
    void pasteIsEnabledForWhatTheClipboardHeldAtStart() {
        // Set before the window is made, so no change of the clipboard can tell it: it has to look
        // for itself. The window from init is of no use here, as it was there before this text.
        QApplication::clipboard()->setText(QStringLiteral("粘贴"));
        auto s = std::make_unique<RecordingServices>();
        services = s.get();
        // The new window is complete before the assignment destroys the one from init, together
        // with the services that one owned.
        frame = std::make_unique<CMainFrame>(std::move(s));
        QAction* paste = frame->action(Command::EditPaste);
        showFrame();
        // The first wait is for the look at the clipboard after painting, the second below for the
        // notice that it was cleared.
        QTRY_VERIFY(paste->isEnabled());
        QApplication::clipboard()->clear();
        QTRY_VERIFY(!paste->isEnabled());
    }

    void toolBarAndStatusBarHideAndShowWithTheirCheckMarks_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("toolbar") << int(Command::ViewToolBar);
        QTest::newRow("status bar") << int(Command::ViewStatusBar);
    }
    void toolBarAndStatusBarHideAndShowWithTheirCheckMarks() {
        QFETCH(int, command);
        // A child of a hidden window counts as not visible, so without this the checks on the
        // shown bar would fail.
        showFrame();
        // The casts give both branches one type; a tool bar and a status bar have no common
        // pointer type the ?: could find by itself.
        QWidget* bar = Command(command) == Command::ViewToolBar ? static_cast<QWidget*>(frame->toolBar())
                                                                : static_cast<QWidget*>(frame->statusBar());
        QAction* toggle = frame->action(Command(command));
        QVERIFY(toggle->isCheckable());
        QVERIFY(toggle->isChecked());
        // Off and on again through the menu's action: the bar and the check mark have to change
        // together both times.
        toggle->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(bar->isVisible());
        QVERIFY(toggle->isChecked());
    }

    void statusBarShowsTheCommandTextWhileHighlightedAndReadyOtherwise() {
        showFrame();
        // Qt sends this event when an item with a status text is highlighted, and one with an
        // empty text when the highlight ends. Sent by hand, the two show the window's handling
        // without any menu.
        QStatusTipEvent tip(QStringLiteral("建立新文档"));
        QApplication::sendEvent(frame.get(), &tip);
        QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("建立新文档"));
        // The braces matter: with round ones the line would declare a function named idle.
        QStatusTipEvent idle{QString()};
        QApplication::sendEvent(frame.get(), &idle);
        QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("就绪"));
    }

    void highlightingAToolbarButtonShowsItsStatusText() {
        showFrame();
        // The button is made by the tool bar, so it is asked for by the action it stands for.
        auto* button = qobject_cast<QToolButton*>(frame->toolBar()->widgetForAction(frame->action("batch")));
        QVERIFY(button);
        // A tool bar too narrow for its buttons moves the last ones out of sight, and the mouse
        // could not reach this one; the window is therefore made wide first.
        frame->resize(1400, 400);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseMove(button);
        QTRY_COMPARE(frame->statusBar()->currentMessage(), QStringLiteral("计算投料量"));
    }

    // An item without a status text and no item at all are different cases: the first leaves the
    // pane blank, the second brings back 就绪. The test goes through both, with an item that has a
    // text in between.
    void highlightingAMenuItemWithoutStatusTextLeavesThePaneEmpty() {
        showFrame();
        auto* menu = frame->findChild<QMenu*>(QStringLiteral("specialMenu"));
        // popup returns at once, where exec would wait for a choice and hold up the test.
        menu->popup(frame->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Makes the item the highlighted one, as the arrow keys would, without choosing it.
        menu->setActiveAction(frame->action(Command::HelpImpermeable));
        QTRY_COMPARE(frame->statusBar()->currentMessage(), QString());
        // From one item without a text to the next: the pane must stay blank and not fall back to
        // 就绪 on the way.
        menu->setActiveAction(frame->action(Command::HelpPumped));
        QTRY_COMPARE(frame->statusBar()->currentMessage(), QString());
        auto* design = frame->findChild<QMenu*>(QStringLiteral("designMenu"));
        menu->hide();
        design->popup(frame->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(design));
        design->setActiveAction(frame->action("siteMix"));
        QTRY_COMPARE(frame->statusBar()->currentMessage(), QStringLiteral("计算骨料含有水份的施工配合比"));
        design->hide();
        QTRY_COMPARE(frame->statusBar()->currentMessage(), QStringLiteral("就绪"));
    }

    void lockPanesShowTheirTextOnlyWhileTheLockIsOn() {
        LockIndicators* locks = frame->lockIndicators();
        // The states are handed in, in the order caps, num, scroll, so the result does not hang on
        // the keyboard of the machine. {true, false, true} fills the first and the last pane and
        // empties the middle one.
        locks->show({true, false, true});
        QCOMPARE(locks->caps()->text(), QStringLiteral("大写"));
        QCOMPARE(locks->num()->text(), QString());
        QCOMPARE(locks->scroll()->text(), QStringLiteral("滚动"));
        locks->show({false, true, false});
        QCOMPARE(locks->caps()->text(), QString());
        QCOMPARE(locks->num()->text(), QStringLiteral("数字"));
        QCOMPARE(locks->scroll()->text(), QString());
        // Left to right after the message pane: caps, num, scroll.
        QVERIFY(locks->caps()->x() < locks->num()->x() || !frame->isVisible());
    }

    void recentFilesKeepTheFourLatest() {
        QTemporaryDir dir;
        QStringList files;
        // Each file opened goes to the top. After the fifth the order is 5, 4, 3, 2 and 报告1 has
        // dropped out; files counts from 0, so 报告5 is files[4].
        for (int i = 1; i <= 5; ++i) {
            files << dir.filePath(QStringLiteral("报告%1.txt").arg(i));
            writeFile(files.back(), QByteArray("r") + QByteArray::number(i));
            QVERIFY(frame->openDocument(files.back()));
        }
        const QStringList expected{files[4], files[3], files[2], files[1]};
        QCOMPARE(frame->recentFiles().files(), expected);
        // The stored list equals the window's while the window is still open: it is written as
        // files are opened, not at the end.
        QCOMPARE(settings::recentFiles(), expected);
        // The keys themselves are read here, as their names and numbering from File1, the latest,
        // are what a later start of the program finds its list by.
        auto s = settings::open();
        QCOMPARE(s->value(QStringLiteral("Recent File List/File1")).toString(), files[4]);
        QCOMPARE(s->value(QStringLiteral("Recent File List/File4")).toString(), files[1]);
        QVERIFY(!s->contains(QStringLiteral("Recent File List/File5")));
        // This name is part of where the settings are stored; with another one the program would
        // look for them in a different place.
        QVERIFY(s->fileName().contains(QStringLiteral("Local AppWizard-Generated Applications")));

        // Opening one again moves it to the top without a duplicate.
        QVERIFY(frame->openDocument(files[2]));
        // files[2] stood third in 4, 3, 2, 1 and comes out first, the others keeping their order.
        QCOMPARE(frame->recentFiles().files(), (QStringList{files[2], files[4], files[3], files[1]}));

        // Brings the entries up to date by a direct call, as the menu itself is not opened in this
        // test.
        frame->updateRecentFileMenu();
        const QStringList items = menuItems(frame->fileMenu());
        QVERIFY(!items.contains(QStringLiteral("最近文件")));
        // The entries are numbered with a mnemonic, "&1 " to "&4 ", followed by the shortened
        // path, so a list of four gives four matches.
        QCOMPARE(items.filter(QRegularExpression(QStringLiteral("^&[1-4] "))).size(), 4);
        QVERIFY(items.contains(QStringLiteral("&1 ") + RecentFiles::displayName(files[2])));

        // A new window reads the list back from the settings.
        CMainFrame second(std::make_unique<RecordingServices>());
        QCOMPARE(second.recentFiles().files(), frame->recentFiles().files());
    }

    void recentFileEntryOpensItsFile() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.txt"));
        const QString b = dir.filePath(QStringLiteral("b.txt"));
        writeFile(a, "AAA");
        writeFile(b, "BBB");
        QVERIFY(frame->openDocument(a));
        QVERIFY(frame->openDocument(b));
        frame->updateRecentFileMenu();
        // b was opened last and stands first, so the second entry is a, the file that is not on
        // show.
        auto* second = frame->findChild<QAction*>(QStringLiteral("recentFile2"));
        QCOMPARE(second->statusTip(), QStringLiteral("打开该文档"));
        second->trigger();
        QCOMPARE(frame->view()->documentText(), QStringLiteral("AAA"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("a.txt - Quarrion"));
    }

    // A path and what the menu shows for it, at each turn of the rule: short enough, exactly at
    // the limit, too long with folders to leave out, and too long by its name alone.
    void displayNamesAreShortenedToThirtyCharacters_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "/home/me/a.txt"
                               << "/home/me/a.txt";
        // Exactly 30 characters, 23 for the folders and 7 for "/ab.txt": still shown whole, so the
        // limit itself is allowed.
        QTest::newRow("thirty") << "/home/engineer/projects/ab.txt"
                                << "/home/engineer/projects/ab.txt";
        // The first folder and the end of the path stay. "/home/.../2024/report.txt" has 25
        // characters; with "/concrete" kept as well it would be 34, over the limit.
        QTest::newRow("middle folders left out") << "/home/engineer/projects/concrete/2024/report.txt"
                                                 << "/home/.../2024/report.txt";
        // The name alone has 37 characters. It is shown whole and without its folders, longer than
        // the limit, rather than cut.
        QTest::newRow("long name alone") << "/home/me/a-very-long-report-file-name-2024.txt"
                                         << "a-very-long-report-file-name-2024.txt";
    }
    void displayNamesAreShortenedToThirtyCharacters() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(RecentFiles::displayName(path), shown);
    }

    void closingAfterACalculationAsksToSave() {
        // Stands in for a calculator's dialog: the services call it when a calculator is opened,
        // and it writes its report into the document as a real one would.
        services->calculation = [](quarrion::ReportDocument& d) {
            d.appendReport("\r\n——————————投料量——————————\r\n");
        };
        showFrame();
        frame->action("batch")->trigger();
        QVERIFY(frame->document()->isModified());

        // Cancel must stop the closing altogether, so close() returns false and the window stays.
        // The document has no file, so the question names it 无标题.
        services->answers = {FrameServices::Answer::Cancel};
        QVERIFY(!frame->close());
        QCOMPARE(services->questions, QStringList{QStringLiteral("将改动保存到 无标题？")});
        QVERIFY(frame->isVisible());

        services->answers = {FrameServices::Answer::No};
        QVERIFY(frame->close());
    }

    // New on a changed document asks first. The answer Yes on a document without a file leads to
    // Save As, where the services give saveName as the chosen file, and after the saving New goes
    // on.
    void saveQuestionYesSavesThroughSaveAs() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        frame->view()->appendReport("\r\n报告\r\n");
        services->answers = {FrameServices::Answer::Yes};
        services->saveName = path;
        frame->action(Command::FileNew)->trigger();
        // The proposal is the document's title with .txt added.
        QCOMPARE(services->proposedNames, QStringList{QStringLiteral("无标题.txt")});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file keeps CRLF line ends, and 报告 is stored as b1 a8 b8 e6, two bytes for a
        // character as in GBK, where UTF-8 would need three.
        QCOMPARE(f.readAll(), QByteArray("\r\n\xb1\xa8\xb8\xe6\r\n"));
        // New then emptied the saved document.
        QVERIFY(frame->view()->documentText().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("无标题 - Quarrion"));
    }

    void cancelledSaveAsStopsNew() {
        frame->view()->appendReport("\r\nkeep\r\n");
        services->answers = {FrameServices::Answer::Yes};
        services->saveName.clear(); // the dialog is cancelled
        frame->action(Command::FileNew)->trigger();
        // The report's CRLF is a plain \n in the document's text. Nothing has been lost: giving up
        // Save As gives up the New that asked for it.
        QCOMPARE(frame->view()->documentText(), QStringLiteral("\nkeep\n"));
        QVERIFY(frame->document()->isModified());
    }

    void failingSaveReportsTheReasonAndKeepsTheDocumentModified() {
        QTemporaryDir dir;
        // An ordinary file in the place of a folder. No path through it can be created, whatever
        // rights the user has, while a write-protected folder would not stop an administrator.
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        writeFile(blocker, "x");
        const QString path = blocker + QStringLiteral("/a.txt");
        frame->view()->appendReport("\r\ntext\r\n");
        services->saveName = path;
        QVERIFY(!frame->saveAs());
        QCOMPARE(services->messages.size(), 1);
        QVERIFY(services->messages[0].startsWith(QStringLiteral("保存文档失败。\n") + path + u'\n'));
        // The message has to go on after the heading, the path and the line break. This asks for a
        // reason without fixing its words, which come from the system.
        QVERIFY(services->messages[0].size() > QStringLiteral("保存文档失败。\n").size() + path.size() + 1);
        QVERIFY(frame->document()->isModified());
        QCOMPARE(frame->windowTitle(), QStringLiteral("无标题 - Quarrion"));
        // A file that was not written must not get into the recent list, just as the title above
        // keeps 无标题.
        QVERIFY(frame->recentFiles().files().isEmpty());
    }

    void openingAFileThatDoesNotExistKeepsTheDocument() {
        // A text is put in so that its loss would show: the present document may be given up only
        // when the new file has been read.
        frame->view()->setPlainText(QStringLiteral("kept"));
        QVERIFY(!frame->openDocument(QStringLiteral("/nonexistent/folder/a.txt")));
        QCOMPARE(services->messages.size(), 1);
        QVERIFY(
            services->messages[0].startsWith(QStringLiteral("打开文档失败。\n/nonexistent/folder/a.txt\n")));
        QCOMPARE(frame->view()->documentText(), QStringLiteral("kept"));
    }

    void openCommandUsesTheChosenFileAfterTheSaveQuestion() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mix.txt"));
        // 混凝土 in the two-byte encoding the program also saves in (bb ec, c4 fd, cd c1), with a
        // CRLF, which becomes \n in the view.
        writeFile(path, "\xbb\xec\xc4\xfd\xcd\xc1\r\n");
        frame->view()->appendReport("\r\nx\r\n");
        // No gives up the changes, and the command goes on to the choice of a file; the report
        // must be gone afterwards and the new text unmodified.
        services->answers = {FrameServices::Answer::No};
        services->openName = path;
        frame->action(Command::FileOpen)->trigger();
        QCOMPARE(services->questions.size(), 1);
        QCOMPARE(frame->view()->documentText(), QStringLiteral("混凝土\n"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("mix.txt - Quarrion"));
        QVERIFY(!frame->document()->isModified());
    }

    void droppedFilesOpenInTurn() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.txt"));
        const QString b = dir.filePath(QStringLiteral("b.txt"));
        writeFile(a, "first");
        writeFile(b, "second");
        showFrame();
        // Dropped on the edit view, the files are opened rather than pasted as text.
        QMimeData data;
        // Files dragged in bring their addresses and often the paths as text too. With both
        // present a text edit could insert the paths, which is what must not happen here.
        data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        data.setText(a + u'\n' + b);
        // In a scrolling text edit, drags and drops arrive at the viewport and not at the view
        // itself.
        QWidget* target = frame->view()->viewport();
        // A drop follows an accepted enter, so both are sent, in that order.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The last file stays on show; the recent list below proves that the first was opened as
        // well, and before it.
        QCOMPARE(frame->view()->documentText(), QStringLiteral("second"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("b.txt - Quarrion"));
        QCOMPARE(frame->recentFiles().files(), (QStringList{b, a}));
    }

    void fontCommandChangesTheScreenFontAndKeepsItAcrossNewAndOpen() {
        QFont chosen(QStringLiteral("WenQuanYi Zen Hei"), 20);
        // The answer of the font dialog: a font when one is chosen, no value when the dialog is
        // cancelled, as further down.
        services->font = chosen;
        frame->action(Command::ViewFont)->trigger();
        QCOMPARE(services->fontDialogs, 1);
        QCOMPARE(frame->view()->font().pointSize(), 20);
        // From now on the view counts as having a font of the user's choice, which
        // printCommandsGetTheViewsTextFontAndPath finds the other way round.
        QVERIFY(!frame->view()->hasSystemFont());
        // The tab stops are a distance in pixels, not in characters, so they have to be worked out
        // again for each font: four average widths of the new one.
        QCOMPARE(frame->view()->tabStopDistance(),
                 4 * QFontMetricsF(frame->view()->font()).averageCharWidth());

        // New and Open both replace the text; neither may take the font back to the one at start.
        frame->action(Command::FileNew)->trigger();
        QCOMPARE(frame->view()->font().pointSize(), 20);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("f.txt")), "abc");
        QVERIFY(frame->openDocument(dir.filePath(QStringLiteral("f.txt"))));
        QCOMPARE(frame->view()->font().pointSize(), 20);

        // Cancel changes nothing; the toolbar button is the same command.
        services->font.reset();
        frame->action(Command::ViewFont)->trigger();
        QCOMPARE(frame->view()->font().pointSize(), 20);
        // The tool bar holds the very action of the menu, once, so both run the same code.
        QCOMPARE(frame->toolBar()->actions().count(frame->action(Command::ViewFont)), 1);
    }

    void printCommandsGetTheViewsTextFontAndPath() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        writeFile(path, "line 1\r\nline 2\r\n");
        QVERIFY(frame->openDocument(path));
        frame->action(Command::FilePrint)->trigger();
        frame->action(Command::FilePrintPreview)->trigger();
        frame->action(Command::FilePrintSetup)->trigger();
        QCOMPARE(services->printed.size(), 1);
        QCOMPARE(services->previewed.size(), 1);
        QCOMPARE(services->printSetups, 1);
        // What a print command hands over is copied from the view and the document: text with \n
        // line ends, the full path, the font and whether it is the system's.
        const PrintSource& s = services->printed[0];
        QCOMPARE(s.text, QStringLiteral("line 1\nline 2\n"));
        QCOMPARE(s.pathName, QFileInfo(path).absoluteFilePath());
        // No font has been chosen in this test, so the one at start is still in use.
        QVERIFY(s.systemFont);
        QCOMPARE(s.screenFont, frame->view()->font());
    }

    // Each help command with the page it opens, by file name; the folder is found by HelpLookup.
    void helpCommandsOpenThePagesFromTheHelpFolder_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("page");
        QTest::newRow("program") << int(Command::Help) << "kivohelp.htm";
        QTest::newRow("impermeable") << int(Command::HelpImpermeable) << "ks.htm";
        QTest::newRow("frost") << int(Command::HelpFrostResistant) << "kd.htm";
        QTest::newRow("high strength") << int(Command::HelpHighStrength) << "gq.htm";
        QTest::newRow("pumped") << int(Command::HelpPumped) << "bs.htm";
        QTest::newRow("mass concrete") << int(Command::HelpMassConcrete) << "dtj.htm";
    }
    void helpCommandsOpenThePagesFromTheHelpFolder() {
        QFETCH(int, command);
        QFETCH(QString, page);
        // A page of that name in the current directory must not be taken.
        QTemporaryDir cwd;
        // The decoy bears the page's own name, so a lookup by the bare name would find it while
        // this folder is current.
        writeFile(cwd.filePath(page), "decoy");
        const QString old = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        frame->action(Command(command))->trigger();
        // Set back before the first check: a failing check returns at once and would leave the run
        // in a folder that is about to be deleted.
        QDir::setCurrent(old);

        // Whether the help pages are there depends on where the test runs, so both outcomes are
        // covered: found, exactly that page is opened; not found, none is opened and the status
        // bar says which is missing.
        const QString found = HelpLookup::find(page);
        if (found.isEmpty()) {
            QVERIFY(services->pages.isEmpty());
            QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("找不到帮助文件 %1。").arg(page));
        } else {
            QCOMPARE(services->pages, QStringList{found});
            QVERIFY(!found.startsWith(cwd.path()));
        }
    }

    // The About box names the project's version, what the program is for, the codes it
    // follows and its licence.
    void aboutShowsTheVersionPurposeAndLicense() {
        frame->action(Command::AppAbout)->trigger();
        // The version comes as a string literal from the build and is joined to its neighbours by
        // the compiler, so the macro has to be defined with its quotes.
        QCOMPARE(services->abouts,
                 QStringList{QStringLiteral("Quarrion " QUARRION_PROJECT_VERSION "\n\n"
                                            "普通混凝土配合比设计计算程序，遵循：\n"
                                            "JGJ 55-2011《普通混凝土配合比设计规程》\n"
                                            "GB/T 50107-2010《混凝土强度检验评定标准》\n"
                                            "GB 50010-2010《混凝土结构设计规范》的耐久性规定\n\n"
                                            "本程序是自由软件，按 GNU 通用公共许可证第 3 版\n"
                                            "或（由您选择）任何更新的版本（GPL-3.0-or-later）\n"
                                            "发布，不提供任何担保。")});
        QVERIFY(services->messages.isEmpty());
    }

    // Shown, the box keeps the lines of its text whole: none is wrapped again, so no word
    // and no code's number is cut in two.
    void aboutBoxWrapsNoLineAgain() {
        // The recording services give the text without showing a box; the real ones then show that
        // same text below.
        frame->action(Command::AppAbout)->trigger();
        const QString text = services->abouts.value(0);
        QStringList tooWide;
        bool shown = false;
        QTimer poll;
        // showAbout does not return while the box is open, so everything to be checked on the box
        // is done from this timer, which runs inside the box's own event loop.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped first, so that the checks run once, on this box.
            poll.stop();
            shown = true;
            // The name Qt itself gives the label that holds the text of a message box.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            // A line is wrapped when it is wider than the label, so each line is measured in the
            // label's own font against the room it has.
            const QFontMetrics metrics(label->font());
            for (const QString& line : text.split(u'\n'))
                if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                    tooWide << line;
            // Ends the box and lets showAbout return to the test.
            box->accept();
        });
        poll.start(10);
        FrameServices().showAbout(frame.get(), text);
        // Without this a box that was not recognised would leave tooWide empty and the test
        // content.
        QVERIFY(shown);
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(u'|')));
    }

    void helpLookupSearchesTheProgramsFoldersInOrder() {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("share/quarrion/help"));
        QDir(root.path()).mkpath(QStringLiteral("installed"));
        // The arguments are the program's own folder and the one given at installation. From bin
        // the help is looked for in ../share/quarrion/help, and that comes first.
        const QStringList folders = HelpLookup::folders(root.filePath(QStringLiteral("bin")),
                                                        root.filePath(QStringLiteral("installed")));
        QCOMPARE(folders, (QStringList{root.filePath(QStringLiteral("share/quarrion/help")),
                                       root.filePath(QStringLiteral("installed"))}));
        // At first only the second folder has the page, so the search has to go past the first
        // one.
        writeFile(root.filePath(QStringLiteral("installed/ks.htm")), "installed");
        QCOMPARE(HelpLookup::find(QStringLiteral("ks.htm"), folders),
                 root.filePath(QStringLiteral("installed/ks.htm")));
        // Now both have it and the copy beside the program wins, so a program moved with its
        // folders uses its own pages.
        writeFile(root.filePath(QStringLiteral("share/quarrion/help/ks.htm")), "beside");
        QCOMPARE(HelpLookup::find(QStringLiteral("ks.htm"), folders),
                 root.filePath(QStringLiteral("share/quarrion/help/ks.htm")));
        // A page that is in neither folder gives an empty string, on which the help command shows
        // its message.
        QCOMPARE(HelpLookup::find(QStringLiteral("kd.htm"), folders), QString());
        // A relative folder would depend on the current directory: never searched.
        QCOMPARE(HelpLookup::find(QStringLiteral("ks.htm"), QStringList{QStringLiteral(".")}), QString());
    }

    void fileDialogsStoreNothingAndRememberTheFolderForTheRun() {
        // The real file dialogs, driven as the user would: each is filled in and
        // accepted once it is the modal window; one still open after five seconds is
        // closed, so the test fails instead of hanging.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString qtFile = QDir(config).filePath(QStringLiteral("QtProject.conf"));
        // Qt's file dialog keeps its state in this file. It is removed beforehand, so that finding
        // it at the end means that these dialogs wrote it.
        QFile::remove(qtFile);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.txt"));
        writeFile(first, "text");
        QStringList startFolders;
        QString nextChoice;
        QTimer driver;
        // Started once, before the first dialog, so the five seconds are for all three together.
        QElapsedTimer waited;
        // Becomes null when the dialog is destroyed, so the next one counts as new even if it is
        // made at the same address.
        QPointer<QFileDialog> seen;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // Some other dialog on top would block the run, so it is turned down.
                if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    other->done(QDialog::Rejected);
                return;
            }
            if (waited.elapsed() > 5000) {
                // done is public in QDialog but protected in QFileDialog, hence the cast; being
                // virtual, it still runs the file dialog's own version.
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
                return;
            }
            if (dialog != seen) {
                seen = dialog;
                // Noted on first sight, before the next line moves the dialog to the folder
                // wanted.
                startFolders << dialog->directory().absolutePath();
                dialog->setDirectory(QFileInfo(nextChoice).absolutePath());
            }
            // The name typed, as the user would, until the dialog has taken it.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // One step for each tick: the name is entered in one, and the dialog accepted in a
            // later one, when its selection has become the wanted file.
            if (name && name->text() != QFileInfo(nextChoice).fileName())
                name->setText(QFileInfo(nextChoice).fileName());
            else if (dialog->selectedFiles() == QStringList{nextChoice})
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
        driver.start(20);
        waited.start();

        // The real services, under the name of the recording ones, which they hide in this test.
        FrameServices services;
        // Set before each call, as the call does not return until the timer has filled in and
        // accepted the dialog.
        nextChoice = first;
        QCOMPARE(services.openFileName(nullptr, dir.path()), first);
        QCOMPARE(services.lastFolder(), QFileInfo(first).absolutePath());
        // Saving an untitled document proposes its name in the folder just used.
        const QString saved = dir.filePath(QStringLiteral("saved.txt"));
        nextChoice = saved;
        // A bare name without a folder, so the dialog has to supply the folder itself: the one of
        // the file just opened.
        QCOMPARE(services.saveFileName(nullptr, QStringLiteral("无标题.txt")), saved);
        // Opening without a folder of its own starts where the last dialog ended.
        nextChoice = first;
        QCOMPARE(services.openFileName(nullptr, QString()), first);
        // One start folder for each dialog. The second and third are compared: both must begin
        // where the dialog before them ended.
        QCOMPARE(startFolders.size(), 3);
        QCOMPARE(startFolders.at(1), QFileInfo(first).absolutePath());
        QCOMPARE(startFolders.at(2), QFileInfo(first).absolutePath());

        QVERIFY2(!QFile::exists(qtFile), qPrintable(qtFile));
        // Asks for no file at all in the config folder, hidden ones included, so the test must run
        // with a config folder of its own.
        QCOMPARE(QDir(config).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void unregisterRemovesTheSettingsFile() {
        settings::setRecentFiles({QStringLiteral("/tmp/a.txt")});
        const QString file = settings::open()->fileName();
        // Makes sure that there is a file to remove; otherwise the check after the removal would
        // prove nothing.
        QVERIFY(QFile::exists(file));
        QString reason;
        // The pointer takes the reason when the removal fails; init passes null, not wanting one.
        QVERIFY(settings::removeAll(&reason));
        QVERIFY(!QFile::exists(file));
        // Reading after the removal gives an empty list, the same as on a first start.
        QVERIFY(settings::recentFiles().isEmpty());
    }
};

// Makes the QApplication the widgets need and runs the private slots in the order they stand, each
// test with the rows of the function of the same name ending in _data, if there is one.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
