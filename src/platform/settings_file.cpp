#include "platform/settings_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using nlohmann::json;

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// Keys in messages are trimmed: a damaged file may hold anything.
std::string shownKey(std::string_view key) {
    constexpr std::size_t kShown = 40;
    std::string shown = "\"";
    shown.append(key.substr(0, kShown));
    shown.append(key.size() > kShown ? "...\"" : "\"");
    return shown;
}

// Strict UTF-8 (no overlongs, surrogates or code points past U+10FFFF), as JSON text needs.
bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        const auto first = static_cast<unsigned char>(s[i + 1]);
        if (first < lo || first > hi) return false;
        for (std::size_t k = 2; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

bool storableKey(std::string_view key) {
    return !key.empty() && isUtf8(key);
}

std::optional<std::int64_t> wholeNumber(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// A float written as the double it converts to exactly: the JSON writer prints the shortest text
// that reads back as that double, so the cast back to float is exact. Text from elsewhere may
// round just past FLT_MAX (3.4028235e38); that still means FLT_MAX.
std::optional<float> toFloat(double d) {
    constexpr double kMax = static_cast<double>(FLT_MAX);
    constexpr double kRoundsToInf = 0x1p128 - 0x1p103;  // halfway from FLT_MAX to the next step
    if (!std::isfinite(d)) return std::nullopt;
    if (std::fabs(d) <= kMax) return static_cast<float>(d);
    if (std::fabs(d) < kRoundsToInf) return d > 0 ? FLT_MAX : -FLT_MAX;
    return std::nullopt;
}

}  // namespace

EncodedSettings encodeSettings(const Settings::IntMap& ints, const Settings::FloatMap& floats) {
    EncodedSettings out;
    json intsJson = json::object();
    for (const auto& [key, value] : ints) {
        if (storableKey(key)) {
            intsJson.emplace(key, value);
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    json floatsJson = json::object();
    for (const auto& [key, value] : floats) {
        if (storableKey(key) && std::isfinite(value)) {
            floatsJson.emplace(key, static_cast<double>(value));
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    const json doc = {
        {"version", 1}, {"ints", std::move(intsJson)}, {"floats", std::move(floatsJson)}};
    out.text = doc.dump(2) + "\n";
    return out;
}

DecodedSettings decodeSettings(std::string_view text) {
    DecodedSettings out;
    auto damaged = [&out](std::string why) {
        out.data = {};
        out.damage = std::move(why);
        return out;
    };
    if (text.size() > kMaxSettingsBytes) return damaged("larger than 1 MiB");
    if (text.empty()) return damaged("empty");
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return damaged("not valid JSON");
    if (!doc.is_object()) return damaged("not a JSON object");
    for (const auto& item : doc.items()) {
        if (item.key() != "version" && item.key() != "ints" && item.key() != "floats") {
            return damaged("unexpected field " + shownKey(item.key()));
        }
    }
    const auto version = doc.find("version");
    if (version == doc.end() || wholeNumber(*version) != 1) return damaged("version is not 1");
    const auto ints = doc.find("ints");
    const auto floats = doc.find("floats");
    if (ints == doc.end() || !ints->is_object()) return damaged("\"ints\" is not an object");
    if (floats == doc.end() || !floats->is_object()) return damaged("\"floats\" is not an object");

    for (const auto& item : ints->items()) {
        if (item.key().empty()) return damaged("an int has an empty key");
        const auto n = wholeNumber(item.value());
        if (!n) return damaged("int " + shownKey(item.key()) + " is not a whole number");
        if (*n < std::numeric_limits<std::int32_t>::min() ||
            *n > std::numeric_limits<std::int32_t>::max()) {
            return damaged("int " + shownKey(item.key()) + " does not fit 32 bits");
        }
        out.data.ints.emplace(item.key(), static_cast<std::int32_t>(*n));
    }
    for (const auto& item : floats->items()) {
        if (item.key().empty()) return damaged("a float has an empty key");
        if (out.data.ints.count(item.key()) != 0) {
            return damaged(shownKey(item.key()) + " is both an int and a float");
        }
        const json& v = item.value();
        if (!v.is_number()) {
            return damaged("float " + shownKey(item.key()) + " is not a number");
        }
        const auto f = toFloat(v.get<double>());
        if (!f) return damaged("float " + shownKey(item.key()) + " is outside the float range");
        out.data.floats.emplace(item.key(), *f);
    }
    return out;
}

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    // Relative values are ignored, as the XDG base directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "mirrorstep";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "mirrorstep";
    }
    return "mirrorstep-data";
}

namespace {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;
    int error = 0;
};

// Reads at most `cap` + 1 bytes, enough to tell an oversized file without loading all of it.
ReadResult readCapped(const std::filesystem::path& path, std::size_t cap) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        r.status =
            (r.error == ENOENT || r.error == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return r;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errno;
            r.status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        r.bytes.append(buffer, static_cast<std::size_t>(n));
        if (r.bytes.size() > cap) {
            r.status = ReadStatus::TooLarge;
            break;
        }
    }
    ::close(fd);
    return r;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder; the file is safe
// either way, so that is not a failure.
void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path dataDir, Log& log)
    : dir_(std::move(dataDir)), path_(dir_ / kFileName), log_(log) {}

LoadOutcome SettingsFile::load(Settings& settings) {
    settings.replaceAll({}, {});
    removeStaleTemps();
    ReadResult read = readCapped(path_, kMaxSettingsBytes);
    switch (read.status) {
        case ReadStatus::Missing:
            return LoadOutcome::Fresh;
        case ReadStatus::Failed:
            keepAside("cannot be read: " + errnoText(read.error));
            return LoadOutcome::Damaged;
        case ReadStatus::TooLarge:
            keepAside("larger than 1 MiB");
            return LoadOutcome::Damaged;
        case ReadStatus::Ok:
            break;
    }
    DecodedSettings decoded = decodeSettings(read.bytes);
    if (!decoded.ok()) {
        keepAside(decoded.damage);
        return LoadOutcome::Damaged;
    }
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    return LoadOutcome::Loaded;
}

// An unreadable file is kept aside too: the next save would otherwise replace it, and it may hold
// the player's progress.
void SettingsFile::keepAside(std::string_view why) {
    const std::filesystem::path aside = dir_ / kDamagedName;
    std::string message =
        "settings file " + path_.string() + " is damaged (" + std::string(why) + "); ";
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        message += "kept aside as " + std::string(kDamagedName);
    } else {
        message += "could not keep it aside (" + errnoText(errno) + ")";
    }
    log_.warning(message + ", starting from defaults");
}

// A writer stopped mid-save leaves its temporary file behind; it never became settings.json, so
// it is dropped. (Another instance saving at this very moment loses that one save, nothing more.)
void SettingsFile::removeStaleTemps() const {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_.empty() ? "." : dir_, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(kTempPrefix)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

bool SettingsFile::save(const Settings& settings) {
    return save(settings.ints(), settings.floats());
}

bool SettingsFile::save(const Settings::IntMap& ints, const Settings::FloatMap& floats) {
    const SaveResult result = write(ints, floats);
    report(result);
    return result.ok();
}

SaveResult SettingsFile::write(const Settings::IntMap& ints,
                               const Settings::FloatMap& floats) const {
    SaveResult r;
    EncodedSettings encoded = encodeSettings(ints, floats);
    r.skippedKeys = std::move(encoded.skippedKeys);
    auto fail = [&r](SaveProblem problem, std::string detail) {
        r.problem = problem;
        r.detail = std::move(detail);
        return std::move(r);
    };

    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    if (ec) {
        return fail(SaveProblem::CreateFolder,
                    "cannot create folder " + dir_.string() + ": " + ec.message());
    }

    std::string temp = (dir_ / kTempPrefix).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail(SaveProblem::CreateTemp, "cannot create a temporary file: " + errnoText(errno));
    }

    SaveProblem problem = SaveProblem::None;
    int error = 0;
    if (!writeAll(fd, encoded.text)) {
        problem = SaveProblem::Write;
        error = errno;
    } else if (::fsync(fd) != 0) {
        problem = SaveProblem::Sync;
        error = errno;
    }
    if (::close(fd) != 0 && problem == SaveProblem::None) {
        problem = SaveProblem::Write;
        error = errno;
    }
    if (problem == SaveProblem::None && ::rename(temp.c_str(), path_.c_str()) != 0) {
        problem = SaveProblem::Replace;
        error = errno;
    }
    if (problem != SaveProblem::None) {
        ::unlink(temp.c_str());
        const char* step = problem == SaveProblem::Replace ? "cannot replace the file: "
                           : problem == SaveProblem::Sync  ? "cannot sync the file: "
                                                           : "cannot write the file: ";
        return fail(problem, step + errnoText(error));
    }
    syncFolder(dir_);
    return r;
}

void SettingsFile::report(const SaveResult& result) {
    for (const std::string& key : result.skippedKeys) {
        if (reportedSkips_.insert(key).second) {
            log_.warning("setting " + shownKey(key) + " cannot be stored in " + path_.string() +
                         " (not a finite number, or not a usable key); it is left out");
        }
    }
    if (!result.ok() && reportedProblems_.insert(result.problem).second) {
        log_.warning("could not save settings to " + path_.string() + " (" + result.detail +
                     "); play goes on");
    }
}

}  // namespace platform
