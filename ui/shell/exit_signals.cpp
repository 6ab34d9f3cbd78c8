#include "ui/shell/exit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "engine/stop_request.h"

namespace orbilo {

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t signalReceived = 0;

void onSignal(int signal) {
    signalReceived = signal;
    requestStop();
    const char byte = 1;
    // Nothing to do when the pipe is full: a shut-down is already on its way.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

}  // namespace

bool endOnTerminationSignals(QObject* context, std::function<void()> end) {
    if (signalPipe[0] < 0) {
        if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end)] {
        char drained[16];
        while (read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        end();
        // Also ends the loops of modal dialogs that are open.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        if (sigaction(signal, &action, nullptr) != 0) return false;
    return true;
}

int terminationSignal() { return signalReceived; }

}  // namespace orbilo
