#include "gui/app/FrameServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

namespace quarrion::gui {

namespace {

QString filters() {
    return QString::fromUtf8(kDocumentFilter) + QStringLiteral(";;") + QString::fromUtf8(kAllFilesFilter);
}

} // namespace

FrameServices::Answer FrameServices::askSave(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool FrameServices::askYesNo(QWidget* parent, const QString& text, Answer preferred) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(preferred == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void FrameServices::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QCoreApplication::applicationName(), text);
}

QString FrameServices::openFileName(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QString::fromUtf8(kOpenTitle), folder, filters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QString FrameServices::saveFileName(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QString::fromUtf8(kSaveAsTitle), QString(), filters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Only the document type adds ".txt" to a name typed without an extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == QString::fromUtf8(kDocumentFilter) ? QStringLiteral("txt")
                                                                             : QString());
    });
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

std::optional<QFont> FrameServices::chooseFont(QWidget* parent, const QFont& current) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

void FrameServices::runCalculator(CalculatorKind kind, QWidget* parent, ReportDocument& document) {
    runCalculatorDialog(kind, parent, document);
}

void FrameServices::print(const PrintSource& source, QWidget* parent) {
    printWithDialog(source, parent);
}

void FrameServices::printPreview(const PrintSource& source, QWidget* parent) {
    quarrion::gui::printPreview(source, parent);
}

void FrameServices::printSetup(QWidget* parent) {
    quarrion::gui::printSetup(parent);
}

bool FrameServices::openPage(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace quarrion::gui
