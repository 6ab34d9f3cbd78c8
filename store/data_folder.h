#pragma once
// Where the program keeps its files. In the build tree (or any writable
// folder that holds the pictures) that is the executable's folder; an
// installed program, whose folder the user cannot write, uses the per-user
// data folder instead, so that saves never fail silently.
#include <optional>
#include <string>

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

// A shipped file: the data folder's copy when there is one, else the
// installed one. Returns the data folder path when neither exists.
std::string findResource(const std::string& dataFolder, const std::string& executableFolder,
                         const std::string& name);

}  // namespace orbilo
