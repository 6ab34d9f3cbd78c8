#include "support/fake_system_services.h"

#include <cmath>
#include <random>

#include "engine/time_base.h"

namespace orbilo::test {

FakeSystemServices::FakeSystemServices() {
    std::random_device rd;
    for (;;) {
        folder_ = std::filesystem::temp_directory_path() / ("orbilo-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(folder_)) break;
    }
    setLocal(2026, 12, 22, 12, 0, 0);
    setSystemServices(this);
}

FakeSystemServices::~FakeSystemServices() {
    setSystemServices(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void FakeSystemServices::setLocal(int year, int month, int day, int hour, int minute, int second) {
    localJd_ = julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0,
                                  static_cast<int16_t>(month), static_cast<int16_t>(year));
}

LocalDateTime FakeSystemServices::localDateTime() const {
    // Whole seconds, as a device clock reports them. A Julian date resolves
    // only some 40 microseconds, so the second is found with a millisecond to
    // spare and read back from its middle.
    const double whole = std::floor(localJd_ * 86400.0 + 1e-3) / 86400.0;
    CalendarTime c;
    calendarFromJulian(whole + 0.5 / 86400.0, c);
    return {c.year, c.month, c.day, c.hour, c.minute, static_cast<int>(c.second)};
}

}  // namespace orbilo::test
