/*
 * Tries the folder's hand-over paths in turn and sends the request to the first one where a
 * process of the same user accepts the connection. It then blocks on the socket, printing each
 * reply as it comes, until a status line or a break in the protocol ends the exchange. With no
 * path left to try, the caller gets no status.
 */
#include "ui/shell/update_handover_client.h"

#include <QLocalSocket>
#include <cstdio>

namespace orbilo {

namespace {

constexpr int kConnectWaitMs = 5000;

// Reads the replies to the end; the status they give, or 1 when the program
// went before it gave one.
int printReplies(QLocalSocket& socket) {
    for (;;) {
        // The second canReadLine matters when the wait fails: a last line may have arrived
        // together with the disconnect.
        if (!socket.canReadLine() && !socket.waitForReadyRead(-1) && !socket.canReadLine()) break;
        if (!socket.canReadLine()) {
            if (socket.bytesAvailable() > static_cast<qint64>(kHandoverReplyMax)) break;
            continue;
        }
        const QByteArray raw = socket.readLine(kHandoverReplyMax + 1);
        const std::optional<UpdateReply> reply = parseReplyLine(raw.chopped(raw.endsWith('\n') ? 1 : 0).toStdString());
        if (!reply) break;
        switch (reply->kind) {
            case UpdateReply::Kind::Line: std::printf("%s\n", reply->text.c_str()); break;
            case UpdateReply::Kind::Problem: std::fprintf(stderr, "orbilo: --update: %s\n", reply->text.c_str()); break;
            case UpdateReply::Kind::Status: std::fflush(stdout); return reply->status;
        }
    }
    std::fflush(stdout);
    std::fprintf(stderr, "orbilo: --update: the program that has the data folder ended before the update was done\n");
    return 1;
}

}  // namespace

std::optional<int> handOverElementUpdate(const std::string& folder, const UpdateRequest& request) {
    for (const std::string& path : handoverSocketPaths(folder)) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        if (!socket.waitForConnected(kConnectWaitMs)) continue;
        // Another user's program is no place for this user's update.
        if (!peerIsSameUser(static_cast<int>(socket.socketDescriptor()))) continue;
        socket.write(QByteArray::fromStdString(requestLine(request) + "\n"));
        socket.waitForBytesWritten(kConnectWaitMs);
        // Once a request is sent no further path is tried, so one call hands over at most one
        // update.
        return printReplies(socket);
    }
    return std::nullopt;
}

}  // namespace orbilo
