// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/FrameServices.h"

#include "gui/app/Settings.h"
#include "gui/binding/DialogPrompter.h"
#include "gui/binding/FileDialogs.h"
#include "gui/library/LibraryWindow.h"
#include "gui/library/RegisterWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QIcon>
#include <QMessageBox>
#include <QUrl>

namespace quarrion::gui {

namespace {

// Carries out the main window's requests to the user and the desktop, with Qt's message, file and
// font dialogs or by passing the call on to the calculator, printing and library functions. Both
// file dialogs end in chosen(), which returns the file and updates the one piece of state, the
// folder last chosen, from which a later dialog can start. Cancelling gives an empty name, no
// font, or the Cancel or No answer.
QString filters() {
    return QString::fromUtf8(kDocumentFilter) + QStringLiteral(";;") + QString::fromUtf8(kAllFilesFilter);
}

// The file the dialog chose, and the folder it is in remembered in `lastFolder`.
QString chosen(QFileDialog& dialog, QString& lastFolder) {
    // A cancelled dialog returns before `lastFolder` is touched, so the folder of the last
    // successful choice is kept.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().front();
    lastFolder = QFileInfo(file).absolutePath();
    return file;
}

} // namespace

FrameServices::Answer FrameServices::askSave(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    fitMessageBox(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box without choosing a button also ends here, so it never counts as leave to
    // discard the changes.
    default:
        return Answer::Cancel;
    }
}

bool FrameServices::askYesNo(QWidget* parent, const QString& text, Answer preferred) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // A value other than Yes, Cancel included, makes No the default, as this box has no Cancel
    // button.
    box.setDefaultButton(preferred == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box means No even when Yes is the default button.
    box.setEscapeButton(QMessageBox::No);
    fitMessageBox(box);
    return box.exec() == QMessageBox::Yes;
}

void FrameServices::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    fitMessageBox(box);
    box.exec();
}

void FrameServices::showAbout(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("关于 Quarrion"), text, QMessageBox::Ok, parent);
    constexpr int kIconSize = 64;
    const QIcon icon = QApplication::windowIcon();
    // Without a window icon the box stays without a picture. The pixmap is requested for the box's
    // own pixel ratio, so that it is sharp on a scaled screen.
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(QSize(kIconSize, kIconSize), box.devicePixelRatioF()));
    fitMessageBox(box);
    box.exec();
}

QString FrameServices::openFileName(QWidget* parent, const QString& folder) {
    // A folder given by the caller wins over the remembered one.
    QFileDialog dialog(parent, QString::fromUtf8(kOpenTitle), folder.isEmpty() ? m_lastFolder : folder,
                       filters());
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog, m_lastFolder);
}

QString FrameServices::saveFileName(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QString::fromUtf8(kSaveAsTitle), QString(), filters());
    prepareFileDialog(dialog);
    // A bare name (an untitled document's) is proposed in the folder last chosen.
    if (!m_lastFolder.isEmpty() && !proposed.contains(u'/'))
        dialog.setDirectory(m_lastFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Matches the document type, which filters() puts first and the dialog therefore starts with;
    // the handler below runs only when the filter is changed.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Only the document type adds ".txt" to a name typed without an extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // The signal carries the whole filter text, so it is compared with the same constant that
        // filters() used. A typed "mix" becomes "mix.txt" under the document type and stays "mix"
        // under all files, where the suffix is empty.
        dialog.setDefaultSuffix(filter == QString::fromUtf8(kDocumentFilter) ? QStringLiteral("txt")
                                                                             : QString());
    });
    // Comes after setDirectory(), so that a bare name is proposed in the folder set above.
    dialog.selectFile(proposed);
    return chosen(dialog, m_lastFolder);
}

std::optional<QFont> FrameServices::chooseFont(QWidget* parent, const QFont& current) {
    // Must come before the font dialog is created, as a changed settings path does not affect
    // QSettings objects that already exist.
    settings::keepQtSettingsOut();
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    // On Cancel getFont() still returns a font, so only `ok` tells a choice from a refusal.
    if (!ok)
        return std::nullopt;
    return font;
}

void FrameServices::runCalculator(std::string_view calculator, QWidget* parent, ReportDocument& document) {
    runCalculatorDialog(calculator, parent, document);
}

void FrameServices::print(const PrintSource& source, QWidget* parent) {
    printWithDialog(source, parent);
}

void FrameServices::printPreview(const PrintSource& source, QWidget* parent) {
    // The qualified name is needed: inside the class a plain printPreview would find this method
    // and call itself without end.
    quarrion::gui::printPreview(source, parent);
}

void FrameServices::printSetup(QWidget* parent) {
    // Qualified for the same reason as in printPreview().
    quarrion::gui::printSetup(parent);
}

void FrameServices::showLibrary(QWidget* parent) {
    showLibraryWindow(parent);
}

void FrameServices::showRegister(QWidget* parent, ReportDocument& document) {
    showRegisterWindow(parent, document);
}

bool FrameServices::openPage(const QString& path) {
    // fromLocalFile() makes the path a file URL and encodes characters such as "#", which would
    // otherwise start a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace quarrion::gui
