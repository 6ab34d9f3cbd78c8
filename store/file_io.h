#pragma once
// Whole-file reads and crash-safe writes of the data files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orbilo {

// folder + separator + name.
std::string joinPath(const std::string& folder, const std::string& name);

// Path of a data file in the data folder of the system services.
std::string dataFilePath(const std::string& name);

// Reads at most maxBytes of the file. False when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the bytes to a temporary file beside path and renames it over path,
// so that path always holds either the old or the complete new contents.
// On failure the old file stays, one line goes to standard error, and the
// result is false.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace orbilo
