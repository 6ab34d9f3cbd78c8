#pragma once
// A real hamlib daemon for the radio and rotator tests: rigctld or rotctld
// with the dummy model (-m 1) on a free port of 127.0.0.1, started by the
// test and killed when the object goes. Tests skip, saying why, only when
// the program is not installed (Debian package libhamlib-utils).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

namespace orbilo::test {

class HamlibDaemon {
public:
    // program: "rigctld" or "rotctld".
    explicit HamlibDaemon(std::string program);
    ~HamlibDaemon();
    HamlibDaemon(const HamlibDaemon&) = delete;
    HamlibDaemon& operator=(const HamlibDaemon&) = delete;

    static bool installed(const std::string& program);
    // Starts it (again, on the same port); true once it takes connections.
    bool start();
    // Kills it at once, as a daemon that disappears.
    void kill();
    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // One command in the extended protocol on a fresh connection, with the
    // whole answer: for reading back what the device was told.
    std::string ask(const std::string& command) const;

private:
    std::string askOnce(const std::string& command) const;

    std::string program_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// A fixture with hamlib's dummy radio and dummy rotator running on free
// ports, or skipped, saying why, when the daemons are not installed.
class DummyStation : public ::testing::Test {
protected:
    void SetUp() override;

    HamlibDaemon rigDaemon{"rigctld"}, rotDaemon{"rotctld"};
};

// The value of "Key: value" in an answer of ask(), or empty.
std::string answerValue(const std::string& answer, const std::string& key);

}  // namespace orbilo::test
