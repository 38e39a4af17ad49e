/*
 * A press takes the clipboard text through a chain of checks: it must be present, decode, suit
 * this game and find a launcher. The first check that fails gives its reason and ends the press.
 * Each outcome goes through say, which keeps the text, logs it and shows it as a toast.
 */
#include "game/frontend/RunCodePaste.h"

#include "engine/platform/Clipboard.h"
#include "engine/replay/RunCode.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebView.h"
#include "game/level/BestRuns.h"

namespace game {

void RunCodePaste::describe(tl::Methods<RunCodePaste>& m) {
    m.add("PasteCode", &RunCodePaste::PasteCode);
}

void RunCodePaste::say(const std::string& text) {
    m_said = text;
    engine().log().info(text);
    engine().system<tl::WebView>().showToast(text);
}

void RunCodePaste::PasteCode() {
    const std::string code = engine().system<tl::Clipboard>().text();
    if (code.empty()) {
        say("Copy a run code first, then press here to watch it");
        return;
    }
    const std::variant<tl::Recording, tl::RecordingError> r = tl::decodeRunCode(code);
    if (const auto* e = std::get_if<tl::RecordingError>(&r)) {
        say("Not played: " + e->message);
        return;
    }
    BestRuns& runs = engine().system<BestRuns>();
    // A value here is the reason for refusing the run; an empty optional lets it through.
    if (const std::optional<std::string> why =
            whyNotReplayable(std::get<tl::Recording>(r), runs.gameVersion, runs.contentChecksum,
                             engine().scenes())) {
        say("Not played: " + *why);
        return;
    }
    std::string error;
    if (!runs.launchReplay) {
        say("Replays open from the command line: tracklight --replay-code CODE");
        return;
    }
    // The launcher receives the code text rather than the decoded recording, and `error` is read
    // only when it returns false.
    if (!runs.launchReplay(code, error)) {
        say("The replay could not be opened: " + error);
        return;
    }
    say("Replay of " + std::get<tl::Recording>(r).scene + " opened");
}

} // namespace game
