#pragma once
// The three preferences the pass search reads, as one value: the program
// builds it from its Prefs, the command-line tool from its options.
#include "store/prefs.h"
#include "store/settings_types.h"

namespace orbilo {

struct PassSearchSettings {
    double minCulmination = 0.17453292;  // radians
    PassMode mode = PassMode::VisibleOnly;
    Twilight twilight = Twilight::Nautical;
};

inline PassSearchSettings passSearchSettingsFrom(const Prefs& p) {
    return {p.minCulmination, p.passMode(), p.twilightLevel()};
}

}  // namespace orbilo
