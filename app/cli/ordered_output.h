#pragma once
// Work split into units (a satellite, or a satellite seen from one observer)
// that are computed on several threads and written in unit order, so that the
// output is the same for every thread count. Output streams: a unit's text is
// written as soon as the units before it are done, and a unit that runs ahead
// waits when it holds too much unwritten text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/cli/output.h"

namespace orbilo::cli {

class UnitOutput {
public:
    virtual ~UnitOutput() = default;
    // Text for standard output; append to it freely and call flushIfLarge
    // now and then. It gives false once the output can no longer be
    // written: the rest of the unit need not be worked out then.
    std::string text;
    bool flushIfLarge() {
        if (text.size() >= kFlushBytes) flush();
        return !outputFailed();
    }
    // A line for standard error (with its line end), written after the text so far.
    virtual void errorLine(std::string_view line) = 0;
    virtual void flush() = 0;

    static constexpr size_t kFlushBytes = 64 * 1024;
};

// Calls produce for units 0 .. units-1 on threads threads and writes their
// output in unit order to standard output and standard error. A thread takes
// unitsPerTask units at a time, so that small units do not cost a hand-over each.
void writeUnitsInOrder(size_t units, unsigned threads, size_t unitsPerTask,
                       const std::function<void(size_t, UnitOutput&)>& produce);

// Units per task for units of about rows rows each.
size_t unitsPerTaskFor(size_t rows);

}  // namespace orbilo::cli
