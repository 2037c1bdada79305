// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands as a whole, as the window builds them: every menu with its
// title and object name, each item with its text, object name, command id, shortcuts,
// status text, tooltip, icon, check state, whether it is enabled and shown, the separators between them;
// the toolbar's buttons and separators; the actions the window holds for its
// accelerators, in order. One listing, so that any change to any of them shows. And
// every calculator the window shows has its dialog in the tools.

#include "core/form/Document.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/app/CommandTable.h"
#include "gui/app/Settings.h"
#include "gui/binding/CCalculatorDlg.h"
#include "support/RecordingServices.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace quarrion::gui;

namespace {

// Puts a text on one line in the form the raw strings of kLayout use. A menu text such as 新建(&N),
// a tab and Ctrl+N comes out with the tab spelled as a backslash and a t, the same two characters
// the expected line holds between its quotes.
QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before tabs are spelled out. In the other order the backslash just
    // written for a tab would be doubled as well, and a tab could no longer be told from a
    // backslash followed by a t.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t"));
    return u'"' + escaped + u'"';
}

// Joins all shortcuts of an action in their own order, so undo reads Ctrl+Z;Alt+Backspace and
// swapping the two shows as a difference.
QString keysOf(const QAction* a) {
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts())
        keys << k.toString(QKeySequence::PortableText);
    return keys.join(u';');
}

// One line for an action: what a user sees of it and what the program knows it by.
QString describe(const QAction* a) {
    // A separator has nothing else worth listing, so it ends here as a lone dash; layoutOf indents
    // it to the "  -" lines of kLayout.
    if (a->isSeparator())
        return QStringLiteral("-");
    // The command id is kept in the action's data. An action without data gives an empty string
    // here, which is why the recent file entries have two spaces between object name and text.
    QString line = a->objectName() + u' ' + a->data().toString() + u' ' + quoted(a->text());
    // The keys field is left out altogether when there are none, while status, tip and iconText
    // below are written even when empty.
    if (!a->shortcuts().isEmpty())
        line += QStringLiteral(" keys=") + keysOf(a);
    line += QStringLiteral(" status=") + quoted(a->statusTip());
    // QAction falls back on its text when no tooltip or icon text was set, so these two fields
    // show what Qt would display, not only what was assigned. An empty pair, as for recentFile1,
    // means that the text is empty too.
    line += QStringLiteral(" tip=") + quoted(a->toolTip());
    line += QStringLiteral(" iconText=") + quoted(a->iconText());
    // Only the presence of an icon is recorded; exchanging one picture for another does not change
    // the line.
    if (!a->icon().isNull())
        line += QStringLiteral(" icon");
    // An action that cannot be checked gets neither word, so losing the checkable property shows
    // just as a changed state does.
    if (a->isCheckable())
        line += a->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (a->isVisible() && !a->isEnabled()) // a hidden action counts as disabled
        line += QStringLiteral(" disabled");
    // Because of the condition above, a line ends in "disabled" or "hidden" but not in both:
    // recentFilePlaceholder is disabled, recentFile1 to recentFile4 are hidden.
    if (!a->isVisible())
        line += QStringLiteral(" hidden");
    return line;
}

// Walks the window in a fixed order: the menu bar with its menus, the toolbar, then the window's
// own actions. kLayout must keep that order, since the test compares the two lists by position.
QStringList layoutOf(const CMainFrame& frame) {
    QStringList lines;
    for (const QAction* m : frame.menuBar()->actions()) {
        // Every action on the menu bar must open a menu, as the pointer is used directly. A plain
        // command placed there would need a case of its own.
        const QMenu* menu = m->menu();
        lines << QStringLiteral("menu %1 %2").arg(menu->objectName(), quoted(menu->title()));
        // One level is listed: a submenu would appear as a single item, without its contents.
        for (const QAction* a : menu->actions())
            lines << QStringLiteral("  ") + describe(a);
    }
    lines << QStringLiteral("toolbar %1 %2")
                 .arg(frame.toolBar()->objectName(), quoted(frame.toolBar()->windowTitle()));
    // Buttons are given by object name alone, since the menu lines above already describe those
    // actions in full. A separator is "|" here and "-" in a menu.
    for (const QAction* a : frame.toolBar()->actions())
        lines << QStringLiteral("  ") + (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // The actions added to the window itself go on one line, so a missing, extra or moved one
    // changes that line. The expected line has neither viewToolBar nor the recent file entries,
    // although the menus list them.
    QStringList held;
    for (const QAction* a : frame.actions())
        held << a->objectName();
    lines << QStringLiteral("window ") + held.join(u' ');
    return lines;
}

// As the window has always built them.
const char* const kLayout[] = {
    R"=(menu fileMenu "文件(&F)")=",
    R"=(  fileNew 57600 "新建(&N)\tCtrl+N" keys=Ctrl+N status="建立新文档" tip="新建" iconText="新建" icon)=",
    R"=(  fileOpen 57601 "打开(&O)...\tCtrl+O" keys=Ctrl+O status="打开一个现有文档" tip="打开" iconText="打开" icon)=",
    R"=(  fileSave 57603 "保存(&S)\tCtrl+S" keys=Ctrl+S status="保存活动文档" tip="保存" iconText="保存" icon)=",
    R"=(  fileSaveAs 57604 "另存为(&A)..." status="将活动文档以一个新文件名保存" tip="另存为" iconText="另存为")=",
    R"=(  -)=",
    R"=(  filePrint 57607 "打印(&P)...\tCtrl+P" keys=Ctrl+P status="打印活动文档" tip="打印" iconText="打印" icon)=",
    R"=(  filePrintPreview 57609 "打印预览(&V)" status="显示整页" tip="打印预览" iconText="打印预览")=",
    R"=(  filePrintSetup 57606 "打印设置(&R)..." status="改变打印机及打印选项" tip="打印设置" iconText="打印设置")=",
    R"=(  filePrintCharts 32826 "打印图表(&G)" status="打印、预览文档时，在试配与调整、强度检验评定的报告之后附上其图表" tip="打印图表" iconText="打印图表" unchecked)=",
    R"=(  -)=",
    R"=(  recentFilePlaceholder  "最近文件" status="" tip="最近文件" iconText="最近文件" disabled)=",
    R"=(  recentFile1  "" status="打开该文档" tip="" iconText="" hidden)=",
    R"=(  recentFile2  "" status="打开该文档" tip="" iconText="" hidden)=",
    R"=(  recentFile3  "" status="打开该文档" tip="" iconText="" hidden)=",
    R"=(  recentFile4  "" status="打开该文档" tip="" iconText="" hidden)=",
    R"=(  -)=",
    R"=(  appExit 57665 "退出(&X)" status="退出应用程序；提示保存文档" tip="退出" iconText="退出")=",
    R"=(menu editMenu "编辑(&E)")=",
    R"=(  editUndo 57643 "撤消(&U)\tCtrl+Z" keys=Ctrl+Z;Alt+Backspace status="撤消最后一步操作" tip="撤消" iconText="撤消" disabled)=",
    R"=(  -)=",
    R"=(  editCut 57635 "剪切(&T)\tCtrl+X" keys=Ctrl+X;Shift+Del status="剪切被选对象并将其置于剪贴板上" tip="剪切" iconText="剪切" icon disabled)=",
    R"=(  editCopy 57634 "复制(&C)\tCtrl+C" keys=Ctrl+C;Ctrl+Ins status="复制被选对象并将其置于剪贴板上" tip="复制" iconText="复制" icon disabled)=",
    R"=(  editPaste 57637 "粘贴(&P)\tCtrl+V" keys=Ctrl+V;Shift+Ins status="插入剪贴板内容" tip="粘贴" iconText="粘贴" icon disabled)=",
    R"=(menu designMenu "混凝土配合比设计(&C)")=",
    R"=(  massMethod 32771 "质量法(&A)\tCtrl+A" keys=Ctrl+A status="用质量法计算混凝土配合比" tip="质量法" iconText="质量法" icon)=",
    R"=(  volumeMethod 32774 "体积法(&B)\tCtrl+B" keys=Ctrl+B status="用体积法计算混凝土配合比" tip="体积法" iconText="体积法" icon)=",
    R"=(  seriesDesign 32825 "系列配合比设计(&S)..." status="用质量法计算一个强度等级范围内各等级的混凝土配合比" tip="系列配合比设计" iconText="系列配合比设计" icon)=",
    R"=(  leastCostDesign 32829 "经济配合比设计(&E)..." status="计算满足规范要求、材料成本最低的混凝土配合比" tip="经济配合比设计" iconText="经济配合比设计" icon)=",
    R"=(  -)=",
    R"=(  reducerMass 32820 "掺减水剂的配合比(质量法)(&C)" status="用质量法计算掺减水剂的混凝土配合比" tip="质量法计算掺减水剂配合比" iconText="质量法计算掺减水剂配合比" icon)=",
    R"=(  reducerVolume 32819 "掺减水剂的配合比(体积法)(&D)" status="用体积法计算掺减水剂的混凝土配合比" tip="体积法计算掺减水剂配合比" iconText="体积法计算掺减水剂配合比" icon)=",
    R"=(  -)=",
    R"=(  siteMix 32821 "施工配合比(&E)" status="计算骨料含有水份的施工配合比" tip="施工配合比" iconText="施工配合比" icon)=",
    R"=(  -)=",
    R"=(  batch 32776 "投料量(&F)" status="计算投料量" tip="计算投料量" iconText="计算投料量" icon)=",
    R"=(  labCorrect 32789 "校正试验室配合比(&G)" status="校正试验室配合比" tip="校正试验室配合比" iconText="校正试验室配合比" icon)=",
    R"=(  stdDev 32799 "混凝土强度标准差(&H)" status="用统计资料计算混凝土强度标准差" tip="计算混凝土强度标准差" iconText="计算混凝土强度标准差" icon)=",
    R"=(  wbInterp 32808 "混凝土配制强度对应的水灰比(&I)" status="计算混凝土配制强度对应的水灰比（插值法）" tip="计算混凝土配制强度对应的水灰比（插值法）" iconText="计算混凝土配制强度对应的水灰比（插值法）" icon)=",
    R"=(  -)=",
    R"=(  trialMix 32822 "试配与调整(&J)..." status="由试配强度与胶水比的关系确定并调整配合比" tip="试配与调整" iconText="试配与调整" icon)=",
    R"=(  complianceCheck 32823 "配合比规范核查(&K)..." status="核查混凝土配合比是否满足规范的规定" tip="配合比规范核查" iconText="配合比规范核查" icon)=",
    R"=(  strengthEvaluation 32824 "混凝土强度检验评定(&L)..." status="按GB/T 50107-2010评定一个检验批的混凝土强度" tip="混凝土强度检验评定" iconText="混凝土强度检验评定" icon)=",
    R"=(menu specialMenu "特殊混凝土配合比规定(&T)")=",
    R"=(  helpImpermeable 32803 "抗渗混凝土(&S)" status="" tip="抗渗混凝土(S)" iconText="抗渗混凝土(S)")=",
    R"=(  helpFrostResistant 32804 "抗冻混凝土(&D)" status="" tip="抗冻混凝土(D)" iconText="抗冻混凝土(D)")=",
    R"=(  helpHighStrength 32805 "高强混凝土(&G)" status="" tip="高强混凝土(G)" iconText="高强混凝土(G)")=",
    R"=(  helpPumped 32806 "泵送混凝土(&B)" status="" tip="泵送混凝土(B)" iconText="泵送混凝土(B)")=",
    R"=(  helpMassConcrete 32807 "大体积混凝土(&J)" status="" tip="大体积混凝土(J)" iconText="大体积混凝土(J)")=",
    R"=(menu viewMenu "查看(&V)")=",
    R"=(  viewToolBar 59392 "工具栏(&T)" status="显示或隐藏工具栏" tip="显隐工具栏" iconText="工具栏(T)" checked)=",
    R"=(  viewStatusBar 59393 "状态栏(&S)" status="显示或隐藏状态栏" tip="显隐状态栏" iconText="显隐状态栏" checked)=",
    R"=(  -)=",
    R"=(  viewFont 32785 "字体(&F)" status="选择字体" tip="选择字体" iconText="选择字体" icon)=",
    R"=(menu toolsMenu "工具(&O)")=",
    R"=(  materialLibrary 32827 "原材料库(&M)..." status="管理原材料库中的水泥、掺合料、砂、石子和减水剂" tip="原材料库" iconText="原材料库")=",
    R"=(  mixRegister 32828 "配合比台账(&R)..." status="保存、查找配合比，并将保存的配合比插入文档" tip="配合比台账" iconText="配合比台账")=",
    R"=(menu helpMenu "帮助(&H)")=",
    R"=(  help 32773 "帮助(&H)" status="打开本程序的帮助" tip="帮助" iconText="帮助" icon)=",
    R"=(  appAbout 57664 "关于 Quarrion(&A)..." status="显示程序信息、版本号和许可证" tip="关于" iconText="关于")=",
    R"=(toolbar toolBar "工具栏")=",
    R"=(  fileNew)=",
    R"=(  fileOpen)=",
    R"=(  fileSave)=",
    R"=(  filePrint)=",
    R"=(  |)=",
    R"=(  editCut)=",
    R"=(  editCopy)=",
    R"=(  editPaste)=",
    R"=(  |)=",
    R"=(  massMethod)=",
    R"=(  volumeMethod)=",
    R"=(  seriesDesign)=",
    R"=(  leastCostDesign)=",
    R"=(  |)=",
    R"=(  reducerMass)=",
    R"=(  reducerVolume)=",
    R"=(  |)=",
    R"=(  siteMix)=",
    R"=(  |)=",
    R"=(  batch)=",
    R"=(  labCorrect)=",
    R"=(  wbInterp)=",
    R"=(  stdDev)=",
    R"=(  |)=",
    R"=(  trialMix)=",
    R"=(  complianceCheck)=",
    R"=(  strengthEvaluation)=",
    R"=(  |)=",
    R"=(  viewFont)=",
    R"=(  |)=",
    R"=(  help)=",
    R"=(window fileNew fileOpen fileSave fileSaveAs filePrint filePrintPreview filePrintSetup filePrintCharts appExit )="
    R"=(editUndo editCut editCopy editPaste massMethod volumeMethod seriesDesign leastCostDesign reducerMass )="
    R"=(reducerVolume siteMix )="
    R"=(batch labCorrect stdDev wbInterp trialMix complianceCheck strengthEvaluation helpImpermeable )="
    R"=(helpFrostResistant helpHighStrength helpPumped helpMassConcrete viewStatusBar viewFont materialLibrary mixRegister help appAbout)=",
};

} // namespace

// Looks at the commands from two sides. The first test builds a real window and compares what it
// shows; the other two need no window and go through commandTable() entry by entry.
class CommandLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before each test function, not once for the class, so settings stored by an
    // earlier test or run do not reach the next one.
    void init() { settings::removeAll(nullptr); }

    void menusToolBarAndAcceleratorsAreBuiltAsEver() {
        CMainFrame frame(std::make_unique<RecordingServices>());
        frame.show(); // the toolbar's toggle is checked while it shows
        // show() returns before the window is on screen, and the listing depends on the toolbar
        // being visible: viewToolBar is expected as "checked". If the window is not exposed in
        // time, the test ends here and not with a misleading difference.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QStringList expected;
        // The entries are UTF-8 bytes and are decoded as such. The last entry is several adjacent
        // literals that the compiler joins into one line; the blank at the end of each part keeps
        // the names apart.
        for (const char* line : kLayout)
            expected << QString::fromUtf8(line);
        const QStringList shown = layoutOf(frame);
        // Line by line, so that a failure names the first line that differs.
        for (qsizetype i = 0; i < std::min(shown.size(), expected.size()); ++i)
            QCOMPARE(shown.at(i), expected.at(i));
        // The loop stops at the end of the shorter list, so a line missing or added at the very
        // end gets past it; only this comparison of the sizes finds it. It comes last because a
        // differing line says more than a differing count.
        QCOMPARE(shown.size(), expected.size());
    }

    // Ties the table to the dialog factory: an entry marked OpenCalculator whose name
    // makeCalculatorDialog does not know fails here, before a user meets it in the menu.
    void everyCalculatorCommandBuildsItsDialog() {
        quarrion::StringDocument document;
        for (const CommandInfo& info : commandTable()) {
            if (info.command != Command::OpenCalculator)
                continue;
            // The document is declared outside the loop, so it outlives every dialog made for it.
            const auto dialog = makeCalculatorDialog(info.name, nullptr, document);
            // The command's name is the failure message, as the loop would otherwise not tell
            // which entry failed. QVERIFY2 also returns from the test, so the title below is not
            // asked of a null dialog.
            QVERIFY2(dialog, info.name);
            QVERIFY2(!dialog->windowTitle().isEmpty(), info.name);
        }
        // The counterpart of the loop: the factory must refuse a name it has no calculator for. If
        // it answered any name with some dialog, the checks above would prove little.
        QVERIFY(!makeCalculatorDialog("fileNew", nullptr, document)); // a command, but no calculator
    }

    // Two commands under one id would run each other's handler from the menu and the
    // toolbar: the table's ids are unique, as are its names.
    void everyCommandHasItsOwnIdAndName() {
        // Maps each id to the name that took it first, so that a clash can be reported with both
        // commands.
        QHash<int, QString> byId;
        QSet<QString> names;
        for (const CommandInfo& info : commandTable()) {
            const QString name = QString::fromUtf8(info.name);
            // Checked before the insert, because QHash::insert replaces the value under an
            // existing key and the first name would be lost.
            QVERIFY2(!byId.contains(info.id),
                     qPrintable(name + " shares its id with " + byId.value(info.id)));
            byId.insert(info.id, name);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots. The
// class is declared in a .cpp file, so the .moc output has to be included below it for Q_OBJECT to
// link.
QTEST_MAIN(CommandLayoutTest)
#include "CommandLayoutTest.moc"
