/*
 * Parses transmitter lists from JSON or CSV and writes them back as JSON. Both readers look fields
 * up in one name table, turn each cell or member into a FieldValue for setField to convert, and
 * pass the finished entry to keep, which accepts it or records the reason for leaving it out. A
 * fault in one entry costs that entry alone, while a text that is unreadable as a whole returns an
 * error and no transmitters.
 */
#include "store/transmitter_file.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/omm_csv.h"

namespace orbilo {

namespace {

using nlohmann::json;

// The list's fields; the CSV header names them the same way.
enum class Field { Uuid, Norad, Description, Type, UpLow, UpHigh, DownLow, DownHigh, Mode, UpMode, Invert, Alive, Status, Ctcss, Edited };
// Must stay in the order of the enum, since the CSV reader indexes this table by the Field's
// number to name a column in its messages. The JSON reader also checks fields in this order, so
// the first refused one is reported.
constexpr std::pair<const char*, Field> kFields[] = {
    {"uuid", Field::Uuid},          {"norad_cat_id", Field::Norad},  {"description", Field::Description},
    {"type", Field::Type},          {"uplink_low", Field::UpLow},    {"uplink_high", Field::UpHigh},
    {"downlink_low", Field::DownLow}, {"downlink_high", Field::DownHigh}, {"mode", Field::Mode},
    {"uplink_mode", Field::UpMode}, {"invert", Field::Invert},       {"alive", Field::Alive},
    {"status", Field::Status},      {"ctcss_hz", Field::Ctcss},     {"edited", Field::Edited},
};

// The whole text must be one finite number: "145800000" passes, while "145.8 MHz", " 145" and
// "inf" are refused. from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> parseDouble(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "True" || text == "1" || text == "yes") return true;
    if (text == "false" || text == "False" || text == "0" || text == "no") return false;
    return std::nullopt;
}

// One field's value, given as text (from CSV) or JSON; an empty text or a JSON
// null leaves the field at its default. Returns why the value is refused.
struct FieldValue {
    // False with the three values below all empty means a JSON array or object, which setField
    // refuses for each field.
    bool null = true;
    std::optional<std::string> text;  // a string (JSON) or any CSV field
    std::optional<double> number;     // a JSON number
    std::optional<bool> boolean;      // a JSON boolean
};

// setField calls this for the six text fields only; the default case therefore stands for uuid.
std::string& textField(Transmitter& t, Field field) {
    switch (field) {
    case Field::Description: return t.description;
    case Field::Type: return t.type;
    case Field::Mode: return t.mode;
    case Field::UpMode: return t.uplinkMode;
    case Field::Status: return t.status;
    default: return t.uuid;
    }
}

std::string setField(Transmitter& t, Field field, const FieldValue& v, const char* name) {
    if (v.null) return {};
    const std::string bad = std::string("field ") + name + " is not ";
    // Takes a JSON number as it is or parses a text, so a quoted "145800000" in JSON works as it
    // does in CSV.
    auto number = [&]() -> std::optional<double> { return v.number ? v.number : v.text ? parseDouble(*v.text) : std::nullopt; };
    auto frequency = [&](std::optional<double>& out) -> std::string {
        out = number();
        return out ? std::string() : bad + "a frequency";
    };
    switch (field) {
    case Field::Uuid:
    case Field::Description:
    case Field::Type:
    case Field::Mode:
    case Field::UpMode:
    case Field::Status:
        if (!v.text) return bad + "a text";
        textField(t, field) = *v.text;
        return {};
    case Field::Norad: {
        const auto n = number();
        // The whole-number and range tests come before the cast, which is undefined for a double
        // that does not fit an int; 25544.5 and 0 are refused.
        if (!n || *n != std::floor(*n) || *n < 1 || *n > 999999999) return bad + "a catalogue number";
        t.noradId = static_cast<int>(*n);
        return {};
    }
    case Field::UpLow: return frequency(t.uplinkLowHz);
    case Field::UpHigh: return frequency(t.uplinkHighHz);
    case Field::DownLow: return frequency(t.downlinkLowHz);
    case Field::DownHigh: return frequency(t.downlinkHighHz);
    case Field::Ctcss: return frequency(t.ctcssHz);
    case Field::Invert:
    case Field::Alive:
    case Field::Edited: {
        // A JSON number 1 is refused here, though the text "1" counts as true.
        const auto b = v.boolean ? v.boolean : v.text ? parseBool(*v.text) : std::nullopt;
        if (!b) return bad + "true or false";
        (field == Field::Invert ? t.invert : field == Field::Alive ? t.alive : t.editedByHand) = *b;
        return {};
    }
    }
    return {};
}

FieldValue jsonValue(const json& j) {
    FieldValue v;
    if (j.is_null()) return v;
    v.null = false;
    if (j.is_string()) v.text = j.get<std::string>();
    else if (j.is_number()) v.number = j.get<double>();
    else if (j.is_boolean()) v.boolean = j.get<bool>();
    return v;
}

// Checks a read entry and files it, or notes why it was left out.
void keep(TransmitterText& out, Transmitter t, const std::string& where, std::string problem) {
    // A field refused earlier is reported in preference to what the incomplete entry lacks.
    if (problem.empty()) problem = transmitterProblem(t);
    if (problem.empty()) out.transmitters.push_back(std::move(t));
    else out.skipped.push_back(where + ": " + problem);
}

json frequencyJson(const std::optional<double>& hz) {
    if (!hz) return nullptr;
    // Whole hertz as integers, as the public lists write them.
    if (*hz == std::floor(*hz) && std::fabs(*hz) < 9e15) return static_cast<int64_t>(*hz);
    return *hz;
}

}  // namespace

std::string transmitterProblem(const Transmitter& t) {
    if (t.uuid.empty()) return "no uuid";
    if (t.noradId <= 0) return "no catalogue number";
    const std::optional<double> all[] = {t.uplinkLowHz, t.uplinkHighHz, t.downlinkLowHz, t.downlinkHighHz};
    bool any = false;
    for (const auto& hz : all) {
        if (!hz) continue;
        any = true;
        // Written as a negated comparison so that NaN fails too.
        if (!(*hz > 0.0) || !std::isfinite(*hz)) return "a frequency that is not above 0 Hz";
    }
    if (!any) return "no frequency";
    if (t.uplinkLowHz && t.uplinkHighHz && *t.uplinkHighHz < *t.uplinkLowHz) return "uplink_high below uplink_low";
    if (t.downlinkLowHz && t.downlinkHighHz && *t.downlinkHighHz < *t.downlinkLowHz)
        return "downlink_high below downlink_low";
    if (t.ctcssHz && !(*t.ctcssHz >= 60.0 && *t.ctcssHz <= 260.0)) return "a CTCSS tone outside 60-260 Hz";
    return {};
}

TransmitterText readTransmitterJson(std::string_view text) {
    TransmitterText out;
    // The last argument turns exceptions off, so malformed input comes back as a discarded value.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return {"not a JSON document", {}, {}};
    if (!doc.is_array()) return {"not a JSON array of transmitters", {}, {}};
    for (size_t i = 0; i < doc.size(); ++i) {
        const std::string where = "entry " + std::to_string(i + 1);
        const json& entry = doc[i];
        if (!entry.is_object()) {
            out.skipped.push_back(where + ": not an object");
            continue;
        }
        Transmitter t;
        std::string problem;
        for (const auto& [name, field] : kFields) {
            const auto it = entry.find(name);
            if (it != entry.end() && problem.empty()) problem = setField(t, field, jsonValue(*it), name);
        }
        keep(out, std::move(t), where, problem);
    }
    return out;
}

TransmitterText readTransmitterCsv(std::string_view text) {
    TransmitterText out;
    std::vector<std::optional<Field>> columns;
    std::vector<std::string> cells;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Lines are cut before quotes are looked at, so a quoted cell cannot contain a line break.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines are skipped, so messages give the line's place in the text
        // itself.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::string where = "line " + std::to_string(lineNumber);
        if (!splitCsvLine(line, cells)) {
            if (columns.empty()) return {"the header line has an open quote", {}, {}};
            out.skipped.push_back(where + ": an open quote");
            continue;
        }
        // Empty columns mean the header is still to come; a header that is accepted leaves at
        // least its uuid column.
        if (columns.empty()) {
            bool hasUuid = false;
            for (const std::string& cell : cells) {
                std::optional<Field> column;
                for (const auto& [name, field] : kFields)
                    if (cell == name) column = field;
                hasUuid = hasUuid || column == Field::Uuid;
                // An unknown name still takes a slot, empty, to keep columns and cells in step.
                columns.push_back(column);
            }
            // The uuid is the one column insisted on; a header lacking norad_cat_id passes, and
            // keep then refuses its rows.
            if (!hasUuid) return {"no CSV header naming uuid, norad_cat_id and the frequencies", {}, {}};
            continue;
        }
        Transmitter t;
        std::string problem;
        // A short row leaves its missing fields at their defaults, and cells beyond the header are
        // dropped.
        for (size_t c = 0; c < cells.size() && c < columns.size() && problem.empty(); ++c) {
            if (!columns[c] || cells[c].empty()) continue;
            FieldValue v;
            v.null = false;
            v.text = cells[c];
            problem = setField(t, *columns[c], v, kFields[static_cast<int>(*columns[c])].first);
        }
        keep(out, std::move(t), where, problem);
    }
    if (columns.empty()) return {"an empty text", {}, {}};
    return out;
}

TransmitterText readTransmitterText(std::string_view text) {
    // Removes a UTF-8 byte order mark, which would otherwise be taken for the first character and
    // send a JSON list to the CSV reader.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {"an empty text", {}, {}};
    if (text[first] == '<') return {"an HTML page, not a transmitter list", {}, {}};
    // An object goes to the JSON reader as well, to be reported as no array rather than as a bad
    // CSV header.
    if (text[first] == '[' || text[first] == '{') return readTransmitterJson(text);
    return readTransmitterCsv(text);
}

std::string writeTransmitterJson(const std::vector<Transmitter>& transmitters) {
    std::string out = "[\n";
    for (size_t i = 0; i < transmitters.size(); ++i) {
        const Transmitter& t = transmitters[i];
        nlohmann::ordered_json j;
        j["uuid"] = t.uuid;
        j["norad_cat_id"] = t.noradId;
        j["description"] = t.description;
        j["type"] = t.type;
        j["uplink_low"] = frequencyJson(t.uplinkLowHz);
        j["uplink_high"] = frequencyJson(t.uplinkHighHz);
        j["downlink_low"] = frequencyJson(t.downlinkLowHz);
        j["downlink_high"] = frequencyJson(t.downlinkHighHz);
        j["mode"] = t.mode;
        // Null reads back as the empty default, meaning the downlink's mode.
        j["uplink_mode"] = t.uplinkMode.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(t.uplinkMode);
        j["invert"] = t.invert;
        j["alive"] = t.alive;
        j["status"] = t.status;
        j["ctcss_hz"] = t.ctcssHz ? nlohmann::ordered_json(*t.ctcssHz) : nlohmann::ordered_json(nullptr);
        // Left out when false, the value the reader assumes.
        if (t.editedByHand) j["edited"] = true;
        // Invalid UTF-8 in a text is written replaced rather than refused.
        out += "  " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out += i + 1 < transmitters.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace orbilo
