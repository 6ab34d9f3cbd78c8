#pragma once
// A data folder of its own for the loader fuzz targets: the operating
// system's services with the data folder moved to a fresh temporary folder
// (in memory when /dev/shm is there, so that each input costs no disk
// write), and message boxes answered silently.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "fuzz/fuzz_failure.h"
#include "store/file_io.h"

namespace orbilo::fuzz {

class FuzzDataFolder {
public:
    FuzzDataFolder() {
        const bool inMemory = ::access("/dev/shm", W_OK) == 0;
        const std::filesystem::path base = inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orbilo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        services_.setDataFolder(folder_);
        setSystemServices(&services_);
        setMessageBoxHandler([](const MessageRequest& r) { return r.defaultAnswer; });
    }
    ~FuzzDataFolder() {
        setSystemServices(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    // Makes the data file hold exactly these bytes.
    void put(const char* name, const uint8_t* data, size_t size) const {
        if (!writeFileAtomically(dataFilePath(name), std::vector<uint8_t>(data, data + size))) std::abort();
    }
    // The data file's bytes; empty when it is missing.
    std::vector<uint8_t> get(const char* name) const {
        std::vector<uint8_t> bytes;
        readFileBytes(dataFilePath(name), bytes, size_t{64} << 20);
        return bytes;
    }

private:
    std::string folder_;
    OsSystemServices services_;
};

// One folder for the whole run.
inline const FuzzDataFolder& fuzzDataFolder() {
    static FuzzDataFolder folder;
    return folder;
}

}  // namespace orbilo::fuzz
