#pragma once

#include <filesystem>

// Where cardel-run finds its own files and keeps the component's. The build tree has the layout of an
// installation, so the same places hold in both.

namespace runner {

/// A path below the prefix that cardel-run is installed or built in, such as "lib/libtccardel.so".
std::filesystem::path Installed(const std::filesystem::path& relative);

/// The component's current directory when the user names none: $XDG_STATE_HOME/cardel-run, else
/// ~/.local/state/cardel-run. Throws when the environment names neither.
std::filesystem::path StateDirectory();

/// The sample site files, which fill the state directory the first time.
std::filesystem::path SiteFiles();

/// Creates the state directory with the site files in it, unless it is there already, and gives it.
/// A site file that the user has since changed or removed stays as the user left it.
std::filesystem::path PrepareStateDirectory();

} // namespace runner
