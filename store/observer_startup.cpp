#include "store/observer_startup.h"

#include "engine/system_services.h"
#include "store/loc_db.h"

namespace orbilo {

void readDeviceTimeZone(Observer& observer) {
    // The bias is UTC minus local time as in force now, so with daylight
    // saving the device clock still converts to true UTC.
    const auto bias = systemServices().timeZoneBiasMinutes();
    observer.deviceTzOffset = bias ? -*bias / 60.0 : 0.0;
}

void loadCurrentLocation(const Prefs& prefs, Observer& observer) {
    FileLocDB locations;
    locations.load();
    locations.get(prefs.curLocation, observer.location);
    locations.save();
}

}  // namespace orbilo
