#pragma once
// A data file that did not load whole is kept before the program writes over
// it: copied beside itself, and the user told once. What was in it can then
// still be looked at or restored.
#include <cstdint>
#include <string>

namespace orbilo {

enum class FileDamage {
    None,          // missing, empty or read whole: nothing to keep
    Partial,       // only some of its records could be read
    Unreadable,    // nothing of it could be read
    OtherVersion,  // a version this program does not write
};

// Copies the data file `fileName` (in the data folder) to "<name>.damaged",
// or "<name>.version-<N>" for another version, numbered ".2", ".3", ... when
// that name is taken, and says so once: one line on standard error and a
// message box. Returns the copy's name, empty when nothing was kept.
std::string keepDamagedFile(const std::string& fileName, FileDamage damage, int version = 0);

}  // namespace orbilo
