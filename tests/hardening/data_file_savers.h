#pragma once
// The four data files, each with two distinct contents that its own code
// saves, for tests that interrupt or break a save.
#include <ostream>
#include <string>
#include <vector>

namespace orbilo::test {

struct DataFileSaver {
    std::string fileName;
    // Saves content 0 or 1 to the file in the data folder, through the code
    // the program saves it with.
    void (*save)(int content);
    // Loads the file as the program does and tells how many entries it holds.
    int (*loadedEntries)();
    int entries[2];  // what loadedEntries gives after content 0 and content 1
};

const std::vector<DataFileSaver>& dataFileSavers();

// For test names: "obPrefs.dat" gives "obPrefs".
std::string saverName(const DataFileSaver& saver);

// How test failures show a saver: by its file name.
void PrintTo(const DataFileSaver& saver, std::ostream* out);

}  // namespace orbilo::test
