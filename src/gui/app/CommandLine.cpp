// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CommandLine.h"

#include <cstring>

namespace quarrion::gui {

namespace {

// Turns the argument list into one action with its file, printer or error text. The exact forms
// --version and --pdf are settled first; otherwise the arguments are sorted into switches and
// parameters, and the action is chosen from the flags afterwards, so switches may stand anywhere.
// The two raw tests at the end answer the same questions from argc and argv, before a QStringList
// exists.
enum class Switch { None, Print, PrintTo, Unregister };

Switch switchOf(const QString& arg) {
    // The length test comes first so that an empty argument is never indexed; a lone "/" or "-"
    // counts as a parameter.
    if (arg.size() < 2 || (arg[0] != u'/' && arg[0] != u'-'))
        return Switch::None;
    const QString word = arg.mid(1);
    if (word.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0)
        return Switch::Print;
    if (word.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0)
        return Switch::PrintTo;
    if (word.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0 ||
        word.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0)
        return Switch::Unregister;
    return Switch::None;
}

// wantsPdf and wantsVersion repeat these spellings as plain literals, so both places must change
// together.
const QLatin1String kPdfSwitch("--pdf");
const QLatin1String kVersionSwitch("--version");

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine cl;
    if (arguments.size() == 1 && arguments.front() == kVersionSwitch) {
        cl.action = Action::Version;
        return cl;
    }
    if (!arguments.isEmpty() && arguments.front() == kPdfSwitch) {
        cl.action = Action::Pdf;
        // Exactly three entries are needed: the switch, the output and the document.
        if (arguments.size() != 3) {
            cl.action = Action::Error;
            cl.error = QStringLiteral("用法：quarrion --pdf 输出.pdf 文档.txt");
            return cl;
        }
        cl.pdfOut = arguments.at(1);
        cl.file = arguments.at(2);
        return cl;
    }

    bool print = false, printTo = false, unregister = false;
    QStringList parameters;
    for (const QString& arg : arguments) {
        switch (switchOf(arg)) {
        case Switch::Print:
            print = true;
            break;
        case Switch::PrintTo:
            printTo = true;
            break;
        case Switch::Unregister:
            unregister = true;
            break;
        case Switch::None:
            parameters << arg;
            break;
        }
    }
    if (!parameters.isEmpty())
        cl.file = parameters.at(0);
    // Precedence is unregister, then "/pt", then "/p": "/p /pt a.txt" gives PrintTo.
    if (unregister) {
        cl.action = Action::Unregister;
    } else if (printTo) {
        cl.action = Action::PrintTo;
        // value() yields an empty string past the end, so "/pt a.txt Laser" leaves driver and port
        // empty.
        cl.printer = parameters.value(1);
        cl.driver = parameters.value(2);
        cl.port = parameters.value(3);
    } else if (print) {
        cl.action = Action::Print;
    } else {
        cl.action = cl.file.isEmpty() ? Action::NewDocument : Action::Open;
    }
    // Checked last because only the two print actions require a file; an empty string as file name
    // fails too.
    if ((cl.action == Action::Print || cl.action == Action::PrintTo) && cl.file.isEmpty()) {
        cl.action = Action::Error;
        cl.error = QStringLiteral("打印命令缺少要打印的文件名。");
    }
    return cl;
}

// argv[0] is the program name, so argv[1] corresponds to the front of parse()'s list.
bool CommandLine::wantsPdf(int argc, const char* const* argv) {
    return argc > 1 && std::strcmp(argv[1], "--pdf") == 0;
}

bool CommandLine::wantsVersion(int argc, const char* const* argv) {
    return argc == 2 && std::strcmp(argv[1], "--version") == 0;
}

} // namespace quarrion::gui
