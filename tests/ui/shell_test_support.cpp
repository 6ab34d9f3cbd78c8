/*
 * Supplies substitute pages and watches a folder for written files. While a RecordingPages object
 * lives, the page factory hands out RecordingPage objects, each of which notes its index in the
 * shared log as it is built; the destructor takes the factory away again. FileWriteWatch starts
 * watching in its constructor, so it must exist before the writes it is to report, and each
 * reading drains what has gathered.
 */
#include "shell_test_support.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "ui/shell/main_frame.h"
#include "ui/shell/page_factory.h"

namespace orbilo::test {

namespace {
CPageDlg::Traits traitsFor(int index) {
    static const CPageDlg::Traits traits[] = {
        {0, 130, 132, kHelpSatList, kPrefsTabApp},
        {1, 131, 155, kHelpMap, kPrefsTabMap},
        {2, 152, 156, kHelpSky, kPrefsTabSky},
        {3, 157, 158, kHelpPassList, kPrefsTabPass},
    };
    return traits[index];
}
}  // namespace

RecordingPage::RecordingPage(CMainFrame& frame, int index, PageLog& log)
    : CPageDlg(frame, traitsFor(index)), log_(log) {
    log_.created.push_back(index);
}

void RecordingPage::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(pageIndex() == CMainFrame::kPageMap || pageIndex() == CMainFrame::kPageSky);
    addClockButtons();
    showClock(true);
}

RecordingPages::RecordingPages() {
    setPageFactory([this](int index, CMainFrame& frame) { return new RecordingPage(frame, index, log); });
}

RecordingPages::~RecordingPages() { setPageFactory({}); }

FileWriteWatch::FileWriteWatch(const std::filesystem::path& folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Catches files written in place and files renamed into the folder.
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
}

FileWriteWatch::~FileWriteWatch() {
    if (fd_ >= 0) close(fd_);
}

std::vector<std::string> FileWriteWatch::writtenDataFiles() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        // The descriptor does not block, so an empty queue makes read fail and ends the loop.
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len ? event->name : "";
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) names.push_back(name);
            // Events vary in length: the name's padded bytes follow the fixed header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

}  // namespace orbilo::test
