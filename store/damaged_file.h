#pragma once
// A data file that did not load whole is kept before the program writes over
// it: copied beside itself, and the user told once. What was in it can then
// still be looked at or restored. A data file that is there but cannot be
// read at all is not written over in that run.
#include <cstdint>
#include <string>

#include "store/file_io.h"

namespace orbilo {

enum class FileDamage {
    None,             // missing, empty or read whole: nothing to keep
    Partial,          // only some of its records could be read
    Unreadable,       // nothing of it could be read
    WrongCount,       // its records are not as many as its header says
    RepeatedRecords,  // it holds one satellite more than once
    OtherVersion,     // a version this program does not write
};

// Copies the data file `fileName` (in the data folder) to "<name>.damaged",
// or "<name>.version-<N>" for another version, numbered ".2", ".3", ... when
// that name is taken, and says so once: one line on standard error and a
// message box. Returns the copy's name, empty when nothing was kept. When
// the copy cannot be made, the file is kept from being written over instead
// (keepFromWriting), so that it is not lost either.
std::string keepDamagedFile(const std::string& fileName, FileDamage damage, int version = 0);

// When the read of the data file `fileName` failed (it is there, but cannot
// be read, or it is no regular file): says so once, as keepDamagedFile does,
// and keeps the file from being written over for the rest of the run; later
// loads of it in the run say nothing more. Returns whether the read failed.
bool keepUnreadableFile(const std::string& fileName, const FileRead& read);

}  // namespace orbilo
