/*
 * Sorts the groups of one file into read, leftover and unreadable as add receives them, keeping
 * text for only the first few failures. The message functions read these totals, so they describe
 * the whole file only after its last group was added.
 */
#include "engine/element_file_tally.h"

namespace orbilo {

std::string describeGroup(const ElementGroup& group) {
    std::string text = groupPlace(group);
    if (group.name[0] != '\0') text += std::string(": ") + group.name;
    if (!group.problem.empty()) text += ": " + group.problem;
    return text;
}

void ElementFileTally::add(const ElementGroup& group) {
    if (group.kind == GroupKind::ElementSet) heldElementSets_ = true;
    if (group.parsed) {
        ++read_;
        return;
    }
    if (group.kind == GroupKind::Leftover) {
        leftover_ = describeGroup(group);
        return;
    }
    // A broken document also counts as unreadable below; its bare reason is kept for refusal.
    if (group.kind == GroupKind::BrokenDocument && documentProblem_.empty()) documentProblem_ = group.problem;
    ++unreadable_;
    if (described_.size() < kDescribedMax) described_.push_back(describeGroup(group));
}

std::string ElementFileTally::describedFailures(const std::string& separator) const {
    std::string text;
    for (const std::string& failure : described_) text += (text.empty() ? "" : separator) + failure;
    // With 7 unreadable groups and 5 described, this adds "and 2 more".
    if (static_cast<size_t>(unreadable_) > described_.size())
        text += separator + "and " + std::to_string(unreadable_ - static_cast<int>(described_.size())) + " more";
    return text;
}

std::string ElementFileTally::refusal(const std::string& fileName) const {
    if (!documentProblem_.empty()) return fileName + " cannot be read: " + documentProblem_;
    return fileName + " is not an element file";
}

}  // namespace orbilo
