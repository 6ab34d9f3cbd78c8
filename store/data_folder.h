#pragma once
// Where the program keeps its files. In the build tree (or any writable
// folder that holds the pictures) that is the executable's folder; an
// installed program, whose folder the user cannot write, uses the per-user
// data folder instead, so that saves never fail silently.
#include <optional>
#include <string>
#include <vector>

namespace orbilo {

struct DataFolderInputs {
    std::optional<std::string> commandLine;  // --data-dir
    std::string executableFolder;
    std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
    std::optional<std::string> home;         // $HOME
};

// --data-dir when given; otherwise the executable's folder when it holds
// "map400.bmp" and is writable; otherwise $XDG_DATA_HOME/orbilo, by default
// ~/.local/share/orbilo. Empty when none can be named.
std::string chooseDataFolder(const DataFolderInputs& in);

// The same, from this process's arguments and environment.
std::string chooseDataFolder(const std::optional<std::string>& commandLine);

// Creates the folder and its parents; false when that fails.
bool ensureFolder(const std::string& folder);

// The installed read-only files (pictures, help, sample elements):
// <executable folder>/../share/orbilo.
std::string sharedResourceFolder(const std::string& executableFolder);

// The folders a shipped file is looked for in, in this order: the data
// folder, the program's folder (the build tree keeps the shipped files beside
// the programs) and the installed share folder beside it. A folder without a
// name is left out.
std::vector<std::string> resourceFolders(const std::string& dataFolder, const std::string& programFolder);

// A shipped file: its path in the first of the resourceFolders that holds
// it; none when no folder does.
std::optional<std::string> locateResource(const std::string& dataFolder, const std::string& programFolder,
                                          const std::string& name);

// The same, or the data folder's path when no folder holds it.
std::string findResource(const std::string& dataFolder, const std::string& programFolder,
                         const std::string& name);

}  // namespace orbilo
