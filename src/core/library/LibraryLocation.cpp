// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/LibraryLocation.h"

#include "core/document/FileSystem.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quarrion {

namespace {

// Decides which SQLite file holds the library and opens it: a path from the caller goes straight
// to the store, while an empty one is resolved from the environment, then the password database,
// and its folder is created before the store opens it.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string dataHome() {
    if (std::string data = absoluteVariable("XDG_DATA_HOME"); !data.empty())
        return data;
    std::string home = absoluteVariable("HOME");
    // Reached when HOME is unset or relative; an entry whose directory is relative also leaves
    // home empty, so no path ever depends on the working directory.
    if (home.empty())
        if (const struct passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_dir != nullptr)
            home = pw->pw_dir[0] == '/' ? pw->pw_dir : "";
    return home.empty() ? std::string() : home + "/.local/share";
}

} // namespace

std::string defaultLibraryPath() {
    const std::string data = dataHome();
    return data.empty() ? std::string() : data + "/quarrion/" + kLibraryFileName;
}

LibraryOpenResult openLibrary(const std::string& path) {
    if (!path.empty())
        return SqliteMaterialStore::open(path);
    const std::string file = defaultLibraryPath();
    if (file.empty()) {
        LibraryOpenResult result;
        result.message = "找不到用户的主文件夹，原材料库暂不可用。";
        return result;
    }
    // The default path has a slash before the file name, so rfind finds one:
    // "/home/u/.local/share/quarrion/library.sqlite3" gives "/home/u/.local/share/quarrion".
    const std::string folder = file.substr(0, file.rfind('/'));
    if (const FileError error = systemFileSystem().createFolders(folder)) {
        LibraryOpenResult result;
        result.message = "无法建立原材料库的文件夹“" + folder + "”：" + error.reason + "。";
        return result;
    }
    return SqliteMaterialStore::open(file);
}

} // namespace quarrion
