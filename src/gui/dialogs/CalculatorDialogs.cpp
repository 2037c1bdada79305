#include "CalculatorDialogs.h"

#include <QMessageBox>

namespace quarrion::gui {

// Placeholder until the dialogs are built: says so instead of showing a fake form.
void runCalculatorDialog(CalculatorKind, QWidget* parent, ReportDocument&) {
    QMessageBox::information(parent, QStringLiteral("提示"), QStringLiteral("该计算对话框尚未完成。"));
}

} // namespace quarrion::gui
