#pragma once
// orbilo --update's side of the update hand-over
// (ui/shell/update_handover_protocol.h).
#include <optional>
#include <string>

#include "ui/shell/update_handover_protocol.h"

namespace orbilo {

// Hands the update to the program listening at one of the folder's hand-over
// paths, as this user, and prints what it answers: the summary lines on
// standard output, its messages on standard error. The status to end with;
// none when no program of this user's answers. A core application must exist.
std::optional<int> handOverElementUpdate(const std::string& folder, const UpdateRequest& request);

}  // namespace orbilo
