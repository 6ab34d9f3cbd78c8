// The pass search of a high orbit keeps what one pass needs, not every step
// of it: a geosynchronous satellite that never sets is one pass however long
// the window, and the memory of its search must not grow with the window.
// The test program's allocations are counted while a search runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/constants.h"
#include "pass_test_orbits.h"
#include "passes/window_passes.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0}, peakBytes{0};
constexpr size_t kHeader = alignof(std::max_align_t);  // holds the block's size

void* allocate(size_t size) {
    void* block = std::malloc(size + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    if (counting) {
        const long long now = liveBytes += static_cast<long long>(size);
        for (long long peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
        }
    }
    return static_cast<char*>(block) + kHeader;
}

void release(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    if (counting) liveBytes -= static_cast<long long>(*static_cast<size_t*>(block));
    std::free(block);
}

}  // namespace

// Every form that shares the plain delete's blocks is replaced, the nothrow
// ones too (the standard library's temporary buffers use them), so that no
// block from another allocator reaches release().
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace orbilo {
namespace {

using test::kNov10;

// The most memory the search of the window's passes held at once.
long long peakBytesOfSearch(const test::TestOrbit& orbit, double days, PassMode mode, int* passes) {
    const ObserverFrame observer = test::observerAt(30, -75);
    WindowSearch search(test::parseOrbit(orbit), observer, kNov10);
    const PassSearchSettings settings{10 * kDegree, mode, Twilight::Nautical};
    const JulianDate end = kNov10 + days;
    PassRecord pass;
    *passes = 0;
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    while (!search.finished(end)) *passes += search.step(pass, end, settings) ? 1 : 0;
    counting = false;
    return peakBytes;
}

TEST(HighOrbitPassSearch, HoldsNoMoreMemoryForAYearThanForAMonth) {
    for (const test::TestOrbit* orbit : {&test::kGeostationary, &test::kInclinedGeoNav, &test::kHighElliptical}) {
        for (const PassMode mode : {PassMode::All, PassMode::VisibleOnly}) {
            SCOPED_TRACE(testing::Message() << orbit->name << (mode == PassMode::All ? ", all passes" : ", visible"));
            int monthPasses = 0, yearPasses = 0;
            const long long month = peakBytesOfSearch(*orbit, 30, mode, &monthPasses);
            const long long year = peakBytesOfSearch(*orbit, 365, mode, &yearPasses);
            EXPECT_GT(yearPasses, 0);
            EXPECT_LE(year, month + 1024) << "a month " << month << " bytes, a year " << year;
            EXPECT_LT(year, 16 * 1024);
        }
    }
}

}  // namespace
}  // namespace orbilo
