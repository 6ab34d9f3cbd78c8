// orbilo-cli merge: the outputs of the shards of a run (--shard K/N) put
// together into what one run without --shard prints.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "engine/csv_field.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli merge FILE...\n"
    "\n"
    "Merges the CSV outputs of the shards of one run of passes, look or propagate\n"
    "with --shard K/N (K = 1..N, the same other arguments) into exactly what one\n"
    "run without --shard prints: rows in the run's order by their merge_key column,\n"
    "which is dropped, pass numbers of --samples counted afresh. The files may be\n"
    "given in any order.\n"
    "\n"
    "Exit status: 0 when merged; 2 for a file that cannot be read or is not the\n"
    "output of a shard, or headers that differ.\n";

constexpr const char* kKeyColumn = ",merge_key";

struct ShardFile {
    std::string path;
    std::ifstream in;
    std::string line, key;
    bool ended = false;

    void next() {
        if (!std::getline(in, line)) {
            ended = true;
            return;
        }
        const auto comma = line.rfind(',');
        key = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        line.resize(comma == std::string::npos ? 0 : comma);
    }
};

int fail(const std::string& message) {
    std::fprintf(stderr, "orbilo-cli merge: %s\n", message.c_str());
    return 2;
}

int runMerge(const std::vector<std::string>& argv) {
    std::vector<std::string> paths;
    const auto done = parseCommandArgs("merge", argv, {}, kUsage, [&](const ParsedArgs& args) {
        if (args.positional.empty()) throw ArgError("FILE: the output files of the shards are required");
        paths = args.positional;
    });
    if (done) return *done;

    std::vector<std::unique_ptr<ShardFile>> files;
    std::string header;
    for (const std::string& path : paths) {
        auto f = std::make_unique<ShardFile>();
        f->path = path;
        f->in.open(path, std::ios::binary);
        std::string first;
        if (!f->in || !std::getline(f->in, first)) return fail(path + ": cannot read it");
        if (first.size() < 10 || first.compare(first.size() - 10, 10, kKeyColumn) != 0)
            return fail(path + ": not the output of a shard (no merge_key column)");
        if (header.empty())
            header = first;
        else if (first != header)
            return fail(path + ": its columns differ from those of " + paths.front());
        f->next();
        files.push_back(std::move(f));
    }
    header.resize(header.size() - 10);
    std::printf("%s\n", header.c_str());

    // With --samples each pass is nine rows under one key, numbered in output order.
    const auto columns = csvFields(header);
    int passColumn = -1;
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        if (columns[i] == "pass" && columns[i + 1] == "sample") passColumn = static_cast<int>(i);
    std::string lastKey;
    long number = 0;

    for (;;) {
        ShardFile* least = nullptr;
        for (auto& f : files)
            if (!f->ended && (!least || f->key < least->key)) least = f.get();
        if (!least) break;
        if (passColumn < 0) {
            std::fputs(least->line.c_str(), stdout);
        } else {
            if (least->key != lastKey) {
                // The first 16 digits of a pass's key name its observer, whose passes count from 1.
                const bool sameObserver = lastKey.compare(0, 16, least->key, 0, 16) == 0 && !lastKey.empty();
                number = sameObserver ? number + 1 : 1;
                lastKey = least->key;
            }
            auto fields = csvFields(least->line);
            if (static_cast<int>(fields.size()) <= passColumn)
                return fail(least->path + ": a row has too few columns");
            fields[passColumn] = std::to_string(number);
            std::string row;
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i) row += ',';
                row += csvField(fields[i]);
            }
            std::fputs(row.c_str(), stdout);
        }
        std::fputc('\n', stdout);
        least->next();
    }
    return 0;
}

const RegisterCommand registration({"merge", "the outputs of the shards of a run put together (--shard K/N)",
                                    runMerge});

}  // namespace
}  // namespace orbilo::cli
