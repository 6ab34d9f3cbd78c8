/*
 * Supplies the list of addresses that transmitters are downloaded from and imports a list from a
 * local file. An import reads the bytes and hands them to updateTransmitters, so hand-edited
 * entries are kept, and the caller has to save the database afterwards.
 */
#include "store/transmitter_sources.h"

#include "store/file_io.h"

namespace orbilo {

namespace {
constexpr size_t kImportFileMax = size_t{64} << 20;
}

// Starter contents handed to loadSourcesFile; the explanation lines begin with #, leaving the
// default address as the one active line.
std::string defaultTransmitterSourcesText() {
    return std::string("# Transmitter lists for \"Update Transmitters\".\n"
                       "# One address per line; lines starting with # are ignored. Each source\n"
                       "# gives a JSON array of transmitters as the public transmitter database\n"
                       "# exports it, or a CSV file with a header naming the same fields. Entries\n"
                       "# edited by hand are kept as they are.\n") +
           defaultTransmitterSource() + "\n";
}

ElementSources loadTransmitterSources() {
    return loadSourcesFile(kTransmitterSourcesFileName, defaultTransmitterSourcesText());
}

TransmitterSourceResult importTransmitterFile(TransmitterDB& db, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (const FileRead read = readFileBytes(path, bytes, kImportFileMax + 1); !read) {
        TransmitterSourceResult failed;
        failed.source = path;
        failed.error = read.failed() ? "cannot be read: " + read.problem : "no such file";
        return failed;
    }
    // Checked before parsing, so an oversized file changes nothing in db.
    if (bytes.size() > kImportFileMax) {
        TransmitterSourceResult failed;
        failed.source = path;
        failed.error = "larger than 64 MiB";
        return failed;
    }
    return updateTransmitters(db, path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace orbilo
