#pragma once
// Shows the program's message boxes in windows of the toolkit.
namespace orbilo {

void installWindowMessageBoxes();

}  // namespace orbilo
