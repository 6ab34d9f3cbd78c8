#include "app/cli/ordered_output.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace orbilo::cli {
namespace {

void writeOut(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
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
        changed_.wait(lock, [&] { return unit < current_ + slots_.size(); });
    }
    void put(size_t unit, Piece piece) {
        std::unique_lock lock(mutex_);
        Slot& slot = slotOf(unit);
        slot.bytes += piece.text.size();
        slot.pieces.push_back(std::move(piece));
        changed_.notify_all();
        // A unit ahead of the writer keeps at most this much waiting.
        changed_.wait(lock, [&] { return unit == current_ || slot.bytes < kHeldBytes; });
    }
    void end(size_t unit) {
        std::lock_guard lock(mutex_);
        slotOf(unit).done = true;
        changed_.notify_all();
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
                    changed_.wait(lock, [&] { return slot.done || !slot.pieces.empty(); });
                    pieces.swap(slot.pieces);
                    slot.bytes = 0;
                    done = slot.done;
                    if (done) slot.done = false;
                    changed_.notify_all();
                }
                for (const Piece& p : pieces) (p.toError ? writeErr : writeOut)(p.text);
                if (done) break;
            }
            std::lock_guard lock(mutex_);
            ++current_;
            changed_.notify_all();
        }
    }

private:
    static constexpr size_t kHeldBytes = 4 * UnitOutput::kFlushBytes;
    struct Slot {
        std::deque<Piece> pieces;
        size_t bytes = 0;
        bool done = false;
    };
    Slot& slotOf(size_t unit) { return slots_[unit % slots_.size()]; }

    size_t units_;
    std::vector<Slot> slots_;
    size_t current_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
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

unsigned defaultThreadCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelFor(size_t count, unsigned threads, const std::function<void(size_t, unsigned)>& work) {
    std::atomic<size_t> next{0};
    auto run = [&](unsigned thread) {
        for (size_t i = next++; i < count; i = next++) work(i, thread);
    };
    const unsigned helpers = static_cast<unsigned>(std::min<size_t>(threads, count));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < helpers; ++k) pool.emplace_back(run, k);
    run(0);
    for (std::thread& t : pool) t.join();
}

void writeUnitsInOrder(size_t units, unsigned threads, const std::function<void(size_t, UnitOutput&)>& produce) {
    if (threads <= 1 || units <= 1) {
        for (size_t unit = 0; unit < units; ++unit) {
            DirectOutput out;
            produce(unit, out);
        }
        return;
    }
    OrderedWriter writer(units, threads);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t unit = next++; unit < units; unit = next++) {
            writer.begin(unit);
            QueuedOutput out(writer, unit);
            produce(unit, out);
            out.flush();
            writer.end(unit);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < std::min<size_t>(threads, units); ++k) pool.emplace_back(work);
    writer.writeAll();
    for (std::thread& t : pool) t.join();
}

}  // namespace orbilo::cli
