/*
 * Turns a press on a key box into a new binding: Capture remembers the box, update waits for a key
 * to go down and hands the changed bindings to PlayerInput, and refresh redraws the captions. One
 * flat index stands for an action and a slot, so the boxes and the captured index must follow the
 * same order. The panel itself keeps only the awaited index; the bindings are read from
 * PlayerInput again at each redraw.
 */
#include "game/frontend/KeyBindingsPanel.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInput.h"

namespace game {

namespace {

constexpr const char* kHint = "Tap a key's box, then press the key you want";

// With two keys per action, index 5 gives action 5 / 2 = 2, and slotAt gives 5 % 2 = 1. Neither
// checks its range, so an index from outside must pass validIndex first, as in Capture.
ControlAction actionAt(int index) {
    return allControlActions()[static_cast<std::size_t>(index) / KeyBindings::kKeysPerAction];
}
std::size_t slotAt(int index) {
    return static_cast<std::size_t>(index) % KeyBindings::kKeysPerAction;
}
bool validIndex(int index) {
    return index >= 0 &&
           index < static_cast<int>(kControlActionCount * KeyBindings::kKeysPerAction);
}

} // namespace

void KeyBindingsPanel::describe(tl::Methods<KeyBindingsPanel>& m) {
    m.add("Capture", &KeyBindingsPanel::Capture);
    m.add("ResetKeys", &KeyBindingsPanel::ResetKeys);
}

void KeyBindingsPanel::remapReferences(const tl::CloneMap& map) {
    for (auto& t : KeyTexts)
        map.remap(t);
    map.remap(Hint);
}

void KeyBindingsPanel::onEnable() {
    m_capture.reset();
    refresh();
}

void KeyBindingsPanel::onDisable() {
    m_capture.reset();
}

void KeyBindingsPanel::Capture(int index) {
    if (!validIndex(index)) return;
    m_capture = index;
    refresh();
}

void KeyBindingsPanel::ResetKeys() {
    engine().system<PlayerInput>().setBindings(KeyBindings::defaults());
    m_capture.reset();
    refresh();
}

void KeyBindingsPanel::cancelCapture() {
    m_capture.reset();
    refresh();
}

void KeyBindingsPanel::update() {
    if (!m_capture) return;
    const tl::Input& keys = engine().system<tl::Input>();
    // Keys are tried in the order of their numbers and the first hit returns, so two keys going
    // down in one frame bind just the lower-numbered one.
    for (std::size_t k = 0; k < tl::kKeyCount; ++k) {
        const auto key = static_cast<tl::Key>(k);
        // The back key cancels the wait; the settings page hears it (cancelCapture).
        if (key == tl::Key::Back || !keys.getKeyDown(key)) continue;
        auto& input = engine().system<PlayerInput>();
        KeyBindings bindings = input.bindings();
        bindings.bind(actionAt(*m_capture), slotAt(*m_capture), key);
        input.setBindings(bindings);
        m_capture.reset();
        refresh();
        return;
    }
}

void KeyBindingsPanel::refresh() {
    const KeyBindings& bindings = engine().system<PlayerInput>().bindings();
    for (int i = 0; i < static_cast<int>(KeyTexts.size()); ++i) {
        tl::Text* text = KeyTexts[static_cast<std::size_t>(i)].get();
        if (!text) continue;
        const std::vector<tl::Key>& keys = bindings.keys(actionAt(i));
        std::string caption = "-";
        if (slotAt(i) < keys.size()) caption = tl::keyName(keys[slotAt(i)]);
        // Set last so that the mark covers the old key's name; with no capture the empty optional
        // equals no index.
        if (m_capture == i) caption = "?";
        text->setText(caption);
    }
    if (tl::Text* hint = Hint.get())
        hint->setText(m_capture ? "Press the new key; the back key keeps the old one" : kHint);
}

} // namespace game
