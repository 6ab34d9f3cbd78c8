#include "store/damaged_file.h"

#include <cstdio>
#include <filesystem>

#include "engine/message_box.h"
#include "store/file_io.h"

namespace orbilo {

namespace {

namespace fs = std::filesystem;

std::string copyName(const std::string& fileName, FileDamage damage, int version) {
    const std::string base =
        fileName + (damage == FileDamage::OtherVersion ? ".version-" + std::to_string(version) : ".damaged");
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(dataFilePath(name), ec); ++n) name = base + "." + std::to_string(n);
    return name;
}

std::string whatHappened(const std::string& fileName, FileDamage damage, int version) {
    switch (damage) {
    case FileDamage::Partial: return fileName + " could only be read in part";
    case FileDamage::Unreadable: return fileName + " could not be read";
    case FileDamage::OtherVersion:
        return fileName + " is of version " + std::to_string(version) + ", which this program does not write";
    case FileDamage::None: break;
    }
    return fileName;
}

}  // namespace

std::string keepDamagedFile(const std::string& fileName, FileDamage damage, int version) {
    if (damage == FileDamage::None) return {};
    const std::string path = dataFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return {};
    const std::string copy = copyName(fileName, damage, version);
    if (!fs::copy_file(path, dataFilePath(copy), ec)) {
        std::fprintf(stderr, "orbilo: %s, and a copy of it could not be kept (%s)\n",
                     whatHappened(fileName, damage, version).c_str(), ec.message().c_str());
        return {};
    }
    const std::string text = whatHappened(fileName, damage, version) + "; the file as it was is kept as " + copy + ".";
    std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    if (!messageBoxHandlerInstalled()) return copy;  // the line above was the message
    MessageRequest request;
    request.caption = "Data File";
    request.text = text;
    request.icon = MessageIcon::Warning;
    showMessage(request);
    return copy;
}

}  // namespace orbilo
