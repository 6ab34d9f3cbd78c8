#pragma once
// The four pages of the program, as the frame, the tracking engine and the
// pages name them. The values are the tab order and the --page numbers.
#include <cstdint>
#include <optional>

namespace orbilo {

enum class PageId : int32_t { SatList = 0, Map = 1, Sky = 2, PassList = 3 };

inline constexpr int kPageCount = 4;

constexpr int pageIndex(PageId page) { return static_cast<int>(page); }

// The page of a tab index; empty outside 0..kPageCount-1.
constexpr std::optional<PageId> pageFromIndex(int index) {
    if (index < 0 || index >= kPageCount) return std::nullopt;
    return static_cast<PageId>(index);
}

}  // namespace orbilo
