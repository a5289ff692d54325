// Settings kept as text in a key-value store (the browser's local storage): round trips, damaged,
// mistyped and unreadable values, copies kept aside, a guest page, refused writes, and the write
// pacing.
#include "runtime/settings_text_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

using runtime::Log;
using runtime::LogLevel;
using runtime::Settings;
using runtime::SettingsInTextStore;

// A store in memory that can be told to refuse reads or writes.
class FakeStore final : public runtime::TextStore {
public:
    // The transparent comparator lets find take a string_view key without building a std::string
    // for it.
    std::map<std::string, std::string, std::less<>> values;
    bool readBlocked = false;
    bool writeRefused = false;
    // Counts refused writes as well as stored ones, so a test can tell a write that was held back
    // from one that was tried and failed.
    int writeAttempts = 0;

    // A missing key is a successful read that leaves text as it was; false means the store itself
    // could not be read. That keeps "nothing stored yet" apart from "cannot know what is stored".
    bool read(std::string_view key, std::optional<std::string>& text,
              std::string& failure) override {
        if (readBlocked) {
            failure = "SecurityError: storage is blocked";
            return false;
        }
        auto it = values.find(key);
        if (it != values.end()) text = it->second;
        return true;
    }
    // A refused write changes nothing in values, so the text stored before it is still there to be
    // compared.
    bool write(std::string_view key, std::string_view text, std::string& failure) override {
        ++writeAttempts;
        if (writeRefused) {
            failure = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        values[std::string(key)] = std::string(text);
        return true;
    }
};

// Copies kept aside are filed beside this key, under the same name with ".damaged" added, then
// ".damaged-2" when that name is taken.
constexpr const char* kKey = "mirrorstep.settings";

// One browser's storage and log, outliving the objects opened on it. Calling open() again on the
// same Page stands for the next visit: only what reached the store carries over, not what the
// earlier object held in memory.
struct Page {
    FakeStore store;
    Log log;
    Page() { log.capture(); }
    SettingsInTextStore open() {
        // Only highscore has a declared type here. Other keys the tests use, such as starsscore
        // and moves123, are unknown to this reader and keep the type they were filed under.
        return SettingsInTextStore(store, kKey, log, {{"highscore", runtime::SettingType::Int}});
    }
    SettingsInTextStore open(runtime::SettingTypes types) {
        return SettingsInTextStore(store, kKey, log, std::move(types));
    }
    std::size_t warnings() const {
        std::size_t n = 0;
        for (const auto& e : log.captured()) n += e.level == LogLevel::Warning ? 1 : 0;
        return n;
    }
};

TEST(SettingsInTextStore, WhatOnePageStoresTheNextPageReadsBitExact) {
    Page page;
    {
        Settings settings;
        auto stored = page.open();
        stored.load(settings);
        settings.setInt("highscore", 12);
        settings.setInt("starsscore", -3);
        // One float step above 3.2f, so a text rounded to "3.2" would come back as the
        // neighbouring value and fail the exact comparison.
        settings.setFloat("moves123", 3.2000003f);
        settings.setFloat("volume", -0.0f);
        stored.saveNow(settings);
    }
    Settings again;
    page.open().load(again);
    EXPECT_EQ(again.getInt("highscore", 0), 12);
    EXPECT_EQ(again.getInt("starsscore", 0), -3);
    EXPECT_EQ(again.getFloat("moves123", 0.0f), 3.2000003f);
    // -0.0f compares equal to 0.0f, so the sign bit is checked instead. The default of 1.0f has no
    // sign bit, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(again.getFloat("volume", 1.0f)));
    EXPECT_EQ(page.warnings(), 0u);
}

TEST(SettingsInTextStore, DamagedOrMistypedTextIsKeptAsideAndPlayStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // Each text breaks at a different stage: parsing, the expected shape, the range, the type.
    // 4294967296 is 2^32, which would turn into 0 if cut to 32 bits, and 3.5 has no exact int.
    const Case cases[] = {
        {"not JSON", "{\"version\": 1, \"ints\": {"},
        {"wrong shape", "[1, 2, 3]"},
        {"int too large", R"({"version":1,"ints":{"highscore":4294967296},"floats":{}})"},
        {"a fraction where the key is an int",
         R"({"version":1,"ints":{},"floats":{"highscore":3.5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.store.values[kKey] = c.stored;
        Settings settings;
        settings.setInt("highscore", 5);  // whatever was in memory goes
        auto stored = page.open();
        stored.load(settings);
        EXPECT_TRUE(settings.ints().empty());
        EXPECT_EQ(page.warnings(), 1u);
        EXPECT_EQ(stored.keptAsideAs(), "mirrorstep.settings.damaged");
        EXPECT_EQ(page.store.values["mirrorstep.settings.damaged"], c.stored);
        // Play goes on and a change is stored again over the damage.
        settings.setInt("highscore", 7);
        stored.saveNow(settings);
        Settings again;
        page.open().load(again);
        EXPECT_EQ(again.getInt("highscore", 0), 7);
    }
}

// Stars below 0 are no value the game stores: the text is kept aside whole, and the rest of the
// progress plays on and is stored again at once, without them.
TEST(SettingsInTextStore, ACountBelowZeroIsKeptAsideAndTheRestStoredAgain) {
    // -2147483648 fits a 32-bit int, so with the type Int it would be read. Count refuses it for
    // its sign alone, which is why highscore survives instead of the whole text being damage.
    const runtime::SettingTypes types = {{"highscore", runtime::SettingType::Count},
                                         {"starsscore", runtime::SettingType::Count}};
    const std::string text =
        R"({"version":1,"ints":{"highscore":40,"starsscore":-2147483648},"floats":{}})";
    Page page;
    page.store.values[kKey] = text;
    Settings settings;
    auto stored = page.open(types);
    stored.load(settings);
    // The whole map is compared, so starsscore has to be absent, not present as 0.
    EXPECT_EQ(settings.ints(), (Settings::IntMap{{"highscore", 40}}));
    ASSERT_EQ(page.warnings(), 1u);
    EXPECT_NE(page.log.captured()[0].message.find("-2147483648"), std::string::npos);
    EXPECT_EQ(page.store.values["mirrorstep.settings.damaged"], text);
    Settings again;
    // No save was asked for in between, so this page reads what load itself wrote back. Were the
    // refused count still stored, it would be met again and the warnings would rise to 2.
    page.open(types).load(again);
    EXPECT_EQ(again.ints(), (Settings::IntMap{{"highscore", 40}}));
    EXPECT_EQ(page.warnings(), 1u);
}

// 60,000 keys the game does not read, 0.86 MB as stored: laid out for people the page would store
// more than the next page reads. It stores them compact, and the next page has the best.
TEST(SettingsInTextStore, ManyUnknownKeysAreStoredSoTheNextPageReadsThem) {
    std::string unknown;
    for (int i = 0; i < 60000; ++i) {
        // The first key goes without a comma because the text it is joined to already ends in one.
        // A doubled comma would not be JSON, and the test would meet damage instead of size.
        unknown += (i == 0 ? "\"unknown" : ",\"unknown") + std::to_string(i) + "\":1";
    }
    Page page;
    page.store.values[kKey] =
        R"({"version":1,"ints":{"highscore":40,)" + unknown + R"(},"floats":{}})";
    ASSERT_GT(page.store.values[kKey].size(), 800000u);
    Settings settings;
    auto stored = page.open();
    stored.load(settings);
    settings.setInt("highscore", 41);
    stored.saveNow(settings);
    EXPECT_LE(page.store.values[kKey].size(), runtime::kMaxSettingsBytes);
    Settings again;
    page.open().load(again);
    EXPECT_EQ(again.getInt("highscore", 0), 41);
    // The 60,000 unknown keys and highscore: none was dropped to make the text fit.
    EXPECT_EQ(again.ints().size(), 60001u);
    EXPECT_EQ(page.warnings(), 0u);
}

TEST(SettingsInTextStore, AWholeNumberFiledAsAFloatIsReadAsTheIntItsKeyIs) {
    Page page;
    // 7.0 converts to an int exactly, so it is taken without a warning, unlike the 3.5 among the
    // damaged texts.
    page.store.values[kKey] = R"({"version":1,"ints":{},"floats":{"highscore":7.0}})";
    Settings settings;
    page.open().load(settings);
    EXPECT_EQ(settings.getInt("highscore", 0), 7);
    EXPECT_EQ(page.warnings(), 0u);
}

TEST(SettingsInTextStore, KeptAsideCopiesAreNeverReplacedAndTheSameDamageIsKeptOnce) {
    Page page;
    // Takes the first name before the damage is met, so the new copy has to move on to "-2".
    page.store.values["mirrorstep.settings.damaged"] = "older damage";
    page.store.values[kKey] = "{broken";
    Settings settings;
    page.open().load(settings);
    EXPECT_EQ(page.store.values["mirrorstep.settings.damaged"], "older damage");
    EXPECT_EQ(page.store.values["mirrorstep.settings.damaged-2"], "{broken");

    // A page that could not save since meets the same damage again: no third copy.
    Settings again;
    auto second = page.open();
    second.load(again);
    EXPECT_EQ(second.keptAsideAs(), "mirrorstep.settings.damaged-2");
    // The settings key and its two copies. Saving stays on because the damaged text already has a
    // copy aside, so writing over it loses nothing.
    EXPECT_EQ(page.store.values.size(), 3u);
    EXPECT_TRUE(second.saving());
}

TEST(SettingsInTextStore, WhatCannotBeReadOrKeptAsideIsNeverWrittenOver) {
    struct Case {
        const char* name;
        bool readBlocked;
        bool writeRefused;
        std::string stored;
    };
    // In the first case the stored text is good but cannot be read; in the second it can be read,
    // but its copy cannot be stored. Either way a save would destroy the only copy.
    const Case cases[] = {
        {"storage blocked", true, false, R"({"version":1,"ints":{"highscore":9},"floats":{}})"},
        {"damaged, and no room to keep it aside", false, true, "{broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.store.values[kKey] = c.stored;
        page.store.readBlocked = c.readBlocked;
        page.store.writeRefused = c.writeRefused;
        Settings settings;
        auto stored = page.open();
        stored.load(settings);
        EXPECT_TRUE(settings.ints().empty());
        EXPECT_FALSE(stored.saving());

        // The store recovers, the player plays on: nothing replaces what was there.
        page.store.readBlocked = page.store.writeRefused = false;
        // The attempt to keep the damage aside may already have been counted, so later attempts
        // are measured from here and not from 0.
        const int attempts = page.store.writeAttempts;
        settings.setInt("highscore", 1);
        // Both ways of writing are tried, the paced one and the immediate one. The decision taken
        // in load has to stop both, since the store itself would now accept them.
        stored.afterFrame(settings, 10.0);
        stored.saveNow(settings);
        EXPECT_EQ(page.store.writeAttempts, attempts);
        EXPECT_EQ(page.store.values[kKey], c.stored);
        EXPECT_EQ(page.warnings(), 1u);
    }
}

TEST(SettingsInTextStore, AGuestReadsButNeverWritesAndSaysSoOnce) {
    Page page;
    page.store.values[kKey] = R"({"version":1,"ints":{"highscore":9},"floats":{}})";
    Settings settings;
    auto stored = page.open();
    stored.becomeGuest("another page owns the stored progress");
    stored.becomeGuest("another page owns the stored progress");
    stored.load(settings);
    EXPECT_EQ(settings.getInt("highscore", 0), 9);
    settings.setInt("highscore", 12);
    stored.afterFrame(settings, 10.0);
    stored.saveNow(settings);
    EXPECT_EQ(page.store.writeAttempts, 0);
    EXPECT_EQ(page.warnings(), 1u);

    // Damage found by a guest stays where it is, for the owner to keep aside.
    Page other;
    other.store.values[kKey] = "{broken";
    auto guest = other.open();
    // The page becomes a guest before it loads, because load is what keeps damage aside: an owner
    // would write the copy at that point.
    guest.becomeGuest("another page owns the stored progress");
    Settings empty;
    guest.load(empty);
    EXPECT_EQ(other.store.writeAttempts, 0);
    EXPECT_EQ(other.store.values.size(), 1u);
}

TEST(SettingsInTextStore, ARefusedWriteIsReportedOnceAndTriedAgainLater) {
    Page page;
    Settings settings;
    auto stored = page.open();
    stored.load(settings);
    page.store.writeRefused = true;
    double t = 0.0;
    // 300 frames of 1/60 s are 5 seconds, and every frame changes the value, so there is always
    // something to write. Attempts near 0, 1, 2, 3 and 4 seconds make about five; the bounds of 4
    // and 6 leave room for rounding in the summed time.
    for (int frame = 0; frame < 300; ++frame, t += 1.0 / 60.0) {
        settings.setInt("ContScore", frame);
        stored.afterFrame(settings, t);
    }
    EXPECT_EQ(page.warnings(), 1u);
    EXPECT_GE(page.store.writeAttempts, 4);  // about once a second, not every frame
    EXPECT_LE(page.store.writeAttempts, 6);
    EXPECT_EQ(settings.getInt("ContScore", 0), 299);  // memory keeps playing

    page.store.writeRefused = false;
    // Nothing is set after the loop, so the change that was refused must still be pending. The
    // added second puts this frame past the wait since the last attempt, whenever that fell.
    stored.afterFrame(settings, t + 1.0);
    Settings again;
    page.open().load(again);
    EXPECT_EQ(again.getInt("ContScore", 0), 299);
    EXPECT_EQ(page.warnings(), 1u);
}

TEST(SettingsInTextStore, WritesOnlyChangesAtMostOnceASecondUnlessAskedNow) {
    Page page;
    Settings settings;
    auto stored = page.open();
    stored.load(settings);
    stored.afterFrame(settings, 5.0);
    stored.saveNow(settings);
    EXPECT_EQ(stored.writes(), 0u);  // nothing changed

    settings.setInt("starsscore", 1);
    // The unchanged frame at the same time wrote nothing and so started no wait: this first change
    // goes out at once.
    stored.afterFrame(settings, 5.0);
    settings.setInt("starsscore", 2);
    // Half a second after the write of 1, the value 2 is held back and the count stays at 1. It is
    // still pending for saveNow, which makes the second write.
    stored.afterFrame(settings, 5.5);
    EXPECT_EQ(stored.writes(), 1u);
    stored.saveNow(settings);  // a scene load or the page going away does not wait
    EXPECT_EQ(stored.writes(), 2u);
    Settings again;
    page.open().load(again);
    EXPECT_EQ(again.getInt("starsscore", 0), 2);
}

}  // namespace
