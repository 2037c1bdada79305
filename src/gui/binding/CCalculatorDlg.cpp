#include "gui/binding/CCalculatorDlg.h"

#include "gui/binding/FormBinder.h"

#include <QPushButton>

namespace quarrion::gui {

CCalculatorDlg::CCalculatorDlg(QWidget* parent) : QDialog(parent), prompter_(*this) {
    // A calculator's title bar offers only closing, as dialogs do.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}

// The binder goes first: it refers to the form of the calculator's dialog, which is gone by now.
CCalculatorDlg::~CCalculatorDlg() {
    binder_.reset();
}

void CCalculatorDlg::bindForm(Form& form, EnterKeyRule::Elsewhere enter) {
    binder_ = std::make_unique<FormBinder>(form, *this);
    new EnterKeyRule(*this, enter);
    if (auto* close = findChild<QPushButton*>(QStringLiteral("returnButton")))
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace quarrion::gui
