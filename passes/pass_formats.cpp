/*
 * Turns pass records into text as CSV rows, a JSON object or an iCalendar event, and supplies the
 * text that opens, separates and closes a list of them. Each pass is written from its record, the
 * shared PassContext and the arguments alone, with no state kept between calls, so passes can be
 * formatted in any order and joined afterwards. The angles of a record are radians and become
 * degrees only as they are written, while times go through appendIsoTime, whose text the calendar
 * helpers then cut down.
 */
#include "passes/pass_formats.h"

#include <bit>
#include <cmath>
#include <string_view>

#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "engine/time_base.h"
#include "passes/pass_summary.h"

namespace orbilo {

// The optional columns follow the same conditions and order as beginRow and endRow in passCsvRows;
// changing one side alone would put values under the wrong headings.
std::string passCsvHeader(const PassContext& c) {
    std::string h;
    if (!c.observerField.empty()) h += "observer,";
    h += c.samples ? "name,norad,pass,sample,time_utc,elevation_deg,azimuth_deg,daylight,sunlit"
                   : "name,norad,start_utc,culmination_utc,end_utc,max_elev_deg,start_az_deg,max_az_deg,"
                     "end_az_deg,quality";
    if (c.mergeKey) h += ",merge_key";
    return h + "\n";
}

std::string passCsvRows(const PassContext& c, const std::string& nameField, uint32_t satellite,
                        const PassRecord& pass) {
    std::string out;
    // Both name fields are copied unchanged, so any quoting that CSV needs must already be in
    // them.
    auto beginRow = [&] {
        if (!c.observerField.empty()) {
            out += c.observerField;
            out += ',';
        }
        out += nameField;
        out += ',';
        appendInt(out, pass.noradId);
        out += ',';
    };
    auto endRow = [&] {
        // Keyed by the start sample even when the row shows another one, so the nine rows of a
        // pass share one key and stay together when sorted.
        if (c.mergeKey) appendPassMergeKey(out, c.observerIndex, pass.samples[0].time, satellite);
        out += '\n';
    };
    const PassSample* s = pass.samples;
    if (!c.samples) {
        // Not simply sample 4, which is the culmination only when that lies inside the pass;
        // otherwise the highest point can be the start or the end.
        const PassSample& top = s[highestPrincipalSample(pass)];
        beginRow();
        appendIsoTime(out, s[0].time);
        out += ',';
        appendIsoTime(out, top.time);
        out += ',';
        appendIsoTime(out, s[8].time);
        for (const double deg : {top.elevation * kRadian, s[0].azimuth * kRadian, top.azimuth * kRadian,
                                 s[8].azimuth * kRadian}) {
            out += ',';
            appendFixed(out, deg, 2);
        }
        out += ',';
        out += passQuality(pass, c.mode);
        endRow();
        return out;
    }
    for (int i = 0; i < kPassSamples; ++i) {
        beginRow();
        // Holds the place of the pass number, which has to be put in once the output order is
        // known.
        out += kPassNumberMark;
        out += ',';
        appendInt(out, i);
        out += ',';
        appendIsoTime(out, s[i].time);
        out += ',';
        appendFixed(out, s[i].elevation * kRadian, 2);
        out += ',';
        appendFixed(out, s[i].azimuth * kRadian, 2);
        out += ',';
        appendInt(out, s[i].daylight);
        out += ',';
        appendInt(out, s[i].sunlit);
        endRow();
    }
    return out;
}

namespace {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    out += '"';
}

void appendJsonTime(std::string& out, double jd) {
    out += '"';
    appendIsoTime(out, jd);
    out += '"';
}

}  // namespace

std::string passJson(const PassContext& c, const std::string& name, const PassRecord& pass) {
    const PassSample* s = pass.samples;
    const PassSample& top = s[highestPrincipalSample(pass)];
    std::string out = "{";
    if (!c.observerName.empty()) {
        out += "\"observer\":";
        appendJsonString(out, c.observerName);
        out += ',';
    }
    out += "\"name\":";
    appendJsonString(out, name);
    out += ",\"norad\":";
    appendInt(out, pass.noradId);
    out += ",\"start_utc\":";
    appendJsonTime(out, s[0].time);
    out += ",\"culmination_utc\":";
    appendJsonTime(out, top.time);
    out += ",\"end_utc\":";
    appendJsonTime(out, s[8].time);
    // Still in radians here; the loop converts each value as it writes it, so key order and
    // rounding are settled in one place.
    const std::pair<const char*, double> angles[] = {{"max_elev_deg", top.elevation},
                                                     {"start_az_deg", s[0].azimuth},
                                                     {"max_az_deg", top.azimuth},
                                                     {"end_az_deg", s[8].azimuth}};
    for (const auto& [key, radians] : angles) {
        out += ",\"";
        out += key;
        out += "\":";
        appendFixed(out, radians * kRadian, 2);
    }
    out += ",\"quality\":\"";
    out += passQuality(pass, c.mode);
    out += '"';
    if (c.samples) {
        out += ",\"samples\":[";
        for (int i = 0; i < kPassSamples; ++i) {
            // The comma goes before each object but the first, since JSON allows none after the
            // last.
            if (i) out += ',';
            out += "{\"time_utc\":";
            appendJsonTime(out, s[i].time);
            out += ",\"elevation_deg\":";
            appendFixed(out, s[i].elevation * kRadian, 2);
            out += ",\"azimuth_deg\":";
            appendFixed(out, s[i].azimuth * kRadian, 2);
            out += ",\"daylight\":";
            out += s[i].daylight ? "true" : "false";
            out += ",\"sunlit\":";
            out += s[i].sunlit ? "true" : "false";
            out += '}';
        }
        out += ']';
    }
    out += '}';
    return out;
}

// With two passes the JSON pieces join as "[\n", first, ",\n", second, "\n]\n"; the line end
// before the bracket comes from afterPasses, so an empty list is "[\n]\n". A format outside the
// enumeration falls through to the CSV framing.
PassListFraming passListFraming(PassFormat format, const PassContext& context) {
    switch (format) {
    case PassFormat::Json:
        return {"[\n", ",\n", "]\n"};
    case PassFormat::Ics:
        return {icsHeader(), "", icsFooter()};
    case PassFormat::Csv:
        break;
    }
    return {passCsvHeader(context), "", ""};
}

// Starts with its own comma, so it can only follow a finished field. As an example of the bit
// order, 1.0 gives 3FF0000000000000 and 2.0 gives 4000000000000000.
void appendPassMergeKey(std::string& out, size_t observer, double startTime, size_t satellite) {
    out.push_back(',');
    appendHex16(out, observer);
    // Julian dates are positive: their bit patterns order as the numbers.
    appendHex16(out, std::bit_cast<uint64_t>(startTime));
    appendHex16(out, satellite);
}

const char* compassPoint(double azimuthDeg) {
    static const char* const kPoints[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                            "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    // Adding 1/32 of a turn, half a sector, centres each sector on its direction: 350 degrees
    // gives 0.972 + 0.031 = 1.003, which wraps to 0.003 and so to N, while 12 degrees gives
    // 0.0646, times 16 is 1.03, so NNE.
    const double turns = std::fmod(azimuthDeg / 360.0 + 1.0 / 32.0, 1.0);
    // fmod keeps the sign, so a negative azimuth needs a whole turn added. The final % 16 catches
    // a tiny negative value that rounds up to exactly 1.0 and would index past the table.
    return kPoints[static_cast<int>((turns < 0 ? turns + 1.0 : turns) * 16.0) % 16];
}

namespace {

// A content line, folded so that no line exceeds 75 octets (RFC 5545 3.1),
// never inside a UTF-8 sequence.
void appendIcsLine(std::string& out, std::string_view line) {
    // The limit leaves out the CRLF. A line of 200 ASCII characters comes out in pieces of 75, 74
    // and 51.
    size_t limit = 75;
    while (line.size() > limit) {
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a lead byte: a
        // degree sign on octets 75 and 76 goes whole to the next line, leaving 74 here.
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = 74;  // the leading space counts
    }
    out.append(line);
    out += "\r\n";
}

// TEXT values escape backslash, semicolon and comma (RFC 5545 3.3.11).
std::string icsText(std::string_view text) {
    // One pass over the input, so the backslashes put in are not themselves escaped again.
    std::string out;
    for (const char ch : text) {
        if (ch == '\\' || ch == ';' || ch == ',') out += '\\';
        out += ch;
    }
    return out;
}

// 20261110T102233Z
std::string icsTime(double jd) {
    std::string iso;
    appendIsoTime(iso, jd);
    std::string basic;
    for (const char ch : iso)
        if (ch != '-' && ch != ':') basic += ch;
    return basic;
}

std::string hhmmss(double jd) {
    std::string iso;
    appendIsoTime(iso, jd);
    // In 2026-11-10T10:22:33Z the time of day is the 8 characters from index 11; a shorter text is
    // returned whole, which also keeps substr within range.
    return iso.size() >= 20 ? iso.substr(11, 8) : iso;
}

std::string direction(double azimuthRadians) {
    std::string out = compassPoint(azimuthRadians * kRadian);
    out += " (";
    appendFixed(out, azimuthRadians * kRadian, 0);
    out += "\xC2\xB0)";
    return out;
}

}  // namespace

std::string icsHeader() {
    std::string out;
    for (const char* line : {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Orbilo+//orbilo-cli passes//EN",
                             "CALSCALE:GREGORIAN", "METHOD:PUBLISH"})
        appendIcsLine(out, line);
    return out;
}

std::string icsFooter() {
    std::string out;
    appendIcsLine(out, "END:VCALENDAR");
    return out;
}

std::string icsEvent(const PassContext& c, const std::string& name, uint32_t satellite, const PassRecord& pass,
                     double stamp) {
    const PassSample* s = pass.samples;
    const PassSample& top = s[highestPrincipalSample(pass)];
    std::string elevation;
    appendFixed(elevation, top.elevation * kRadian, 1);
    // Built only from the pass and its indices, so the same inputs give the same UID again. The
    // satellite and observer indices keep events apart when catalogue number and start time agree.
    std::string uid = "UID:" + std::to_string(pass.noradId) + "-" + icsTime(s[0].time) + "-s" +
                      std::to_string(satellite) + "-o" + std::to_string(c.observerIndex) + "@orbilo-cli";
    // Only the name goes through icsText; the commas of the fixed text carry their backslash
    // already, and escaping the whole string would double it.
    std::string summary = icsText(name) + " pass\\, highest " + elevation + "\xC2\xB0";
    std::string description = "Rises in the " + direction(s[0].azimuth) + " at " + hhmmss(s[0].time) +
                              "Z\\, highest " + elevation + "\xC2\xB0 in the " + direction(top.azimuth) + " at " +
                              hhmmss(top.time) + "Z\\, sets in the " + direction(s[8].azimuth) + " at " +
                              hhmmss(s[8].time) + "Z.";
    std::string location = "LOCATION:";
    if (!c.observerName.empty()) {
        location += icsText(c.observerName);
    } else {
        // Without an observer name the coordinates stand in, latitude first, again with the comma
        // escaped by hand.
        appendFixed(location, c.latitudeDeg, 4);
        location += "\\, ";
        appendFixed(location, c.longitudeDeg, 4);
    }
    std::string out;
    appendIcsLine(out, "BEGIN:VEVENT");
    appendIcsLine(out, uid);
    // Takes the caller's stamp instead of the clock, so that repeated runs give identical text.
    appendIcsLine(out, "DTSTAMP:" + icsTime(stamp));
    appendIcsLine(out, "DTSTART:" + icsTime(s[0].time));
    appendIcsLine(out, "DTEND:" + icsTime(s[8].time));
    appendIcsLine(out, "SUMMARY:" + summary);
    appendIcsLine(out, "DESCRIPTION:" + description);
    appendIcsLine(out, location);
    appendIcsLine(out, "TRANSP:TRANSPARENT");
    appendIcsLine(out, "END:VEVENT");
    return out;
}

}  // namespace orbilo
