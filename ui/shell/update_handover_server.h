#pragma once
// The running program's side of the update hand-over
// (ui/shell/update_handover_protocol.h): while it holds the data folder's
// lock it listens on a local socket, and each orbilo --update that connects
// (as the same user) has its update downloaded, applied through the program
// state, saved and announced, as the Update Elements menu does, with the
// request's choice of adding new satellites; the summary goes back line by
// line.
#include <QLocalServer>
#include <QObject>
#include <string>

namespace orbilo {

class DataFolderLock;
class ProgramState;

class ElementUpdateServer : public QObject {
    Q_OBJECT
public:
    // Listens at the first of the folder's hand-over paths that works. A
    // socket left at one by a program that was killed is removed first: the
    // lock says that no other program listens there.
    ElementUpdateServer(ProgramState& state, const DataFolderLock& lock);
    ~ElementUpdateServer() override;

    bool listening() const { return server_.isListening(); }
    // Why it does not listen.
    const std::string& problem() const { return problem_; }

private:
    void accept();

    ProgramState& state_;
    QLocalServer server_;
    std::string problem_;
};

}  // namespace orbilo
