// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quarrion::gui {

// Where the help pages are: the program's own help folder, share/quarrion/help next
// to the folder that holds the program (the install tree, and the build tree, which
// keeps a copy there), then the folder it was configured to be installed in.
// Never the current directory.
class HelpLookup {
public:
    static QStringList folders();
    // The full path of the page, or empty when no folder has it.
    static QString find(const QString& page);
    static QStringList folders(const QString& programDir, const QString& installedDir);
    static QString find(const QString& page, const QStringList& folders);
};

// The pages of the help commands.
inline constexpr const char* kProgramHelpPage = "kivohelp.htm";

} // namespace quarrion::gui
