#pragma once
// System services for tests: a clock they set and advance, a tick counter,
// a time-zone bias and a temporary data folder. Installed on construction,
// removed on destruction.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/system_services.h"

namespace orbilo::test {

class FakeSystemServices : public SystemServices {
public:
    FakeSystemServices();  // data folder: a fresh temporary folder
    ~FakeSystemServices() override;

    LocalDateTime localDateTime() const override;
    std::optional<int> timeZoneBiasMinutes() const override { return bias_; }
    uint32_t tickCount() const override { return ticks_; }
    std::string dataFolder() const override { return folder_.string(); }
    // None unless a test names one: the shipped files beside the test
    // programs are not found by accident.
    std::string programFolder() const override { return programFolder_; }
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    // The device's local wall clock.
    void setLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void advanceSeconds(double seconds) { localJd_ += seconds / 86400.0; }
    double localJd() const { return localJd_; }
    void setBiasMinutes(std::optional<int> bias) { bias_ = bias; }
    void setTicks(uint32_t ms) { ticks_ = ms; }
    void advanceTicks(uint32_t ms) { ticks_ += ms; }
    // Moves the clock and the tick counter together.
    void advanceMs(uint32_t ms) {
        ticks_ += ms;
        advanceSeconds(ms / 1000.0);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    double localJd_ = 0.0;  // the local wall clock as a Julian date
    std::optional<int> bias_ = 0;
    uint32_t ticks_ = 1000;
    std::filesystem::path folder_;
    std::string programFolder_;
};

}  // namespace orbilo::test
