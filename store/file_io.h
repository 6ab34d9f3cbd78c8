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

// How a read of a file ended. A file that is not there is not an error; one
// that is there but cannot be read is.
struct FileRead {
    enum class Outcome { Read, Missing, Failed };
    Outcome outcome = Outcome::Missing;
    std::string problem;  // when Failed: why, e.g. "Permission denied"

    explicit operator bool() const { return outcome == Outcome::Read; }
    bool failed() const { return outcome == Outcome::Failed; }
};

// Reads at most maxBytes of the file. Only regular files are read: a FIFO, a
// device or a folder fails at once as "not a regular file", without waiting
// for a writer to appear.
FileRead readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the bytes to a temporary file beside path and renames it over path,
// so that path always holds either the old or the complete new contents.
// The file keeps the mode it had (a new one gets the mode the umask leaves);
// when path is a symbolic link the link stays, and the file it leads to is
// replaced. On failure the old file stays, one line goes to standard error,
// and the result is false. A path kept from writing (keepFromWriting) is
// left alone, and the result is false without a word.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for callers that word their own message: empty on success, else
// why the write failed (the old file stays then).
std::string replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size);

// Copies the regular file from to the path to the same way (the copy has the
// mode of the original). Empty on success, else why it failed; nothing of
// the copy is left then.
std::string copyFileAtomically(const std::string& from, const std::string& to);

// For the rest of the run, writeFileAtomically leaves path as it is: a file
// whose contents are unknown to the program must not be replaced. False
// when the path was kept already.
bool keepFromWriting(const std::string& path);

// The text of an errno value for messages about files.
std::string fileErrorText(int error);

// Whether name is that of a temporary file writeFileAtomically or
// copyFileAtomically makes beside target name: "<target>.XXXXXX" with six
// letters or digits, not all of them digits.
bool isTemporaryNameOf(const std::string& name, const std::string& target);

}  // namespace orbilo
