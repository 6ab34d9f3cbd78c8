#pragma once
// The few things the program asks of the operating system, behind one
// interface so that tests can set the clock, the tick counter and the data folder.
#include <cstdint>
#include <optional>
#include <string>

namespace orbilo {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The device's local wall clock, whole seconds.
    virtual LocalDateTime localDateTime() const = 0;
    // UTC minus local time in minutes, as it is in force now (daylight saving
    // included); empty when the system has no time zone.
    virtual std::optional<int> timeZoneBiasMinutes() const = 0;
    // Milliseconds since some start; wraps at 2^32.
    virtual uint32_t tickCount() const = 0;
    // Folder of the data files, without a trailing separator.
    virtual std::string dataFolder() const = 0;
    // Folder of the running program, where the build tree keeps the shipped
    // files beside the programs; empty when there is none to look in. The
    // executable's folder unless overridden.
    virtual std::string programFolder() const;
};

// The services in use: the operating system's unless a test or the program
// installed others. Passing nullptr restores the operating system's.
SystemServices& systemServices();
void setSystemServices(SystemServices* services);

// The operating system's services; the data folder is the executable's folder
// unless overridden.
class OsSystemServices : public SystemServices {
public:
    LocalDateTime localDateTime() const override;
    std::optional<int> timeZoneBiasMinutes() const override;
    uint32_t tickCount() const override;
    std::string dataFolder() const override;
    void setDataFolder(std::string folder) { folder_ = std::move(folder); }

private:
    std::string folder_;
};

// Folder of the running executable (empty if it cannot be found).
std::string executableFolder();

}  // namespace orbilo
