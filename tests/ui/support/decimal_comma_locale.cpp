/*
 * Puts the whole process under a comma-decimal locale and takes it back out. The constructor saves
 * the C locale, the Qt default and two environment variables before it changes them, and gets the
 * compiled locale from a folder shared by all objects. A step that fails leaves its reason in why_
 * and active_ false. The destructor restores everything from the saved values, however far the
 * constructor got, so nested objects must end in reverse order.
 */
#include "ui/support/decimal_comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace orbilo::test {

namespace {

namespace fs = std::filesystem;

// Keeps unset (nullopt) apart from set but empty, so that restoring can unset the variable again.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

// The folder holding the compiled locale, made on first use and removed
// when the test program ends; empty when localedef failed.
struct LocaleFolder {
    fs::path path;
    std::string problem;

    LocaleFolder() {
        std::random_device rd;
        const fs::path folder = fs::temp_directory_path() / ("orbilo-locale-" + std::to_string(rd()));
        fs::create_directories(folder);
        // -c: the locale sources draw warnings that do not matter here.
        const std::string command = "localedef -c -i de_DE -f UTF-8 '" + (folder / DecimalCommaLocale::kName).string() +
                                    "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // Success is judged by the file made, not by the exit status: localedef can report
        // warnings through a non-zero status and still write the locale.
        if (fs::exists(folder / DecimalCommaLocale::kName / "LC_NUMERIC")) {
            path = folder;
        } else {
            problem = "localedef could not make " + std::string(DecimalCommaLocale::kName) + " (status " +
                      std::to_string(status) + "; the package \"locales\" provides it)";
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
    ~LocaleFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

const LocaleFolder& localeFolder() {
    // One localedef run serves every object; a failure is kept as well and not tried again.
    static const LocaleFolder folder;
    return folder;
}

}  // namespace

// The name from setlocale is copied into a string because a later setlocale call may overwrite it.
// previousQtLocale_ needs no initialiser: a default-constructed QLocale takes the current default.
DecimalCommaLocale::DecimalCommaLocale()
    : previousCLocale_(std::setlocale(LC_ALL, nullptr)),
      previousLcAll_(environment("LC_ALL")),
      previousLocPath_(environment("LOCPATH")) {
    const LocaleFolder& folder = localeFolder();
    if (folder.path.empty()) {
        why_ = folder.problem;
        return;
    }
    setenv("LOCPATH", folder.path.c_str(), 1);
    setenv("LC_ALL", kName, 1);
    if (!std::setlocale(LC_ALL, kName)) {
        why_ = std::string("setlocale refused ") + kName;
        return;
    }
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        why_ = std::string(kName) + " has no decimal comma";
        return;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    active_ = true;
}

DecimalCommaLocale::~DecimalCommaLocale() {
    QLocale::setDefault(previousQtLocale_);
    std::setlocale(LC_ALL, previousCLocale_.c_str());
    restoreEnvironment("LC_ALL", previousLcAll_);
    restoreEnvironment("LOCPATH", previousLocPath_);
}

}  // namespace orbilo::test
