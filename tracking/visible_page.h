#pragma once
// Which page the frame shows. The tracking engine only builds footprints and
// ground tracks while the map is shown, and sky tracks while the sky is; the
// frame window sets the index whenever it switches pages.
#include <cstdint>

namespace orbilo {

constexpr int32_t kListPage = 0;
constexpr int32_t kMapPage = 1;
constexpr int32_t kSkyPage = 2;
constexpr int32_t kPassPage = 3;

int32_t visiblePage();
void setVisiblePage(int32_t pageIndex);

}  // namespace orbilo
