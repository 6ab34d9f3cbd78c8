#pragma once
// What the groups of one element file came to, for the messages that sum a
// read up in one place instead of one message per group: how many gave
// elements, how many did not (the first few of them described), the lines
// left over at the end, and whether the file held anything meant as an
// element set at all.
#include <string>
#include <vector>

#include "engine/element_file.h"

namespace orbilo {

class ElementFileTally {
public:
    static constexpr size_t kDescribedMax = 5;

    // Every group the reader hands on, in file order.
    void add(const ElementGroup& group);

    int read() const { return read_; }
    // Groups that gave no elements; lines left over at the end are no group.
    int unreadable() const { return unreadable_; }
    // "line 12: NAME: REASON" for the lines left over at the end; empty when none.
    const std::string& leftover() const { return leftover_; }
    // True when some group was meant as an element set (element lines with
    // their line numbers, an OMM record), whether it parsed or not. A file
    // without one is another kind of text, or holds nothing.
    bool heldElementSets() const { return heldElementSets_; }
    // Nothing but blank and comment lines, or an empty document.
    bool empty() const { return read_ == 0 && unreadable_ == 0 && leftover_.empty(); }

    // The unreadable groups, "line 4: BROKEN" or "record 2: ISS: BSTAR is not
    // a number", the first kDescribedMax of them, joined with `separator`,
    // followed by "and N more" when there were more.
    std::string describedFailures(const std::string& separator) const;

    // Why a file that held no element set is refused, "NAME is not an element
    // file", or "NAME cannot be read: REASON" for a document that broke off.
    std::string refusal(const std::string& fileName) const;

private:
    int read_ = 0;
    int unreadable_ = 0;
    bool heldElementSets_ = false;
    std::vector<std::string> described_;
    std::string leftover_;
    std::string documentProblem_;
};

// Where a group is, its name and why it gave no elements: "line 4: BROKEN",
// "line 9: HST: inclination 999 is out of range (0 to 180 degrees)".
std::string describeGroup(const ElementGroup& group);

}  // namespace orbilo
