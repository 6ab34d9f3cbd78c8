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
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}
}  // namespace

std::string chooseDataFolder(const DataFolderInputs& in) {
    if (in.commandLine) return *in.commandLine;
    const std::string& exe = in.executableFolder;
    if (!exe.empty() && exists(joinPath(exe, "map400.bmp")) && ::access(exe.c_str(), W_OK) == 0) return exe;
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
    return fs::is_directory(folder, ec);
}

std::string sharedResourceFolder(const std::string& executableFolder) {
    return (fs::path(executableFolder).parent_path() / "share" / "orbilo").lexically_normal().string();
}

std::string findResource(const std::string& dataFolder, const std::string& executableFolder,
                         const std::string& name) {
    const std::string local = joinPath(dataFolder, name);
    if (exists(local)) return local;
    const std::string installed = joinPath(sharedResourceFolder(executableFolder), name);
    if (exists(installed)) return installed;
    return local;
}

}  // namespace orbilo
