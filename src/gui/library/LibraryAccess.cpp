// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/LibraryAccess.h"

#include "core/library/LibraryLocation.h"

#include <QMessageBox>
#include <QString>

#include <optional>

namespace quarrion::gui {

MaterialStore* programLibrary(QWidget* parent) {
    static std::optional<LibraryOpenResult> library;
    if (!library) {
        library = openLibrary();
        if (!library->opened())
            QMessageBox::warning(parent, QStringLiteral("提示"), QString::fromStdString(library->message));
    }
    return library->store.get();
}

} // namespace quarrion::gui
