#include "app/cli/ordered_output.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cli/output.h"

namespace orbilo::cli {
namespace {

void writeOut(std::string_view text) { writeOutput(text); }
void writeErr(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// One thread: everything goes straight out.
class DirectOutput : public UnitOutput {
public:
    ~DirectOutput() override { flush(); }
    void errorLine(std::string_view line) override {
        flush();
        writeErr(line);
    }
    void flush() override {
        writeOut(text);
        text.clear();
    }
};

struct Piece {
    bool toError = false;
    std::string text;
};

// Units in flight share a ring of slots; the writer empties the slot of the
// unit it stands at, the workers fill theirs.
class OrderedWriter {
public:
    OrderedWriter(size_t units, unsigned threads) : units_(units), slots_(4 * static_cast<size_t>(threads)) {}

    // Waits until the unit has a slot.
    void begin(size_t unit) {
        std::unique_lock lock(mutex_);
        slotOf(unit).freed.wait(lock, [&] { return unit < current_ + slots_.size(); });
    }
    void put(size_t unit, Piece piece) {
        std::unique_lock lock(mutex_);
        Slot& slot = slotOf(unit);
        slot.bytes += piece.text.size();
        slot.pieces.push_back(std::move(piece));
        if (unit == current_) writerWake_.notify_one();
        // A unit ahead of the writer keeps at most this much waiting.
        slot.freed.wait(lock, [&] { return unit == current_ || slot.bytes < kHeldBytes; });
    }
    void end(size_t unit) {
        std::lock_guard lock(mutex_);
        slotOf(unit).done = true;
        if (unit == current_) writerWake_.notify_one();
    }

    // The writer's loop, on the calling thread.
    void writeAll() {
        for (size_t unit = 0; unit < units_; ++unit) {
            for (;;) {
                std::deque<Piece> pieces;
                bool done = false;
                {
                    std::unique_lock lock(mutex_);
                    Slot& slot = slotOf(unit);
                    writerWake_.wait(lock, [&] { return slot.done || !slot.pieces.empty(); });
                    pieces.swap(slot.pieces);
                    const bool wasHeld = slot.bytes >= kHeldBytes;
                    slot.bytes = 0;
                    done = slot.done;
                    if (done) slot.done = false;
                    if (wasHeld) slot.freed.notify_all();
                }
                for (const Piece& p : pieces) (p.toError ? writeErr : writeOut)(p.text);
                if (done) break;
            }
            std::lock_guard lock(mutex_);
            ++current_;
            // The slot is free for the unit a ring later; the unit now at the
            // front may be waiting with a full slot.
            slotOf(unit).freed.notify_all();
            if (current_ < units_) slotOf(current_).freed.notify_all();
        }
    }

private:
    static constexpr size_t kHeldBytes = 4 * UnitOutput::kFlushBytes;
    struct Slot {
        std::deque<Piece> pieces;
        size_t bytes = 0;
        bool done = false;
        std::condition_variable freed;  // the writer moved on, or emptied the slot
    };
    Slot& slotOf(size_t unit) { return slots_[unit % slots_.size()]; }

    size_t units_;
    std::vector<Slot> slots_;
    size_t current_ = 0;
    std::mutex mutex_;
    std::condition_variable writerWake_;  // a piece or the end of the unit being written
};

class QueuedOutput : public UnitOutput {
public:
    QueuedOutput(OrderedWriter& writer, size_t unit) : writer_(writer), unit_(unit) {}
    void errorLine(std::string_view line) override {
        flush();
        writer_.put(unit_, {true, std::string(line)});
    }
    void flush() override {
        if (text.empty()) return;
        writer_.put(unit_, {false, std::move(text)});
        text.clear();
    }

private:
    OrderedWriter& writer_;
    size_t unit_;
};

}  // namespace

size_t unitsPerTaskFor(size_t rows) { return std::max<size_t>(1, 2000 / std::max<size_t>(rows, 1)); }

void writeUnitsInOrder(size_t units, unsigned threads, size_t unitsPerTask,
                       const std::function<void(size_t, UnitOutput&)>& produce) {
    unitsPerTask = std::max<size_t>(unitsPerTask, 1);
    const size_t tasks = (units + unitsPerTask - 1) / unitsPerTask;
    if (threads <= 1 || tasks <= 1) {
        DirectOutput out;
        for (size_t unit = 0; unit < units && !outputFailed(); ++unit) produce(unit, out);
        return;
    }
    OrderedWriter writer(tasks, threads);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t task = next++; task < tasks; task = next++) {
            writer.begin(task);
            QueuedOutput out(writer, task);
            // Once the output cannot be written, the units left are not worked out.
            for (size_t unit = task * unitsPerTask; unit < std::min(units, (task + 1) * unitsPerTask); ++unit)
                if (!outputFailed()) produce(unit, out);
            out.flush();
            writer.end(task);
        }
    };
    // The writer is a thread of its own: the workers take the rest.
    const size_t workers = std::min<size_t>(threads > 2 ? threads - 1 : threads, tasks);
    std::vector<std::thread> pool;
    for (size_t k = 0; k < workers; ++k) pool.emplace_back(work);
    writer.writeAll();
    for (std::thread& t : pool) t.join();
}

}  // namespace orbilo::cli
