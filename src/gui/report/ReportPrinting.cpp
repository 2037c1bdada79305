#include "ReportPrinting.h"

#include <QMessageBox>

namespace quarrion::gui {

// Placeholder until printing is built: every job reports that it could not start.
namespace {
void cannotStart(QWidget* parent) {
    QMessageBox::warning(parent, QStringLiteral("quarrion"), QStringLiteral("无法启动打印作业。"));
}
} // namespace

void printWithDialog(const PrintSource&, QWidget* parent) { cannotStart(parent); }
void printPreview(const PrintSource&, QWidget* parent) { cannotStart(parent); }
void printSetup(QWidget* parent) { cannotStart(parent); }
bool printWithoutDialog(const PrintSource&, const QString&, QWidget* parent) {
    cannotStart(parent);
    return false;
}
bool printToPdf(const PrintSource&, const QString&, QString* error) {
    if (error)
        *error = QStringLiteral("无法启动打印作业。");
    return false;
}

} // namespace quarrion::gui
