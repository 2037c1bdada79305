/*
 * Turns a calculator kind into its dialog and runs it modally; a kind without a dialog gives a
 * null pointer, which the run step answers with a message.
 */
#include "CalculatorDialogs.h"

#include "adjust/CBatchDlg.h"

#include <QMessageBox>

#include <memory>

namespace quarrion::gui {

std::unique_ptr<CCalculatorDlg> makeCalculatorDialog(CalculatorKind kind, QWidget* parent,
                                                     ReportDocument& document) {
    switch (kind) {
    case CalculatorKind::Batch:
        return std::make_unique<CBatchDlg>(parent, document);
    default:
        return nullptr;
    }
}

void runCalculatorDialog(CalculatorKind kind, QWidget* parent, ReportDocument& document) {
    // Owned here, so the dialog is destroyed on return, after exec() has ended.
    const auto dialog = makeCalculatorDialog(kind, parent, document);
    if (!dialog) {
        // Until its dialog is built: say so instead of showing a fake form.
        QMessageBox::information(parent, QStringLiteral("提示"), QStringLiteral("该计算对话框尚未完成。"));
        return;
    }
    dialog->exec();
}

} // namespace quarrion::gui
