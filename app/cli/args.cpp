#include "app/cli/args.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbilo::cli {

std::optional<int> parseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::vector<OptionDef> defs, const char* usage,
                                    const std::function<void(const ParsedArgs&)>& read) {
    defs.push_back({"help", false});
    try {
        const ParsedArgs parsed = parseArgs(args, defs);
        if (parsed.has("help")) {
            std::fputs(usage, stdout);
            return 0;
        }
        read(parsed);
    } catch (const ArgError& e) {
        std::fprintf(stderr, "orbilo-cli %s: %s\n", command, e.what());
        return 2;
    }
    return std::nullopt;
}

std::optional<std::string> ParsedArgs::get(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& specs) {
    ParsedArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            out.positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        std::optional<std::string> value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionDef* spec = nullptr;
        for (const auto& s : specs)
            if (s.name == name) spec = &s;
        if (!spec) throw ArgError("unknown option --" + name);
        if (spec->takesValue) {
            if (!value) {
                if (i + 1 >= args.size()) throw ArgError("--" + name + " needs a value");
                value = args[++i];
            }
        } else if (value) {
            throw ArgError("--" + name + " takes no value");
        }
        auto& slot = out.values[name];
        if (!slot.empty() && !spec->repeatable) throw ArgError("--" + name + " given twice");
        slot.push_back(value.value_or(""));
    }
    return out;
}

double parseNumber(const std::string& text, const std::string& name) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        throw ArgError(name + ": not a number: '" + text + "'");
    return v;
}

double parseNumberInRange(const std::string& text, const std::string& name, double lo, double hi) {
    const double v = parseNumber(text, name);
    if (v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g..%g", lo, hi);
        throw ArgError(name + ": " + text + " is outside " + range);
    }
    return v;
}

long parseInteger(const std::string& text, const std::string& name) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        throw ArgError(name + ": not a whole number: '" + text + "'");
    return v;
}

JulianDate parseIsoTime(const std::string& text, const std::string& name) {
    const auto jd = orbilo::parseIsoTime(text);
    if (!jd) throw ArgError(name + ": " + isoTimeError(text) + ": '" + text + "'");
    return *jd;
}

}  // namespace orbilo::cli
