/*
 * Turns CSV text into records by column position. The header line is split once into a list of
 * optional keys, and each later line is split the same way and paired with that list index by
 * index. A faulty line still reaches the handler, as a record carrying a problem, so one bad line
 * does not end the reading.
 */
#include "engine/omm_csv.h"

#include <optional>

namespace orbilo {

namespace {

std::string_view nextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline the line is all that remains, and emptying the text ends the
    // caller's loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string trimmedName(const std::string& field) {
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

std::vector<std::optional<OmmKey>> headerKeys(std::string_view line) {
    std::vector<std::string> names;
    std::vector<std::optional<OmmKey>> keys;
    // An empty list can only mean an open quote, since a successful split gives at least one
    // field, even for an empty line.
    if (!splitCsvLine(line, names)) return keys;
    for (const std::string& name : names) keys.push_back(ommKeyFromName(trimmedName(name)));
    return keys;
}

}  // namespace

bool splitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one and a comma is plain text: "a""b,c",d
            // gives a"b,c and d.
            if (c != '"') field.push_back(c);
            else if (i + 1 < line.size() && line[i + 1] == '"') field.push_back(line[++i]);
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(std::move(field));
    return !quoted;
}

bool isOmmCsvHeader(std::string_view line) {
    bool id = false, epoch = false, meanMotion = false;
    for (const auto& key : headerKeys(line)) {
        id = id || key == OmmKey::NoradCatId;
        epoch = epoch || key == OmmKey::Epoch;
        meanMotion = meanMotion || key == OmmKey::MeanMotion;
    }
    return id && epoch && meanMotion;
}

OmmDocumentError readOmmCsv(std::string_view text, const OmmRecordHandler& onRecord) {
    long lineNumber = 1;
    const std::vector<std::optional<OmmKey>> keys = headerKeys(nextLine(text));
    if (keys.empty()) return {"the CSV header line has an open quote", 1};
    long records = 0;
    std::vector<std::string> fields;
    while (!text.empty()) {
        const std::string_view line = nextLine(text);
        ++lineNumber;
        // Skipped after the line count but before the record count, so reported line numbers still
        // match the text.
        if (isBlankLine(line)) continue;
        OmmRecord record;
        record.recordNumber = ++records;
        record.lineNumber = lineNumber;
        if (!splitCsvLine(line, fields)) record.problem = "a quote is left open";
        else if (fields.size() != keys.size())
            record.problem = "the line has " + std::to_string(fields.size()) + " fields, the header " +
                             std::to_string(keys.size());
        // Unknown columns have no key and are passed over, though they count towards the field
        // total. Moving the strings out is fine because the next split clears the vector.
        for (size_t i = 0; record.problem.empty() && i < fields.size(); ++i)
            if (keys[i]) record.set(*keys[i], std::move(fields[i]));
        // A handler returning false ends the reading early, which is not reported as an error.
        if (!onRecord(record)) break;
    }
    return {};
}

}  // namespace orbilo
