/*
 * Keeps the transmitter list in memory as a plain vector searched by uuid, and moves it to and
 * from disk. User edits enter through put, which sets the mark that merge respects; downloaded and
 * imported text goes through updateTransmitters, which parses first and merges only a usable
 * result. Changes stay in memory until save or saveFile is called.
 */
#include "store/transmitter_db.h"

#include <algorithm>
#include <filesystem>

#include "store/damaged_file.h"
#include "store/file_io.h"

namespace orbilo {

namespace {
// The error text in loadFile spells this out as 64 MiB, so change both together.
constexpr size_t kListFileMax = size_t{64} << 20;
}

std::vector<Transmitter> TransmitterDB::forSatellite(int noradId) const {
    std::vector<Transmitter> out;
    for (const Transmitter& t : items_)
        if (t.noradId == noradId) out.push_back(t);
    return out;
}

// Points into the vector, so a later put, remove, merge or load can leave it dangling; null when
// the uuid is unknown.
const Transmitter* TransmitterDB::find(const std::string& uuid) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Transmitter& t) { return t.uuid == uuid; });
    return it == items_.end() ? nullptr : &*it;
}

std::string TransmitterDB::put(Transmitter transmitter) {
    std::string problem = transmitterProblem(transmitter);
    if (!problem.empty()) return problem;
    // Set here whatever the caller passed, and written by saveFile, so the mark survives a
    // restart.
    transmitter.editedByHand = true;
    for (Transmitter& t : items_)
        if (t.uuid == transmitter.uuid) {
            t = std::move(transmitter);
            return {};
        }
    items_.push_back(std::move(transmitter));
    return {};
}

bool TransmitterDB::remove(const std::string& uuid) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Transmitter& t) { return t.uuid == uuid; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

TransmitterMerge TransmitterDB::merge(const std::vector<Transmitter>& transmitters) {
    TransmitterMerge m;
    for (Transmitter incoming : transmitters) {
        // Clears a mark carried in by the text, which would otherwise shield the entry from later
        // updates. It also lets the whole-struct comparison below match a stored unedited entry.
        incoming.editedByHand = false;
        const auto it = std::find_if(items_.begin(), items_.end(),
                                     [&](const Transmitter& t) { return t.uuid == incoming.uuid; });
        // A uuid repeated in the incoming list meets its own first copy here: two differing
        // entries of a new uuid count as 1 added and 1 updated.
        if (it == items_.end()) {
            items_.push_back(std::move(incoming));
            ++m.added;
        } else if (it->editedByHand) {
            ++m.kept;
        } else if (*it == incoming) {
            ++m.unchanged;
        } else {
            *it = std::move(incoming);
            ++m.updated;
        }
    }
    return m;
}

bool TransmitterDB::loadFile(const std::string& path, std::string& problem, std::vector<std::string>* skipped) {
    std::vector<uint8_t> bytes;
    // One byte above the limit is requested, so a file of exactly 64 MiB passes the check below
    // while a longer one is noticed.
    if (const FileRead read = readFileBytes(path, bytes, kListFileMax + 1); !read) {
        problem = "cannot read " + path + (read.failed() ? ": " + read.problem : std::string(": no such file"));
        return false;
    }
    if (bytes.size() > kListFileMax) {
        problem = path + " is larger than 64 MiB";
        return false;
    }
    TransmitterText text = readTransmitterText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!text.succeeded()) {
        problem = path + ": " + text.error;
        return false;
    }
    // A list names each uuid once; a repeated one takes its last entry.
    items_.clear();
    // Entries replace the old list only after parsing succeeded. Unlike in merge, the edited mark
    // is taken from the file, and a repeated uuid keeps the first one's position.
    for (Transmitter& t : text.transmitters) {
        const auto it = std::find_if(items_.begin(), items_.end(), [&](const Transmitter& x) { return x.uuid == t.uuid; });
        if (it == items_.end()) items_.push_back(std::move(t));
        else *it = std::move(t);
    }
    if (skipped) *skipped = std::move(text.skipped);
    problem.clear();
    return true;
}

bool TransmitterDB::saveFile(const std::string& path) const {
    const std::string text = writeTransmitterJson(items_);
    return writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool TransmitterDB::load(std::string& problem) {
    const std::string path = dataFilePath(kTransmitterFileName);
    std::error_code ec;
    // When the existence check itself fails, loadFile decides, so that the trouble does not pass
    // for an empty list.
    if (!std::filesystem::exists(path, ec) && !ec) {
        items_.clear();
        problem.clear();
        return true;
    }
    // What a save would drop is kept aside first: a file that is no list, or
    // entries that could not be used.
    std::vector<std::string> skipped;
    const bool read = loadFile(path, problem, &skipped);
    if (!read) keepDamagedFile(kTransmitterFileName, FileDamage::Unreadable);
    else if (!skipped.empty()) keepDamagedFile(kTransmitterFileName, FileDamage::Partial);
    return read;
}

bool TransmitterDB::save() const { return saveFile(dataFilePath(kTransmitterFileName)); }

TransmitterSourceResult updateTransmitters(TransmitterDB& db, std::string source, std::string_view text) {
    TransmitterSourceResult result;
    result.source = std::move(source);
    TransmitterText read = readTransmitterText(text);
    if (!read.succeeded()) result.error = read.error;
    else if (read.transmitters.empty()) result.error = "no usable transmitter";
    else result.merge = db.merge(read.transmitters);
    // Handed over on failure too: a list of two entries without uuid gives "no usable transmitter"
    // and both reasons.
    result.skipped = std::move(read.skipped);
    return result;
}

std::string transmitterSummaryLine(const TransmitterSourceResult& r) {
    if (!r.error.empty()) return r.source + ": failed: " + r.error;
    std::string line = r.source + ": " + std::to_string(r.merge.added) + " added, " + std::to_string(r.merge.updated) +
                       " updated, " + std::to_string(r.merge.unchanged) + " unchanged";
    if (r.merge.kept) line += ", " + std::to_string(r.merge.kept) + " edited by hand kept";
    if (!r.skipped.empty()) line += ", " + std::to_string(r.skipped.size()) + " unusable";
    return line;
}

const char* defaultTransmitterSource() { return "https://db.satnogs.org/api/transmitters/?format=json"; }

}  // namespace orbilo
