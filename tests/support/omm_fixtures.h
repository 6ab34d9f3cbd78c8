#pragma once
// Satellites as element lines and as the same elements in OMM form, and the
// OMM texts in JSON, CSV and the XML layout the catalogues publish.
#include <string>
#include <utility>
#include <vector>

namespace orbilo::test {

using OmmFields = std::vector<std::pair<std::string, std::string>>;  // key, value as written

struct SatelliteForms {
    std::string name, line1, line2;
    OmmFields omm;
    std::string threeLine() const { return name + "\n" + line1 + "\n" + line2 + "\n"; }
};

inline const SatelliteForms& issForms() {
    static const SatelliteForms iss{
        "ISS (ZARYA)",
        "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
        "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382",
        {{"OBJECT_NAME", "ISS (ZARYA)"}, {"OBJECT_ID", "1998-067A"}, {"EPOCH", "2026-11-10T04:12:02.822688"},
         {"MEAN_MOTION", "15.49289712"}, {"ECCENTRICITY", "0.0007292"}, {"INCLINATION", "51.6322"},
         {"RA_OF_ASC_NODE", "297.6644"}, {"ARG_OF_PERICENTER", "8.9462"}, {"MEAN_ANOMALY", "351.1656"},
         {"EPHEMERIS_TYPE", "0"}, {"CLASSIFICATION_TYPE", "U"}, {"NORAD_CAT_ID", "25544"},
         {"ELEMENT_SET_NO", "999"}, {"REV_AT_EPOCH", "59438"}, {"BSTAR", "0.00017575"},
         {"MEAN_MOTION_DOT", "9.346e-5"}, {"MEAN_MOTION_DDOT", "0"}}};
    return iss;
}

// A geostationary satellite: the deep-space propagator.
inline const SatelliteForms& goesForms() {
    static const SatelliteForms goes{
        "GOES 19",
        "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
        "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428",
        {{"OBJECT_NAME", "GOES 19"}, {"OBJECT_ID", "2024-119A"}, {"EPOCH", "2026-11-10T06:54:00.470016"},
         {"MEAN_MOTION", "1.00272638"}, {"ECCENTRICITY", "6.69e-5"}, {"INCLINATION", "0.0034"},
         {"RA_OF_ASC_NODE", "70.9232"}, {"ARG_OF_PERICENTER", "225.8123"}, {"MEAN_ANOMALY", "141.0578"},
         {"EPHEMERIS_TYPE", "0"}, {"CLASSIFICATION_TYPE", "U"}, {"NORAD_CAT_ID", "60133"},
         {"ELEMENT_SET_NO", "999"}, {"REV_AT_EPOCH", "842"}, {"BSTAR", "0"}, {"MEAN_MOTION_DOT", "-2.39e-6"},
         {"MEAN_MOTION_DDOT", "0"}}};
    return goes;
}

// The station's element set a day later, as three lines: what an update brings.
inline std::string issOneDayLater() {
    std::string line1 = issForms().line1;
    line1.replace(18, 14, "26315.17503267");
    return issForms().name + "\n" + line1 + "\n" + issForms().line2 + "\n";
}
constexpr double kIssOneDayLaterEpochDay = 315.17503267;

// Values that are numbers in the catalogues' JSON; the rest are strings.
inline bool ommNumberKey(const std::string& key) {
    return key != "OBJECT_NAME" && key != "OBJECT_ID" && key != "EPOCH" && key != "CLASSIFICATION_TYPE";
}

inline std::string ommJsonObject(const OmmFields& fields) {
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        if (out.size() > 1) out += ",";
        out += "\"" + key + "\":" + (ommNumberKey(key) ? value : "\"" + value + "\"");
    }
    return out + "}";
}

inline std::string ommJson(const std::vector<OmmFields>& records) {
    std::string out = "[";
    for (const OmmFields& r : records) out += (out.size() > 1 ? ",\n" : "\n") + ommJsonObject(r);
    return out + "\n]\n";
}

// Every value quoted, as some catalogues write them; the header from the first record.
inline std::string ommCsv(const std::vector<OmmFields>& records, const std::string& eol = "\r\n") {
    std::string out;
    for (const auto& [key, value] : records.at(0)) out += (out.empty() ? "" : ",") + key;
    out += eol;
    for (const OmmFields& r : records) {
        std::string line;
        for (const auto& [key, value] : r) line += (line.empty() ? "\"" : ",\"") + value + "\"";
        out += line + eol;
    }
    return out;
}

inline std::string ommXmlRecord(const OmmFields& fields) {
    auto section = [&](const char* tag, std::vector<std::string> keys) {
        std::string out = std::string("<") + tag + ">";
        for (const auto& [key, value] : fields)
            for (const std::string& k : keys)
                if (k == key) out += "<" + key + ">" + value + "</" + key + ">";
        return out + "</" + tag + ">\n";
    };
    return "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n<header><CREATION_DATE/><ORIGINATOR/></header>\n"
           "<body><segment>\n" +
           section("metadata", {"OBJECT_NAME", "OBJECT_ID"}) + "<data>\n" +
           section("meanElements", {"EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION", "RA_OF_ASC_NODE",
                                    "ARG_OF_PERICENTER", "MEAN_ANOMALY"}) +
           section("tleParameters", {"EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO",
                                     "REV_AT_EPOCH", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"}) +
           "</data></segment></body></omm>\n";
}

inline std::string ommXml(const std::vector<OmmFields>& records) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (const OmmFields& r : records) out += ommXmlRecord(r);
    return out + "</ndm>\n";
}

// The fields with one value replaced (or added), or removed when value is null.
inline OmmFields withOmmField(OmmFields fields, const std::string& key, const char* value) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first != key) continue;
        if (value) it->second = value;
        else fields.erase(it);
        return fields;
    }
    if (value) fields.emplace_back(key, value);
    return fields;
}

// An element line with `text` put at the 1-based column and its checksum
// digit made right again.
inline std::string withElementField(std::string line, int column, const std::string& text) {
    line.replace(static_cast<size_t>(column - 1), text.size(), text);
    int sum = 0;
    for (size_t i = 0; i < 68; ++i) sum += line[i] == '-' ? 1 : (line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : 0);
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

}  // namespace orbilo::test
