#include "app/cli/element_input.h"

#include <cstdio>

#include "engine/propagator.h"

namespace orbilo::cli {

int forEachSatellite(const std::string& command, const std::string& path, const char* header,
                     const std::function<bool(const ElementGroup&)>& onSatellite) {
    bool headerPrinted = header == nullptr;
    auto printHeader = [&] {
        if (!headerPrinted) std::puts(header);
        headerPrinted = true;
    };
    bool allGood = true;
    const bool read = readElementFile(path, [&](const ElementGroup& group) {
        printHeader();
        if (!group.parsed) {
            std::fprintf(stderr, "orbilo-cli %s: %s %s: %s\n", command.c_str(), path.c_str(),
                         groupPlace(group).c_str(), failedGroupMessage(group).c_str());
            allGood = false;
        } else {
            // Catalogues sometimes carry a wrong checksum on good elements:
            // say so, and use the elements all the same.
            if (!group.checksumsMatch)
                std::fprintf(stderr, "orbilo-cli %s: %s %s: warning: checksum digit does not match for %s\n",
                             command.c_str(), path.c_str(), groupPlace(group).c_str(), group.name);
            if (!onSatellite(group)) allGood = false;
        }
        return true;
    });
    if (!read) {
        std::fflush(stdout);
        std::fprintf(stderr, "orbilo-cli %s: FILE: cannot read %s\n", command.c_str(), path.c_str());
        return 2;
    }
    printHeader();
    return allGood ? 0 : 1;
}

const char* noPositionReason(int propagateStatus) {
    return propagateStatus == kPropagateDecayed ? "the satellite has decayed" : "outside the propagation model";
}

}  // namespace orbilo::cli
