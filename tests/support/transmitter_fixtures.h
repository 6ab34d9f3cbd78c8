#pragma once
// Transmitters for the radio tests.
#include "store/transmitter.h"

namespace orbilo::test {

// The ISS voice repeater: FM, 437.800 MHz down, 145.990 MHz up with a 67 Hz tone.
inline Transmitter issFmRepeater() {
    Transmitter t;
    t.uuid = "iss-fm";
    t.noradId = 25544;
    t.description = "FM voice repeater";
    t.type = "Transceiver";
    t.downlinkLowHz = 437.8e6;
    t.uplinkLowHz = 145.99e6;
    t.mode = "FM";
    t.ctcssHz = 67.0;
    return t;
}

}  // namespace orbilo::test
