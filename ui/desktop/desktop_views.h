#pragma once
// The desktop window's views, each in a dock of its own, in their default
// arrangement.
namespace orbilo {

class CDesktopWindow;

void addDesktopViews(CDesktopWindow& window);

}  // namespace orbilo
