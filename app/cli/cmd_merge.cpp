// orbilo-cli merge: the outputs of the shards of a run (--shard K/N) put
// together into what one run without --shard prints.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/line_reader.h"
#include "app/cli/output.h"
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
    "output of a shard (also one whose last row is cut short), or headers that differ;\n"
    "3 when the output cannot be written.\n";

// Ten characters long, comma included; the header check and the trimming in runMerge use that
// length as a plain 10 and must change with it.
constexpr const char* kKeyColumn = ",merge_key";

// A shard's output, read row by row. Every row must end with a line end: a
// shard cut short (killed, or its disk full) would otherwise give a torn row.
struct ShardFile {
    std::string path;
    std::unique_ptr<LineReader> in;
    // After next() has read a row, line holds it without its last column and key holds that
    // column.
    std::string line, key;
    bool ended = false;
    std::string problem;  // why the file cannot be merged

    // False, with the problem said, when the next row cannot be read.
    bool next() {
        switch (in->next(line)) {
        case LineReader::Result::End:
            // The end of the file counts as success, but line and key then hold no new row, so
            // callers must look at ended before using them.
            ended = true;
            return true;
        case LineReader::Result::TooLong:
            problem = path + ": line " + std::to_string(in->lineNumber() + 1) + " is longer than " +
                      std::to_string(in->maxBytes()) + " bytes";
            return false;
        case LineReader::Result::Failed:
            problem = path + ": cannot read it";
            return false;
        case LineReader::Result::Line:
            break;
        }
        if (!in->lineEnded()) {
            problem = path + ": its last row is cut short (no line end); the shard did not finish";
            return false;
        }
        // The key is the last column, so the last comma is the right place to split even when an
        // earlier quoted field contains commas: A,B,7 becomes the line A,B and the key 7. A row
        // without a comma gives an empty line and an empty key.
        const auto comma = line.rfind(',');
        key = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        line.resize(comma == std::string::npos ? 0 : comma);
        return true;
    }
};

// Returns the exit status, so that callers can report and leave in one statement.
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
        f->in = std::make_unique<LineReader>(path);
        if (!f->in->opened()) return fail(path + ": cannot read it");
        // Tested for every file before the header is written, so a shard that was cut short is
        // refused before any merged output appears.
        if (!f->in->endsWithLineEnd())
            return fail(path + ": its last row is cut short (no line end); the shard did not finish");
        std::string first;
        switch (f->in->next(first)) {
        case LineReader::Result::Line: break;
        case LineReader::Result::TooLong:
            return fail(path + ": line 1 is longer than " + std::to_string(f->in->maxBytes()) + " bytes");
        default: return fail(path + ": cannot read it");
        }
        // The length is tested first because size() - 10 is unsigned and would wrap around on a
        // shorter line.
        if (first.size() < 10 || first.compare(first.size() - 10, 10, kKeyColumn) != 0)
            return fail(path + ": not the output of a shard (no merge_key column)");
        // Empty only for the first file: an accepted header has at least the ten characters of the
        // key column.
        if (header.empty())
            header = first;
        else if (first != header)
            return fail(path + ": its columns differ from those of " + paths.front());
        // Loads the first row, so each file has a key to compare when the merge starts. A shard
        // with a header and no rows is simply marked as ended.
        if (!f->next()) return fail(f->problem);
        files.push_back(std::move(f));
    }
    header.resize(header.size() - 10);
    writeOutput(header + "\n");

    // With --samples each pass is nine rows under one key, numbered in output order.
    const auto columns = csvFields(header);
    // Stays -1 unless a pass column is directly followed by a sample column; in that case rows are
    // passed on without being split into fields.
    int passColumn = -1;
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        if (columns[i] == "pass" && columns[i + 1] == "sample") passColumn = static_cast<int>(i);
    std::string lastKey;
    long number = 0;

    std::string row;
    while (!outputFailed()) {
        // Takes the row with the least key among the files' current rows, so each file must
        // already be in key order. Keys are compared as text, which agrees with number order only
        // for keys of equal width. On equal keys the strict comparison keeps the file named first.
        ShardFile* least = nullptr;
        for (auto& f : files)
            if (!f->ended && (!least || f->key < least->key)) least = f.get();
        if (!least) break;
        if (passColumn < 0) {
            row = least->line;
        } else {
            if (least->key != lastKey) {
                // The first 16 digits of a pass's key name its observer, whose passes count from 1.
                const bool sameObserver = lastKey.compare(0, 16, least->key, 0, 16) == 0 && !lastKey.empty();
                // Moves on only when the key changes, so the rows of one pass share a number.
                // Three passes whose keys start with observers P, P and Q are numbered 1, 2 and 1.
                number = sameObserver ? number + 1 : 1;
                lastKey = least->key;
            }
            auto fields = csvFields(least->line);
            if (static_cast<int>(fields.size()) <= passColumn)
                return fail(least->path + ": a row has too few columns");
            // The number written by the shard counted only that shard's passes, so it is replaced.
            fields[passColumn] = std::to_string(number);
            row.clear();
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i) row += ',';
                // Fields are quoted again where needed, since csvFields has taken the row apart.
                row += csvField(fields[i]);
            }
        }
        row += '\n';
        writeOutput(row);
        // Moves on only the file whose row was written. A problem found here comes after earlier
        // rows have been printed, so status 2 can go with partial output.
        if (!least->next()) return fail(least->problem);
    }
    return 0;
}

const RegisterCommand registration({"merge", "the outputs of the shards of a run put together (--shard K/N)",
                                    runMerge});

}  // namespace
}  // namespace orbilo::cli
