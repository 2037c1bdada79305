// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FormPdf.h"

#include "core/export/FormLayout.h"
#include "core/export/FormTools.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/stats/StrengthEvaluationRecord.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace quarrion::cli {

namespace {

// The module beside the program as it is installed, and as it is built.
std::string toolsModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : program.parent_path();
    return (folder / QUARRION_TOOLS_RELATIVE_DIR / "libquarrion_tools.so").lexically_normal().string();
}

struct LoadedTools {
    const FormToolsEntryPoints* entryPoints = nullptr;
    std::string failure; // on one line: "无法加载程序的组件。", the module's file, "：" and why
};

// Loaded once, and kept for the rest of the run: Qt is not made to be unloaded.
LoadedTools load() {
    const std::string path = toolsModulePath();
    LoadedTools tools;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        tools.failure = std::string("无法加载程序的组件。") + path + "：" + (why ? why : "");
        return tools;
    }
    using Function = const FormToolsEntryPoints* (*)();
    const auto function = reinterpret_cast<Function>(dlsym(module, kFormToolsEntryPointsFunction));
    const FormToolsEntryPoints* entryPoints = function ? function() : nullptr;
    if (!entryPoints || entryPoints->version != kFormToolsVersion) {
        tools.failure = std::string("无法加载程序的组件。") + path + "：组件的版本与程序不符。";
        return tools;
    }
    tools.entryPoints = entryPoints;
    return tools;
}

// "写入 PDF 文件失败。\nFILE\nREASON" on one line as the program's other file errors are:
// the headline, the file, "：" and the reason.
std::string oneLine(const std::string& text) {
    std::string line;
    std::size_t from = 0;
    for (int part = 0; from <= text.size(); ++part) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        if (part == 2)
            line += "：";
        else if (part > 2)
            line += ' ';
        line += text.substr(from, end - from);
        from = end + 1;
    }
    return line;
}

} // namespace

bool hasPrintedForm(std::string_view calculator) {
    return calculator == "evaluate";
}

bool commandHasPrintedForm(std::string_view command, const std::vector<std::string>& words) {
    return command == "mixes" && !words.empty() && words[0] == "notice";
}

std::optional<FormLayout> printedFormOf(const Form& form) {
    if (const auto* evaluation = dynamic_cast<const StrengthEvaluationCalculator*>(&form))
        return strengthEvaluationRecord(*evaluation);
    return std::nullopt;
}

bool writeFormPdf(const FormLayout& form, const std::string& path, const std::string& protectedPath,
                  std::string& error) {
    static const LoadedTools tools = load();
    if (!tools.entryPoints) {
        error = tools.failure;
        return false;
    }
    std::string reason;
    if (tools.entryPoints->writeFormPdf(form, path, protectedPath, &reason))
        return true;
    error = oneLine(reason);
    return false;
}

} // namespace quarrion::cli
