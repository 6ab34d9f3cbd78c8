#pragma once
// Where the element update fetches its elements: "obSources.txt" in the data
// folder, one address per line, blank lines and lines starting with '#'
// ignored. The file is written with the default sources when it is missing,
// so that the user finds it to edit.
#include <string>
#include <string_view>
#include <vector>

namespace orbilo {

constexpr const char* kElementSourcesFileName = "obSources.txt";

// The public catalogue's groups: space stations, the brightest satellites,
// weather, GNSS and amateur radio.
const std::vector<std::string>& defaultElementSources();

// The addresses of a sources text, in order, each without surrounding blanks.
std::vector<std::string> parseElementSources(std::string_view text);

// The text written on first use: a few comment lines, then the defaults.
std::string defaultElementSourcesText();

// Empty when the address can be fetched: http:// or https:// and a host;
// otherwise why not.
std::string elementSourceProblem(std::string_view url);

struct ElementSources {
    std::vector<std::string> urls;
    std::string problem;  // why the file could not be read; empty when it was
};

// The sources of the data folder's file. When the file is missing it is
// written with the defaults (a failed write is reported on standard error by
// the writer and the defaults are used all the same).
ElementSources loadElementSources();

// The same for another sources file of the data folder, written with
// defaultText (whose addresses are the defaults) when it is missing.
ElementSources loadSourcesFile(const char* fileName, const std::string& defaultText);

}  // namespace orbilo
