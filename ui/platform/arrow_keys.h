#pragma once
// The key codes of the four arrow keys, as the pages' hot keys carry them,
// and what they do to a list. No toolkit here, so that the pages' logic can
// use them.
namespace orbilo {

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// Pixels a list scrolls for an arrow key: half its height up or down, 0 for
// left and right.
constexpr int listScrollPixels(int hotKey, int clientHeight) {
    if (hotKey == kKeyUp) return -clientHeight / 2;
    if (hotKey == kKeyDown) return clientHeight / 2;
    return 0;
}

}  // namespace orbilo
