#pragma once
// Test doubles for the shell: counters of what the program state announces
// and of the frame's rebuilds, pages that record what the frame hands them,
// and a watch that lists the data files written, in order.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/shell/main_frame.h"
#include "ui/shell/page_dlg.h"
#include "ui/state/program_state.h"

namespace orbilo::test {

// The changes a program state announced, counted by kind.
struct Announcements {
    explicit Announcements(ProgramState& state);
    int time = 0, location = 0, preferences = 0, satellites = 0;
    int total() const { return time + location + preferences + satellites; }
    void clear() { time = location = preferences = satellites = 0; }

private:
    QObject listening_;  // the connections end with the counter
};

// The frame's rebuilds of its tracked set.
struct RebuildCount {
    explicit RebuildCount(CMainFrame& frame);
    int rebuilds = 0;

private:
    QObject listening_;
};

// A fresh program state loaded from the data folder and a classic window on
// it, made as the program's main routine makes them (frame->create() called);
// an old frame goes first. Declare the state before the frame, so that it
// outlives it.
void startClassicWindow(std::unique_ptr<ProgramState>& state, std::unique_ptr<CMainFrame>& frame,
                        PageFactory pages);

struct TapRecord {
    uint32_t flags;
    int x, y;
};

struct PageLog {
    std::vector<PageId> created;  // in order
    int destroyed = 0;
    std::vector<uint32_t> ticks;
    std::vector<int> hotKeys;
    std::vector<TapRecord> taps;
};

// A page with the real tab strip, clock buttons and menus, recording the
// page protocol calls.
class RecordingPage : public CPageDlg {
public:
    RecordingPage(CMainFrame& frame, PageId page, PageLog& log);
    ~RecordingPage() override { ++log_.destroyed; }
    void onInitDialog() override;
    void tick(uint32_t id) override { log_.ticks.push_back(id); }
    void onHotKey(int key) override { log_.hotKeys.push_back(key); }
    void onTabTap(uint32_t flags, int x, int y) override { log_.taps.push_back({flags, x, y}); }

private:
    PageLog& log_;
};

// Makes RecordingPages that write into its log.
struct RecordingPages {
    PageLog log;
    CPageDlg* create(PageId page, CMainFrame& frame) { return new RecordingPage(frame, page, log); }
};

// Names of the files in the folder whose writing completed since the watch
// started, in order (written in place or renamed into place).
class FileWriteWatch {
public:
    explicit FileWriteWatch(const std::filesystem::path& folder);
    ~FileWriteWatch();
    std::vector<std::string> writtenDataFiles();  // only the *.dat files

private:
    int fd_ = -1;
};

}  // namespace orbilo::test
