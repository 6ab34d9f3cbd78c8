/*
 * Decides which folder the program writes its data to and where it looks for shipped files.
 * chooseDataFolder tries its candidates in a fixed order and returns the first that fits. The
 * overload taking only the command line fills in the executable's folder and the environment, so
 * the choice itself depends on its inputs and the file system. locateResource walks
 * resourceFolders in order, and findResource adds a fallback path that may not exist.
 */
#include "store/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/system_services.h"
#include "store/file_io.h"

namespace orbilo {

namespace fs = std::filesystem;

namespace {
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}
}  // namespace

std::string chooseDataFolder(const DataFolderInputs& in) {
    if (in.commandLine) return *in.commandLine;
    const std::string& exe = in.executableFolder;
    if (!exe.empty() && exists(joinPath(exe, "map400.bmp")) && ::access(exe.c_str(), W_OK) == 0) return exe;
    // A relative path is skipped, as it would move the data with the working directory.
    if (in.xdgDataHome && fs::path(*in.xdgDataHome).is_absolute()) return joinPath(*in.xdgDataHome, "orbilo");
    if (in.home) return joinPath(joinPath(joinPath(*in.home, ".local"), "share"), "orbilo");
    return {};
}

std::string chooseDataFolder(const std::optional<std::string>& commandLine) {
    return chooseDataFolder({commandLine, executableFolder(), env("XDG_DATA_HOME"), env("HOME")});
}

bool ensureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder is asked about again because create_directories returns false for one that
    // already exists.
    return fs::is_directory(folder, ec);
}

std::string sharedResourceFolder(const std::string& executableFolder) {
    // "/opt/x/bin" gives "/opt/x/share/orbilo". With a trailing slash, parent_path would only
    // strip the slash and the result would lie inside bin.
    return (fs::path(executableFolder).parent_path() / "share" / "orbilo").lexically_normal().string();
}

std::vector<std::string> resourceFolders(const std::string& dataFolder, const std::string& programFolder) {
    std::vector<std::string> folders;
    for (const std::string& folder :
         {dataFolder, programFolder, programFolder.empty() ? std::string() : sharedResourceFolder(programFolder)})
        if (!folder.empty()) folders.push_back(folder);
    return folders;
}

std::optional<std::string> locateResource(const std::string& dataFolder, const std::string& programFolder,
                                          const std::string& name) {
    for (const std::string& folder : resourceFolders(dataFolder, programFolder)) {
        const std::string path = joinPath(folder, name);
        if (exists(path)) return path;
    }
    return std::nullopt;
}

std::string findResource(const std::string& dataFolder, const std::string& programFolder,
                         const std::string& name) {
    return locateResource(dataFolder, programFolder, name).value_or(joinPath(dataFolder, name));
}

}  // namespace orbilo
