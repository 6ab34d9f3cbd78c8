#pragma once
// Test doubles for the shell: services that count what the frame asks of
// the engines, pages that record what the frame hands them, and a watch
// that lists the data files written, in order.
#include <filesystem>
#include <string>
#include <vector>

#include "ui/shell/app_services.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/page_dlg.h"

namespace orbilo::test {

struct RecordingServices : AppServices {
    int rebuilds = 0;
    int allocations = 0;
    int releases = 0;
    RecordingServices() { setAppServices(this); }
    ~RecordingServices() override { setAppServices(nullptr); }
    void rebuildTrackedSet() override { ++rebuilds; }
    void allocateEngines() override { ++allocations; }
    void releaseEngines() override { ++releases; }
};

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
