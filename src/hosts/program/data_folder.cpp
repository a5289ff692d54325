/*
 * Picks the settings folder, making a temporary one only for an autoplayer run that names none.
 */
#include "hosts/program/data_folder.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

#include "runtime/settings_file.hpp"

namespace hosts {

std::optional<std::filesystem::path> dataDirFor(const CommandLine& options, runtime::Log& log) {
    // An empty --data-dir counts as not given here, so a bot run still gets its fresh folder.
    const bool given = options.dataDir && !options.dataDir->empty();
    if (!options.bot || given) return runtime::resolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "mirrorstep-bot-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so on success pattern holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        log.warning("cannot make a fresh data folder for the autoplayer in " + base.string() +
                    "; its settings stay in memory");
        return std::nullopt;
    }
    log.info("the autoplayer keeps its settings in " + pattern + " (no --data-dir given)");
    return pattern;
}

}  // namespace hosts
