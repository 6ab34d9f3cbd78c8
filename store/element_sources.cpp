/*
 * Reads the list of addresses that elements are fetched from and checks the form of an address.
 * loadSourcesFile writes the default text when the file is missing and parses that same text, so
 * the first run uses what the user will find in the file. Otherwise it reads the file and returns
 * either its addresses or a problem. Parsing does not check the addresses: a malformed line is
 * returned like the others, and elementSourceProblem has to be asked about it.
 */
#include "store/element_sources.h"

#include <filesystem>
#include <vector>

#include "store/file_io.h"

namespace orbilo {

namespace {

constexpr size_t kSourcesFileMax = 1 << 20;

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // A line of blanks only has no first character to start from, and substr would throw on npos.
    // The carriage return counts as a blank, so files with Windows line ends give clean addresses.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

const std::vector<std::string>& defaultElementSources() {
    static const std::vector<std::string> sources = {
        "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=json",
        "https://celestrak.org/NORAD/elements/gp.php?GROUP=visual&FORMAT=json",
        "https://celestrak.org/NORAD/elements/gp.php?GROUP=weather&FORMAT=json",
        "https://celestrak.org/NORAD/elements/gp.php?GROUP=gnss&FORMAT=json",
        "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=json",
    };
    return sources;
}

// Builds the file from defaultElementSources, so the two cannot drift apart. The explaining lines
// start with '#', which parseElementSources skips, leaving just the addresses.
std::string defaultElementSourcesText() {
    std::string text =
        "# Element sources for \"Update Elements...\" and orbilo --update.\n"
        "# One address per line; lines starting with # are ignored. Each source may\n"
        "# give three-line or two-line element files or OMM in JSON, CSV or XML.\n"
        "# Satellites already in the database get the new elements; others are\n"
        "# added only with \"Add new satellites\" (--update-add).\n";
    for (const std::string& url : defaultElementSources()) text += url + "\n";
    return text;
}

std::vector<std::string> parseElementSources(std::string_view text) {
    std::vector<std::string> urls;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may have no newline. Then the whole rest is removed; end + 1 would wrap
        // round to 0 and the loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() != '#') urls.emplace_back(line);
    }
    return urls;
}

std::string elementSourceProblem(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (url.substr(0, scheme.size()) != scheme) continue;
        const std::string_view rest = url.substr(scheme.size());
        if (rest.empty() || rest.front() == '/') return "the address names no host";
        if (url.find_first_of(" \t") != std::string_view::npos) return "the address holds a blank";
        return {};
    }
    return "not an http:// or https:// address";
}

ElementSources loadElementSources() { return loadSourcesFile(kElementSourcesFileName, defaultElementSourcesText()); }

ElementSources loadSourcesFile(const char* fileName, const std::string& defaultText) {
    const std::string path = dataFilePath(fileName);
    std::error_code ec;
    // Only a file known to be missing is written. When exists fails with an error the file may be
    // there, so it is left alone and the read below reports the trouble.
    if (!std::filesystem::exists(path, ec) && !ec) {
        writeFileAtomically(path, std::vector<uint8_t>(defaultText.begin(), defaultText.end()));
        return {parseElementSources(defaultText), {}};
    }
    std::vector<uint8_t> bytes;
    // The read can also come back empty-handed without having failed, when the file vanished after
    // the check above; the message tells the two apart.
    if (const FileRead read = readFileBytes(path, bytes, kSourcesFileMax); !read)
        return {{}, "cannot read " + path + " (" + (read.failed() ? read.problem : "it is gone") + ")"};
    // The view into bytes lasts only for this call; the addresses are copied into strings of their
    // own.
    return {parseElementSources(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())), {}};
}

}  // namespace orbilo
