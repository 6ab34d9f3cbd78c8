/*
 * Turns the text fetched from an element source into records and applies them to the database, one
 * source at a time. readSourceElements parses and removes repeats without touching the database,
 * so a bad answer is turned down before anything changes. applySource then updates known
 * satellites and adds or skips the others; if a new one does not fit, it puts back what this
 * source changed. The SourceResult carries the records in and the counts or the error out, and
 * sourceSummaryLine makes its text from them. Sources applied earlier stay applied when a later
 * one fails.
 */
#include "store/element_update.h"

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "engine/element_file.h"
#include "engine/element_file_tally.h"
#include "engine/element_format.h"

namespace orbilo {

namespace {

// Servers answer a wrong address with a web page, often with status 200.
bool looksLikeHtml(std::string_view text) {
    // The mark is not among the blanks skipped below, so a page that starts with it would not be
    // recognised.
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    // 14 characters are enough for the longest of the starts compared, "<!doctype html". They are
    // lowered first, so "<HTML>" matches too.
    std::string start(text.substr(first, 14));
    // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
    // above 127 can have as char.
    for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0 || start.rfind("<head", 0) == 0;
}

}  // namespace

SourceResult failedSource(std::string url, std::string reason) {
    SourceResult result;
    result.url = std::move(url);
    result.error = std::move(reason);
    return result;
}

SourceResult readSourceElements(std::string url, std::string_view text) {
    if (looksLikeHtml(text)) return failedSource(std::move(url), "an HTML page, not element data");
    SourceResult result;
    result.url = std::move(url);
    std::string documentProblem;
    ElementFileTally groups;
    // Holds positions in result.records, not pointers, because the vector moves its records as it
    // grows.
    std::unordered_map<int32_t, size_t> positionById;
    const bool read = readElementText(text, [&](const ElementGroup& group) {
        groups.add(group);
        if (!group.parsed) {
            // A whole document that cannot be read is no partial source.
            if (group.kind == GroupKind::BrokenDocument) documentProblem = group.problem;
            return true;
        }
        SatRecord record;
        std::memcpy(record.name, group.name, sizeof record.name);
        record.elements = group.elements;
        // A satellite added by an update starts unselected. For one already in the database this
        // value is not used, as applySource takes over only the elements.
        record.selected = 0;
        // A satellite given twice takes its last elements.
        const auto [at, isNew] = positionById.try_emplace(record.elements.noradId, result.records.size());
        // For the ids 5, 7, 5 the third finds position 0 and overwrites that record, so two
        // records remain, in the order of first appearance.
        if (isNew) result.records.push_back(record);
        else result.records[at->second] = record;
        return true;
    });
    // The order gives the most exact reason: a broken document usually leaves no records either,
    // and would otherwise be reported just as having no element data.
    if (!read) return failedSource(std::move(result.url), "the text cannot be read");
    if (!documentProblem.empty()) return failedSource(std::move(result.url), "not element data: " + documentProblem);
    if (result.records.empty()) return failedSource(std::move(result.url), "no element data");
    result.unreadable = groups.unreadable();
    result.unreadableList = groups.describedFailures("; ");
    if (!groups.leftover().empty()) result.unreadableList += (result.unreadableList.empty() ? "" : "; ") + groups.leftover();
    return result;
}

// Applies one source as a whole or not at all. The state before each change is noted in replaced
// and addedIds, which undo works from. A source that has already failed is left as it is.
void applySource(SatDBInterface& db, SourceResult& source, bool addNew) {
    if (!source.succeeded()) return;
    std::vector<SatRecord> replaced;  // as they were, to put back
    std::vector<int32_t> addedIds;
    int updated = 0, skipped = 0;
    auto undo = [&] {
        bool isNew = false;
        // Goes backwards, so that if a satellite was replaced twice its oldest state is written
        // last. The added ones are deleted after that, which also removes one that was added and
        // then replaced.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) db.addOrReplace(*it, isNew, false);
        for (const int32_t id : addedIds) db.deleteById(id, false);
    };
    for (size_t i = 0; i < source.records.size(); ++i) {
        const SatRecord& incoming = source.records[i];
        SatRecord record;
        bool isNew = false;
        const int16_t at = db.findById(incoming.elements.noradId);
        if (at >= 0) {
            db.getById(record, at);
            replaced.push_back(record);
            // Only the elements are overwritten in the record just read from the database;
            // replaced already holds the copy with the old ones.
            record.elements = incoming.elements;  // name and selection stay
            db.addOrReplace(record, isNew, true);
            ++updated;
        } else if (addNew) {
            if (!db.addOrReplace(incoming, isNew, false)) {
                // Say how many new satellites this source brought that did not fit.
                size_t notAdded = addedIds.size();
                // Counts the new satellites added so far and those still to come, including the
                // one that failed: 2 added and 3 more unknown ones give 5. Known satellites
                // further on are not counted.
                for (size_t j = i; j < source.records.size(); ++j)
                    if (db.findById(source.records[j].elements.noradId) < 0) ++notAdded;
                undo();
                // undo does not clear addedIds, so this still tells that records were added and
                // deleted again and the views need rebuilding.
                if (!addedIds.empty()) db.rebuildViews();
                source.error = "the satellite database is full (" + std::to_string(SatDB::kMaxRecords) +
                               " satellites): " + std::to_string(notAdded) +
                               " new satellites could not be added, so nothing of this source was applied";
                return;
            }
            addedIds.push_back(incoming.elements.noradId);
        } else {
            ++skipped;
        }
    }
    // Additions went in without a rebuild, so one is made here for all of them. Updates alone do
    // not lead to one.
    if (!addedIds.empty()) db.rebuildViews();
    source.applied = true;
    source.updated = updated;
    source.added = static_cast<int>(addedIds.size());
    source.skipped = skipped;
}

// Goes on after a failed source, so the others still get applied. With no sources at all the
// result is false.
bool applySources(SatDBInterface& db, std::vector<SourceResult>& sources, bool addNew) {
    bool allSucceeded = !sources.empty();
    for (SourceResult& source : sources) {
        applySource(db, source, addNew);
        allSucceeded = allSucceeded && source.succeeded();
    }
    return allSucceeded;
}

// Being applied is not enough: a source whose satellites were all skipped has changed nothing and
// does not count.
bool anySourceApplied(const std::vector<SourceResult>& sources) {
    for (const SourceResult& source : sources)
        if (source.applied && source.updated + source.added > 0) return true;
    return false;
}

// With 3 updated, 1 added, 2 skipped and 1 unreadable, the address is followed by "3 updated, 1
// added, 2 not in the database, 1 unreadable", then the list of failures in brackets.
std::string sourceSummaryLine(const SourceResult& source) {
    if (!source.succeeded()) return source.url + ": failed: " + source.error;
    std::string line = source.url + ": " + std::to_string(source.updated) + " updated, " +
                       std::to_string(source.added) + " added, " + std::to_string(source.skipped) +
                       " not in the database";
    if (source.unreadable > 0) line += ", " + std::to_string(source.unreadable) + " unreadable";
    // Tested apart from the count, because leftover text can fill the list when no group was
    // unreadable.
    if (!source.unreadableList.empty()) line += " (" + source.unreadableList + ")";
    return line;
}

}  // namespace orbilo
