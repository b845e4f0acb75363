#include "runner/Places.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace runner {
namespace {

constexpr auto stateName = "cardel-run";

/// An environment variable that holds an absolute path; relative ones are to be ignored.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/') {
        return {};
    }
    return value;
}

/// The directory is filled under another name and then renamed, so that a run that is stopped halfway,
/// or two that start together, never leave it half filled.
void Fill(const fs::path& directory) {
    const fs::path site = SiteFiles();
    if (!fs::is_directory(site)) {
        throw std::runtime_error("no directory " + site.string());
    }
    fs::create_directories(directory.parent_path());
    std::string pattern = (directory.parent_path() / (directory.filename().string() + ".XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw fs::filesystem_error("cannot create", pattern, std::error_code(errno, std::generic_category()));
    }
    const fs::path filling = pattern;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(site)) {
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), filling / entry.path().filename());
            }
        }
        std::error_code error;
        fs::rename(filling, directory, error);
        if (error && !fs::is_directory(directory)) {
            throw fs::filesystem_error("cannot create", directory, error);
        }
    } catch (...) {
        fs::remove_all(filling);
        throw;
    }
    fs::remove_all(filling); // Only left when another run was first.
}

} // namespace

fs::path Installed(const fs::path& relative) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / relative;
}

fs::path StateDirectory() {
    if (fs::path base = AbsoluteFromEnvironment("XDG_STATE_HOME"); !base.empty()) {
        return base / stateName;
    }
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "state" / stateName;
    }
    throw std::runtime_error("neither XDG_STATE_HOME nor HOME names a directory for the component's files: "
                             "name one with --dir");
}

fs::path SiteFiles() {
    return Installed("share/cardel-run/site");
}

fs::path PrepareStateDirectory() {
    fs::path directory = StateDirectory();
    if (!fs::is_directory(directory)) {
        Fill(directory);
    }
    return directory;
}

} // namespace runner
