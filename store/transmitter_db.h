#pragma once
// The transmitters the user keeps: "obTransmitters.json" in the data folder,
// a JSON array in the form store/transmitter_file.h reads, so that it can be
// edited by hand. Entries are kept in the order they were added; the uuid is
// the key.
#include <string>
#include <vector>

#include "store/transmitter.h"
#include "store/transmitter_file.h"

namespace orbilo {

inline constexpr const char* kTransmitterFileName = "obTransmitters.json";

struct TransmitterMerge {
    int added = 0;
    int updated = 0;    // an entry with the same uuid replaced by a different one
    int unchanged = 0;
    int kept = 0;       // entries the user edited, left as they are
};

class TransmitterDB {
public:
    const std::vector<Transmitter>& all() const { return items_; }
    std::vector<Transmitter> forSatellite(int noradId) const;
    const Transmitter* find(const std::string& uuid) const;

    // Adds the transmitter, or replaces the one with its uuid, marked as
    // edited by hand so that a later update from a list leaves it alone.
    // Returns why it cannot be stored (transmitterProblem), the list
    // unchanged then; empty when stored.
    std::string put(Transmitter transmitter);
    bool remove(const std::string& uuid);

    // Imported or downloaded entries: added, or replacing those of the same
    // uuid unless the user edited them.
    TransmitterMerge merge(const std::vector<Transmitter>& transmitters);

    // Reads a list file; false, with the list unchanged, when it cannot be
    // read or is not a list (problem says why). Entries that are not usable
    // are left out and named in skipped.
    bool loadFile(const std::string& path, std::string& problem, std::vector<std::string>* skipped = nullptr);
    // Writes the list, replacing the file whole; false when that fails.
    bool saveFile(const std::string& path) const;

    // The data folder's file: a missing file is an empty list. A file that
    // is no list, or holds entries that cannot be used, is copied aside
    // first (store/damaged_file.h), so that the next save loses nothing.
    bool load(std::string& problem);
    bool save() const;

private:
    std::vector<Transmitter> items_;
};

// What a downloaded or imported text gives, for a summary line:
// "SOURCE: 12 added, 3 updated, 40 unchanged" or "SOURCE: failed: REASON".
struct TransmitterSourceResult {
    std::string source;
    std::string error;
    TransmitterMerge merge;
    std::vector<std::string> skipped;
};

// Reads the text and merges it whole, or, when it is no transmitter list
// (an HTML page, an empty text), changes nothing.
TransmitterSourceResult updateTransmitters(TransmitterDB& db, std::string source, std::string_view text);
std::string transmitterSummaryLine(const TransmitterSourceResult& result);

// The public transmitter list's export, the default source of updates.
const char* defaultTransmitterSource();

}  // namespace orbilo
