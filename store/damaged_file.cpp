/*
 * Saves what a data file held before a later save can destroy it, and reports the outcome once on
 * standard error and in a message box. For a file that was read but found wrong, keepDamagedFile
 * picks a free name, copies the file there and returns that name. If the copy fails it calls
 * keepFromWriting instead, so the original stays the only copy. keepUnreadableFile has nothing to
 * copy after a failed read and goes straight to keepFromWriting. Both have to run before the file
 * is saved again.
 */
#include "store/damaged_file.h"

#include <cstdio>
#include <filesystem>

#include "engine/message_box.h"

namespace orbilo {

namespace {

namespace fs = std::filesystem;

std::string copyName(const std::string& fileName, FileDamage damage, int version) {
    const std::string base =
        fileName + (damage == FileDamage::OtherVersion ? ".version-" + std::to_string(version) : ".damaged");
    std::string name = base;
    std::error_code ec;
    // The first copy has no number: with "x.damaged" taken, the next tries are "x.damaged.2" and
    // "x.damaged.3". An error from exists counts as a free name, so the loop still ends.
    for (int n = 2; fs::exists(dataFilePath(name), ec); ++n) name = base + "." + std::to_string(n);
    return name;
}

std::string whatHappened(const std::string& fileName, FileDamage damage, int version) {
    switch (damage) {
    case FileDamage::Partial: return fileName + " could only be read in part";
    case FileDamage::Unreadable: return fileName + " could not be read";
    case FileDamage::WrongCount: return fileName + " does not hold as many records as its header says";
    case FileDamage::RepeatedRecords: return fileName + " holds some satellites more than once";
    case FileDamage::OtherVersion:
        return fileName + " is of version " + std::to_string(version) + ", which this program does not write";
    case FileDamage::None: break;
    }
    return fileName;
}

// One line on standard error and, when the program shows them, a message box.
void tell(const std::string& text) {
    std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    if (!messageBoxHandlerInstalled()) return;  // the line above was the message
    MessageRequest request;
    request.caption = "Data File";
    request.text = text;
    request.icon = MessageIcon::Warning;
    showMessage(request);
}

}  // namespace

std::string keepDamagedFile(const std::string& fileName, FileDamage damage, int version) {
    if (damage == FileDamage::None) return {};
    const std::string path = dataFilePath(fileName);
    std::error_code ec;
    // A missing or empty file holds nothing to lose. If the size cannot be told, file_size gives
    // the largest value, not 0, so the copy is still tried.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return {};
    const std::string copy = copyName(fileName, damage, version);
    if (const std::string problem = copyFileAtomically(path, dataFilePath(copy)); !problem.empty()) {
        keepFromWriting(path);
        tell(whatHappened(fileName, damage, version) + ", and a copy of it could not be kept (" + problem +
             "); it is not saved over in this run.");
        return {};
    }
    tell(whatHappened(fileName, damage, version) + "; the file as it was is kept as " + copy + ".");
    return copy;
}

bool keepUnreadableFile(const std::string& fileName, const FileRead& read) {
    if (!read.failed()) return false;
    // A file loaded again (the location list is) is not announced again.
    if (keepFromWriting(dataFilePath(fileName)))
        tell(fileName + " cannot be read (" + read.problem + "); it is left as it is and not saved over in this run.");
    return true;
}

}  // namespace orbilo
