/*
 * Encodes the last recorded run once, when the panel starts, and keeps the text, so the button
 * copies the same code whose beginning is on display. Without a recorded run the panel switches
 * itself off and the code stays empty, which turns a copy into a no-op.
 */
#include "game/frontend/RunCodePanel.h"

#include "engine/platform/Clipboard.h"
#include "engine/replay/RunCode.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/WebView.h"
#include "engine/ui/Text.h"
#include "game/level/BestRuns.h"

namespace game {

void RunCodePanel::describe(tl::Methods<RunCodePanel>& m) {
    m.add("CopyCode", &RunCodePanel::CopyCode);
}

void RunCodePanel::start() {
    const BestRuns* runs = engine().findSystem<BestRuns>();
    if (!runs || !runs->lastRun) {
        gameObject().setActive(false);
        return;
    }
    m_code = tl::encodeRunCode(*runs->lastRun);
    // The label is optional: the code is already stored, so copying works without it.
    if (tl::Text* text = CodeText.get())
        text->setText("RUN CODE  " + m_code.substr(0, 14) + "\u2026  " +
                      std::to_string(m_code.size()) + " characters");
}

void RunCodePanel::CopyCode() {
    if (m_code.empty()) return;
    const bool copied = engine().system<tl::Clipboard>().setText(m_code);
    engine().system<tl::WebView>().showToast(copied ? "Run code copied"
                                                    : "The run code could not be copied");
}

} // namespace game
