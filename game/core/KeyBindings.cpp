/*
 * Maps each control action to a short list of keys, answers input queries through that map, and
 * converts it to and from one line of text kept in the preferences. A single static table supplies
 * names, labels and default keys, and its row order ties it to the enumerator values. Loading
 * passes the stored text through fromText, which checks it entry by entry, and any error brings
 * back the defaults. Both bind and fromText keep a key on at most one action, which lets actionOf
 * stop at its first hit.
 */
#include "game/core/KeyBindings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

// The name is what toText writes and fromText looks up, so renaming one makes stored texts with
// the old name fail to load. The label is handed out only through actionLabel and can change
// freely.
struct ActionInfo {
    ControlAction action;
    std::string_view name;
    std::string_view label;
    std::vector<tl::Key> defaults;
};

// Rows must stand in enumerator order: actionName and actionLabel index by value, while
// actionFromName searches. Being a local static, the table is built on first use.
const std::array<ActionInfo, kControlActionCount>& actionTable() {
    using tl::Key;
    static const std::array<ActionInfo, kControlActionCount> table = {{
        {ControlAction::ThrottleUp, "ThrottleUp", "Throttle up", {Key::W, Key::Up}},
        {ControlAction::ThrottleDown, "ThrottleDown", "Throttle down", {Key::S, Key::Down}},
        {ControlAction::Brake, "Brake", "Brake", {Key::Space}},
        {ControlAction::Horn, "Horn", "Horn", {Key::H}},
        {ControlAction::Camera, "Camera", "Camera view", {Key::C}},
        {ControlAction::TurnLeft, "TurnLeft", "Left branch", {Key::A, Key::Left}},
        {ControlAction::TurnRight, "TurnRight", "Right branch", {Key::D, Key::Right}},
        {ControlAction::Pause, "Pause", "Pause", {Key::P}},
        {ControlAction::Back, "Back", "Back", {Key::Back}},
        {ControlAction::Confirm, "Confirm", "Press the pop-up's button", {Key::Enter}},
    }};
    return table;
}

std::size_t at(ControlAction action) {
    return static_cast<std::size_t>(action);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Returns at least one part, and keeps empty ones: "" gives one, "a;;b" gives three. After a
// trailing separator, from equals the length, which substr accepts and returns as a last empty
// part.
std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t to = s.find(by, from);
        parts.push_back(trimmed(s.substr(from, to == std::string_view::npos ? to : to - from)));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

} // namespace

const std::array<ControlAction, kControlActionCount>& allControlActions() {
    static const std::array<ControlAction, kControlActionCount> all = [] {
        std::array<ControlAction, kControlActionCount> a{};
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = actionTable()[i].action;
        return a;
    }();
    return all;
}

std::string_view actionName(ControlAction action) {
    return at(action) < kControlActionCount ? actionTable()[at(action)].name : "?";
}

std::string_view actionLabel(ControlAction action) {
    return at(action) < kControlActionCount ? actionTable()[at(action)].label : "?";
}

std::optional<ControlAction> actionFromName(std::string_view name) {
    for (const ActionInfo& info : actionTable())
        if (info.name == name) return info.action;
    return std::nullopt;
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    for (const ActionInfo& info : actionTable())
        b.m_keys[at(info.action)] = info.defaults;
    return b;
}

// The checked access throws std::out_of_range for a value that is no action, where actionName
// would return "?".
const std::vector<tl::Key>& KeyBindings::keys(ControlAction action) const {
    return m_keys.at(at(action));
}

std::optional<ControlAction> KeyBindings::actionOf(tl::Key key) const {
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (std::find(m_keys[i].begin(), m_keys[i].end(), key) != m_keys[i].end())
            return static_cast<ControlAction>(i);
    return std::nullopt;
}

// Takes the key from whichever action holds it before placing it, so it never serves two. The slot
// is tested first, so a bad one throws with the bindings unchanged. Binding W to slot 1 of {W, Up}
// first leaves {Up}, then appends W, giving {Up, W}.
void KeyBindings::bind(ControlAction action, std::size_t slot, tl::Key key) {
    if (slot >= kKeysPerAction)
        throw std::invalid_argument("KeyBindings::bind: an action has places 0 and 1 only, not " +
                                    std::to_string(slot));
    for (std::vector<tl::Key>& keys : m_keys)
        std::erase(keys, key);
    std::vector<tl::Key>& keys = m_keys.at(at(action));
    // Appends only when the list is no longer than slot, so it cannot outgrow kKeysPerAction; slot
    // 1 of an empty list lands in slot 0.
    if (slot < keys.size())
        keys[slot] = key;
    else
        keys.push_back(key);
}

// Later keys move down: removing slot 0 of {W, Up} leaves Up in slot 0. A slot with no key is
// ignored.
void KeyBindings::unbind(ControlAction action, std::size_t slot) {
    std::vector<tl::Key>& keys = m_keys.at(at(action));
    if (slot < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(slot));
}

// One of the action's keys is enough, and an action without keys is never held.
bool KeyBindings::held(const tl::Input& input, ControlAction action) const {
    const std::vector<tl::Key>& k = keys(action);
    return std::any_of(k.begin(), k.end(), [&](tl::Key key) { return input.getKey(key); });
}

bool KeyBindings::pressed(const tl::Input& input, ControlAction action) const {
    const std::vector<tl::Key>& k = keys(action);
    return std::any_of(k.begin(), k.end(), [&](tl::Key key) { return input.getKeyDown(key); });
}

bool KeyBindings::released(const tl::Input& input, ControlAction action) const {
    const std::vector<tl::Key>& k = keys(action);
    return std::any_of(k.begin(), k.end(), [&](tl::Key key) { return input.getKeyUp(key); });
}

// An action without keys is still written, as "Horn=". Leaving it out would make fromText give it
// its default keys again, and the player's unbinding would be lost on the next load.
std::string KeyBindings::toText() const {
    std::string text;
    for (const ActionInfo& info : actionTable()) {
        if (!text.empty()) text += ';';
        text += info.name;
        text += '=';
        const std::vector<tl::Key>& keys = m_keys[at(info.action)];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) text += ',';
            text += tl::keyName(keys[i]);
        }
    }
    return text;
}

bool KeyBindings::fromText(std::string_view text, KeyBindings& out, std::string& error) {
    // Everything is collected here and moved to out only at the end, so a failed parse leaves the
    // caller's bindings as they were.
    KeyBindings read;
    std::array<bool, kControlActionCount> given{};
    std::vector<tl::Key> used;
    for (std::string_view entry : split(text, ';')) {
        if (entry.empty()) continue;
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            error = "'" + std::string(entry) + "' is not Action=Key";
            return false;
        }
        const std::string_view name = trimmed(entry.substr(0, eq));
        const std::optional<ControlAction> action = actionFromName(name);
        if (!action) {
            error = "no action called '" + std::string(name) + "'";
            return false;
        }
        if (given[at(*action)]) {
            error = "the action " + std::string(name) + " is given twice";
            return false;
        }
        given[at(*action)] = true;
        std::vector<tl::Key>& keys = read.m_keys[at(*action)];
        const std::string_view list = trimmed(entry.substr(eq + 1));
        // The action is already marked as given, so an empty list keeps it unbound and the
        // defaults below pass it over.
        if (list.empty()) continue;
        for (std::string_view keyText : split(list, ',')) {
            const std::optional<tl::Key> key = tl::keyFromName(keyText);
            if (!key) {
                error =
                    "no key called '" + std::string(keyText) + "' (for " + std::string(name) + ")";
                return false;
            }
            // The list of used keys spans all entries, so a repeat is refused within one action as
            // well as between two.
            if (std::find(used.begin(), used.end(), *key) != used.end()) {
                error = "the key " + std::string(keyText) + " is bound twice";
                return false;
            }
            if (keys.size() == kKeysPerAction) {
                error = std::string(name) + " has more than " + std::to_string(kKeysPerAction) +
                        " keys";
                return false;
            }
            used.push_back(*key);
            keys.push_back(*key);
        }
    }
    // Actions the text leaves out (an older text, a newer game) keep their default keys where
    // those are still free.
    for (const ActionInfo& info : actionTable()) {
        if (given[at(info.action)]) continue;
        // If the text gives W to the horn and omits ThrottleUp, ThrottleUp gets only Up.
        for (tl::Key key : info.defaults)
            if (std::find(used.begin(), used.end(), key) == used.end()) {
                read.m_keys[at(info.action)].push_back(key);
                used.push_back(key);
            }
    }
    out = std::move(read);
    return true;
}

KeyBindings loadKeyBindings(const tl::Prefs& prefs, tl::Log& log) {
    KeyBindings bindings = KeyBindings::defaults();
    if (!prefs.hasKey(keys::SettingsKeyBindings)) return bindings;
    const std::optional<tl::Prefs::Value> stored = prefs.get(keys::SettingsKeyBindings);
    // A stored value of another type gives null here and is reported like a malformed text. The
    // preference itself is not changed by a failed load.
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    std::string error = text ? "" : "it is not a text";
    if (text && KeyBindings::fromText(*text, bindings, error)) return bindings;
    log.error("SettingsKeyBindings: " + error + "; the default keys are used");
    return KeyBindings::defaults();
}

bool saveKeyBindings(tl::Prefs& prefs, const KeyBindings& bindings) {
    return prefs.setString(keys::SettingsKeyBindings, bindings.toText());
}

} // namespace game
