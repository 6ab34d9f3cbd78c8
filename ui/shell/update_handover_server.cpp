/*
 * Listens on a local socket if the data folder's lock is held, and gives each accepted connection
 * a handler object of its own. The handler reads one request line, starts the downloads, applies
 * the results to the program state from the event loop, and sends the summary, any problems and a
 * final status. Its flags decide its lifetime: before a request is taken up or after the status is
 * sent, a closed connection deletes it; in between it stays to finish the update. The handlers
 * share one ProgramState, which must outlive the server.
 */
#include "ui/shell/update_handover_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "store/data_folder_lock.h"
#include "store/element_sources.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "ui/shell/element_update_command.h"
#include "ui/shell/update_handover_protocol.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {

constexpr int kRequestWaitMs = 10000;
constexpr int kDialogCheckMs = 250;

// A socket file left at path, which only the lock's holder may remove;
// false when something else is there.
bool clearStaleSocket(const std::string& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at path counts as something else and is
    // left alone.
    if (::lstat(path.c_str(), &info) != 0) return true;
    return S_ISSOCK(info.st_mode) && ::unlink(path.c_str()) == 0;
}

// One connection: its request, the downloads, the answer. It ends itself
// once the answer is sent or the other side has gone.
class UpdateRequestHandler : public QObject {
public:
    UpdateRequestHandler(ProgramState& state, QLocalSocket* socket, QObject* parent)
        : QObject(parent), state_(state), socket_(socket) {
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, &UpdateRequestHandler::readRequest);
        connect(socket_, &QLocalSocket::disconnected, this, &UpdateRequestHandler::gone);
        QTimer::singleShot(kRequestWaitMs, this, [this] {
            if (!started_) gone();
        });
        // The line may have arrived before readyRead was connected, and no further signal would
        // then announce it.
        readRequest();
    }

private:
    void readRequest() {
        if (started_ || !socket_->canReadLine()) {
            if (!started_ && socket_->bytesAvailable() > static_cast<qint64>(kHandoverRequestMax)) refuse();
            return;
        }
        const QByteArray raw = socket_->readLine(kHandoverRequestMax + 1);
        const std::optional<UpdateRequest> request = parseRequestLine(raw.trimmed().toStdString());
        if (!request) return refuse();
        // Set before anything can finish: later input is ignored from here on, and a disconnect no
        // longer deletes the handler halfway.
        started_ = true;
        addNew_ = request->addNew;
        const ElementSources sources = loadElementSources();
        if (const std::string problem = elementSourcesFileProblem(sources); !problem.empty()) {
            send({UpdateReply::Kind::Problem, problem});
            return finish(1);
        }
        DownloadLimits limits;
        limits.timeoutMs = request->timeoutMs;
        // Keeps the silence limit within the whole time-out: with 5000 ms requested it is at most
        // 5000.
        limits.silenceMs = std::min(limits.silenceMs, limits.timeoutMs);
        downloader_ = std::make_unique<ElementDownloader>(limits);
        // Queued, so that apply runs from the event loop and not inside the downloader's own
        // signal.
        connect(downloader_.get(), &ElementDownloader::finished, this, &UpdateRequestHandler::apply,
                Qt::QueuedConnection);
        downloader_->start(sources.urls);
    }

    // Runs again every 250 ms while a modal dialog is open; waited_ keeps the notice to one. After
    // shut-down it stops waiting, so the requester still gets a status.
    void apply() {
        // A dialog may be showing or editing the satellites: they change
        // once it has closed, as they do after the menu's update.
        if (QApplication::activeModalWidget() && !state_.isShutDown()) {
            if (!waited_)
                send({UpdateReply::Kind::Problem,
                      "the program has a dialog open; the update is applied when it closes"});
            waited_ = true;
            QTimer::singleShot(kDialogCheckMs, this, &UpdateRequestHandler::apply);
            return;
        }
        std::vector<SourceResult> results = downloader_->results();
        if (state_.isShutDown()) {
            send({UpdateReply::Kind::Problem, "the program ended before the update could be applied"});
            return finish(1);
        }
        const AppliedUpdate update = applyElementUpdate(state_, results, addNew_);
        for (const std::string& line : update.summary) send({UpdateReply::Kind::Line, line});
        if (!update.saved)
            send({UpdateReply::Kind::Problem, "the program could not save " + dataFilePath(kSatDBFileName)});
        finish(update.allSucceeded && update.saved ? 0 : 1);
    }

    void refuse() {
        // Stops readRequest from taking the rest of an overlong line as a new request.
        started_ = true;
        send({UpdateReply::Kind::Problem, "the program did not understand the request"});
        finish(2);
    }

    void send(const UpdateReply& reply) {
        if (socket_->state() == QLocalSocket::ConnectedState)
            socket_->write(QByteArray::fromStdString(replyLine(reply) + "\n"));
    }

    void finish(int status) {
        // Must come before the disconnect, whose signal may run gone at once; with done_ still
        // false, gone would keep a started handler.
        done_ = true;
        UpdateReply last;
        last.kind = UpdateReply::Kind::Status;
        last.status = status;
        send(last);
        socket_->disconnectFromServer();  // once what was written has gone
        // With the requester already gone no disconnected signal is left to come, so the handler
        // is released here.
        if (socket_->state() == QLocalSocket::UnconnectedState) gone();
    }

    // The requester has gone: an update under way runs on and is applied,
    // as it was handed over.
    void gone() {
        if (!started_ || done_) deleteLater();
    }

    ProgramState& state_;
    QLocalSocket* socket_;
    std::unique_ptr<ElementDownloader> downloader_;
    bool started_ = false;
    bool addNew_ = false;
    bool waited_ = false;
    bool done_ = false;
};

}  // namespace

ElementUpdateServer::ElementUpdateServer(ProgramState& state, const DataFolderLock& lock) : state_(state) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ElementUpdateServer::accept);
    if (!lock.held()) {
        problem_ = lock.problem();
        return;
    }
    const std::vector<std::string> paths = handoverSocketPaths(lock.folder());
    if (paths.empty()) problem_ = "the data folder's path is too long for a local socket, and $XDG_RUNTIME_DIR names "
                                  "no private folder";
    for (const std::string& path : paths) {
        if (!clearStaleSocket(path)) {
            problem_ = path + " is in the way";
            continue;
        }
        // One path is enough. A problem_ noted for an earlier path stays set, so problem() has
        // meaning only while listening() is false.
        if (server_.listen(QString::fromStdString(path))) return;
        // The toolkit's text starts with the function's name.
        const QString error = server_.errorString();
        // From "A::b: No access" this keeps "No access"; without a ": " the index is -1 and the
        // whole text stays.
        problem_ = "cannot listen at " + path + ": " + error.mid(error.lastIndexOf(": ") + 1).trimmed().toStdString();
    }
}

ElementUpdateServer::~ElementUpdateServer() = default;

void ElementUpdateServer::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!peerIsSameUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new UpdateRequestHandler(state_, socket, this);
    }
}

}  // namespace orbilo
