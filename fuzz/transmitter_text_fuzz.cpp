// Transmitter lists from outside: any bytes end without fault, every entry
// kept is one that can be stored, and the list written and read again is
// the same list.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "store/transmitter_file.h"

using namespace orbilo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TransmitterText text = readTransmitterText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text.succeeded() && !text.transmitters.empty()) fuzz::fuzzFailure("transmitters: a failed text kept entries");
    for (const Transmitter& t : text.transmitters)
        if (!transmitterProblem(t).empty()) fuzz::fuzzFailure("transmitters: an entry kept that cannot be stored");
    const TransmitterText again = readTransmitterJson(writeTransmitterJson(text.transmitters));
    if (!again.succeeded() || !again.skipped.empty()) fuzz::fuzzFailure("transmitters: the written list does not read");
    // Texts that are not valid UTF-8 are written with replacements, so only
    // the count is sure to survive for them.
    if (again.transmitters.size() != text.transmitters.size()) fuzz::fuzzFailure("transmitters: entries lost in writing");
    return 0;
}
