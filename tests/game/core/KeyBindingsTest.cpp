/*
 * Checks the table that ties driving actions to keys, from its defaults through edits to its
 * stored text. A key belongs to at most one action, and an action holds at most two keys in a
 * fixed order. Edits and text must agree on these rules, because a table that was edited is
 * written with toText and read back with fromText. Loading from the preferences falls back to the
 * defaults when the stored value is absent or bad, and only a bad one is logged.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/KeyBindings.h"
#include "game/core/PrefKeys.h"

namespace {

using game::ControlAction;
using game::KeyBindings;
using tl::Key;

TEST(KeyBindings, DefaultsAreTheDrivingKeys) {
    const KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.keys(ControlAction::ThrottleUp), (std::vector<Key>{Key::W, Key::Up}));
    EXPECT_EQ(b.keys(ControlAction::ThrottleDown), (std::vector<Key>{Key::S, Key::Down}));
    EXPECT_EQ(b.keys(ControlAction::Brake), (std::vector<Key>{Key::Space}));
    EXPECT_EQ(b.keys(ControlAction::TurnLeft), (std::vector<Key>{Key::A, Key::Left}));
    EXPECT_EQ(b.keys(ControlAction::Back), (std::vector<Key>{Key::Back}));
    EXPECT_EQ(b.actionOf(Key::Enter), ControlAction::Confirm);
    // A key without an action gives an empty optional, so callers have to test the result.
    EXPECT_EQ(b.actionOf(Key::Q), std::nullopt);
    // Every action is listed once, under a name that reads back.
    for (ControlAction a : game::allControlActions())
        EXPECT_EQ(game::actionFromName(game::actionName(a)), a);
}

TEST(KeyBindings, BindingAKeyTakesItFromItsOldAction) {
    KeyBindings b = KeyBindings::defaults();
    // Space replaces H in slot 0 of the horn and leaves the brake with no key, which is a valid
    // state.
    b.bind(ControlAction::Horn, 0, Key::Space);
    EXPECT_EQ(b.keys(ControlAction::Horn), (std::vector<Key>{Key::Space}));
    EXPECT_TRUE(b.keys(ControlAction::Brake).empty());
    // Slot 1 of an empty list gives a list of one key, with no gap at slot 0.
    b.bind(ControlAction::Brake, 1, Key::B); // past the end: added
    EXPECT_EQ(b.keys(ControlAction::Brake), (std::vector<Key>{Key::B}));
    b.unbind(ControlAction::ThrottleUp, 0);
    EXPECT_EQ(b.keys(ControlAction::ThrottleUp), (std::vector<Key>{Key::Up}));
    // Slots are 0 and 1, so slot 2 is refused with an exception even though Q is free.
    EXPECT_THROW(b.bind(ControlAction::Horn, 2, Key::Q), std::invalid_argument);

    KeyBindings back;
    std::string error;
    ASSERT_TRUE(KeyBindings::fromText(b.toText(), back, error)) << error;
    EXPECT_EQ(back, b);
}

// An empty list, as in "Brake=", and a wholly empty text are both good. The fault is matched as a
// part of the message, so wording around it may change.
TEST(KeyBindings, StoredTextIsReadOrRefusedWithItsFault) {
    struct Case {
        const char* text;
        const char* fault; // empty: good
    };
    const Case cases[] = {
        {"ThrottleUp=Q;Brake=", ""},
        {"", ""},
        {"ThrottleUp=Q,W,Up", "more than 2 keys"},
        {"Throttle=W", "no action called 'Throttle'"},
        {"Horn=Hoot", "no key called 'Hoot'"},
        {"Horn=H;Brake=H", "the key H is bound twice"},
        {"Horn=H;Horn=J", "given twice"},
        {"garbage", "is not Action=Key"},
    };
    for (const Case& c : cases) {
        KeyBindings b = KeyBindings::defaults();
        std::string error;
        const bool ok = KeyBindings::fromText(c.text, b, error);
        EXPECT_EQ(ok, std::string(c.fault).empty()) << c.text;
        if (!ok) {
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << ": " << error;
            EXPECT_EQ(b, KeyBindings::defaults()) << "a refused text changes nothing";
        }
    }
    // Left-out actions keep their defaults, unless the text gave a default key away.
    KeyBindings b;
    std::string error;
    // A named action's list replaces its default as a whole, so W is dropped while Up stays.
    ASSERT_TRUE(KeyBindings::fromText("ThrottleUp=Q,Up;Brake=", b, error));
    EXPECT_EQ(b.keys(ControlAction::ThrottleUp), (std::vector<Key>{Key::Q, Key::Up}));
    EXPECT_TRUE(b.keys(ControlAction::Brake).empty());
    EXPECT_EQ(b.keys(ControlAction::Horn), (std::vector<Key>{Key::H}));
    EXPECT_EQ(b.keys(ControlAction::ThrottleDown), (std::vector<Key>{Key::S, Key::Down}));
}

TEST(KeyBindings, LoadAndSaveThroughTheStore) {
    tl::Log log;
    tl::Prefs prefs(tl::Prefs::InMemory{}, log);
    EXPECT_EQ(game::loadKeyBindings(prefs, log), KeyBindings::defaults());
    EXPECT_TRUE(log.lines().empty()) << "an absent key is no fault";

    KeyBindings mine = KeyBindings::defaults();
    mine.bind(ControlAction::Horn, 0, Key::Num1);
    ASSERT_TRUE(game::saveKeyBindings(prefs, mine));
    EXPECT_EQ(game::loadKeyBindings(prefs, log), mine);

    // The first pass stores a string with an unknown key name, the second a value of the wrong
    // type. The integer comes last, which is why the final check can read 3.
    for (bool asInt : {false, true}) {
        if (asInt)
            prefs.setInt(game::keys::SettingsKeyBindings, 3);
        else
            prefs.setString(game::keys::SettingsKeyBindings, "Horn=Kazoo");
        // Cleared in each pass, so an error from the first cannot satisfy the checks of the
        // second.
        log.clear();
        EXPECT_EQ(game::loadKeyBindings(prefs, log), KeyBindings::defaults());
        EXPECT_TRUE(log.hasContaining(tl::LogLevel::Error, "SettingsKeyBindings: "));
        EXPECT_TRUE(log.hasContaining(tl::LogLevel::Error, "the default keys are used"));
    }
    EXPECT_EQ(prefs.getInt(game::keys::SettingsKeyBindings), 3)
        << "the bad value is left for the player to see";
}

} // namespace
