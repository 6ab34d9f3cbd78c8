/*
 * Runs the common start of a subcommand: parses its arguments with an added help flag, passes them
 * to the caller's reader, and turns argument errors into a message and exit status 2.
 */
#include "app/cli/args.h"

#include <cstdio>

namespace orbilo::cli {

std::string synopsis(const std::string& usage) {
    const auto blank = usage.find("\n\n");
    // The + 1 keeps the newline that ends the last synopsis line: "a\nb\n\nc" gives "a\nb\n".
    return blank == std::string::npos ? usage : usage.substr(0, blank + 1);
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& specs) {
    return parseCommandLine(args, specs);
}

std::optional<int> parseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::vector<OptionDef> defs, const char* usage,
                                    const std::function<void(const ParsedArgs&)>& read) {
    defs.push_back({"help", false, false, 'h'});
    try {
        const ParsedArgs parsed = parseCommandLine(args, defs);
        if (parsed.has("help")) {
            std::fputs(usage, stdout);
            return 0;
        }
        // Called inside the try, so an ArgError thrown by read is reported like one from the
        // parse.
        read(parsed);
    } catch (const ArgError& e) {
        std::fprintf(stderr, "orbilo-cli %s: %s\n", command, e.what());
        std::fputs(synopsis(usage).c_str(), stderr);
        std::fprintf(stderr, "Run 'orbilo-cli %s --help' for the options.\n", command);
        return 2;
    }
    return std::nullopt;
}

}  // namespace orbilo::cli
