/*
 * Lets shell tests count signals, start a window, record page calls and see which files were
 * written. The counters and the recording page only collect, and the tests read their fields. The
 * file watch works differently: the kernel queues events from its construction on, and a call to
 * writtenDataFiles() drains that queue.
 */
#include "ui/support/shell_test_support.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "ui/shell/main_frame.h"

namespace orbilo::test {

namespace {
CPageDlg::Traits traitsFor(PageId page) {
    static const CPageDlg::Traits traits[] = {
        {PageId::SatList, 130, 132, kHelpSatList, kPrefsTabApp},
        {PageId::Map, 131, 155, kHelpMap, kPrefsTabMap},
        {PageId::Sky, 152, 156, kHelpSky, kPrefsTabSky},
        {PageId::PassList, 157, 158, kHelpPassList, kPrefsTabPass},
    };
    // The rows must stand in the order of pageIndex(), which picks one by position and not by its
    // PageId.
    return traits[pageIndex(page)];
}
}  // namespace

Announcements::Announcements(ProgramState& state) {
    QObject::connect(&state, &ProgramState::timeChanged, &listening_, [this] { ++time; });
    QObject::connect(&state, &ProgramState::locationChanged, &listening_, [this] { ++location; });
    QObject::connect(&state, &ProgramState::preferencesChanged, &listening_, [this] { ++preferences; });
    QObject::connect(&state, &ProgramState::satellitesChanged, &listening_, [this] { ++satellites; });
}

RebuildCount::RebuildCount(CMainFrame& frame) {
    QObject::connect(&frame, &CMainFrame::trackedSetRebuilt, &listening_, [this] { ++rebuilds; });
}

void startClassicWindow(std::unique_ptr<ProgramState>& state, std::unique_ptr<CMainFrame>& frame,
                        PageFactory pages) {
    // The old frame goes before the state it refers to is replaced, and the new state is loaded
    // before a frame is built on it.
    frame.reset();
    state = std::make_unique<ProgramState>();
    state->load();
    frame = std::make_unique<CMainFrame>(*state, std::move(pages));
    frame->create();
}

RecordingPage::RecordingPage(CMainFrame& frame, PageId page, PageLog& log)
    : CPageDlg(frame, traitsFor(page)), log_(log) {
    log_.created.push_back(page);
}

void RecordingPage::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(page() == PageId::Map || page() == PageId::Sky);
    addClockButtons();
    showClock(true);
}

FileWriteWatch::FileWriteWatch(const std::filesystem::path& folder) {
    // Non-blocking, so that reading an empty queue returns at once instead of hanging the test. If
    // this fails, fd_ stays negative and the list of names comes back empty.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
}

FileWriteWatch::~FileWriteWatch() {
    if (fd_ >= 0) close(fd_);
}

// Reading consumes the events: a second call gives only what was written after the first.
std::vector<std::string> FileWriteWatch::writtenDataFiles() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // len counts the padding zeros after the name, so the name is read as a C string; len
            // 0 means there is none.
            const std::string name = event->len ? event->name : "";
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) names.push_back(name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

}  // namespace orbilo::test
