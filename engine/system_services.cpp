/*
 * Gives the rest of the program its clock, tick counter and folders through one replaceable
 * object. systemServices returns the installed object, or else the operating system's, which is
 * built on first use. An installed object is not owned here, so it must outlive its use or be
 * taken out with nullptr.
 */
#include "engine/system_services.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace orbilo {

namespace {
OsSystemServices& osServices() {
    static OsSystemServices services;
    return services;
}
SystemServices* current = nullptr;
}  // namespace

SystemServices& systemServices() { return current ? *current : osServices(); }

void setSystemServices(SystemServices* services) { current = services; }

std::string SystemServices::programFolder() const { return executableFolder(); }

LocalDateTime OsSystemServices::localDateTime() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<int> OsSystemServices::timeZoneBiasMinutes() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::nullopt;
    // tm_gmtoff is seconds east of UTC, so the sign is turned: 7200 for UTC+2 gives -120.
    return static_cast<int>(-tm.tm_gmtoff / 60);
}

uint32_t OsSystemServices::tickCount() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so elapsed time must be taken as an unsigned 32-bit
    // difference to survive the wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string OsSystemServices::dataFolder() const { return folder_.empty() ? executableFolder() : folder_; }

std::string executableFolder() {
    std::error_code ec;
    // With the error code passed in, a failed read gives an empty folder instead of an exception.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace orbilo
