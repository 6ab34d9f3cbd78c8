#pragma once
// A decimal-comma locale for tests: de_DE.UTF-8, made once per test run with
// localedef into a folder of its own (LOCPATH), so that it needs nothing
// installed beyond the locale sources. While an object lives, the C library
// (all categories), the toolkit's default locale and the environment that
// child processes inherit (LC_ALL, LOCPATH) are set to it, as when a German
// user starts the program. Widget tests make the application object first,
// since making it sets the locale again.
#include <QLocale>
#include <optional>
#include <string>

namespace orbilo::test {

class DecimalCommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when the locale could not be made or chosen; why() says why.
    bool active() const { return active_; }
    const std::string& why() const { return why_; }

private:
    bool active_ = false;
    std::string why_;
    std::string previousCLocale_;
    QLocale previousQtLocale_;
    std::optional<std::string> previousLcAll_;
    std::optional<std::string> previousLocPath_;
};

}  // namespace orbilo::test
