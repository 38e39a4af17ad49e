#include "content/ResultScenes.h"

#include <string>

#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/Format.h"
#include "game/level/TrainController.h"

namespace content {

namespace {

// Goes on to the start scene (which opens the next level to play).
class ResultContinue : public tl::Behaviour<ResultContinue> {
public:
    static void describe(tl::Methods<ResultContinue>& m) { m.add("Continue", &ResultContinue::Continue); }
    void Continue() { engine().scenes().loadScene("Start"); }
};

void resultScreen(tl::Scene& s, const std::string& title, const std::string& detail, glm::vec4 colour) {
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    ui::image(s, canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "", glm::vec4(0.06f, 0.08f, 0.1f, 0.95f));
    ui::label(s, canvas, "Title", {0.5f, 0.5f}, {0, 150}, {1000, 120}, title, 88, colour);
    ui::label(s, canvas, "Detail", {0.5f, 0.5f}, {0, 20}, {1000, 60}, detail, 36);
    auto* next = canvas->addComponent<ResultContinue>();
    ui::button(s, canvas, "ContinueButton", {0.5f, 0.5f}, {0, -150}, {360, 90}, "button", "Continue")->addOnClick(*next, "Continue");
}

std::string failReason(game::FailType type) {
    switch (type) {
    case game::FailType::TimeOut: return "Time is up";
    case game::FailType::Crashed: return "The train crashed";
    case game::FailType::WrongStation: return "Wrong station";
    }
    return "";
}

} // namespace

void buildLevelCompleteScene(tl::Scene& s) {
    const game::TrainController* level = game::TrainController::instance;
    std::string detail;
    if (level) detail = game::str(level->LevelStars) + " of 3 stars, " + game::str(level->TotalXP) + " XP";
    resultScreen(s, "Level complete", detail, glm::vec4(0.4f, 1, 0.4f, 1));
}

void buildLevelFailScene(tl::Scene& s) {
    const game::TrainController* level = game::TrainController::instance;
    resultScreen(s, "Level failed", level ? failReason(level->failTyepe) : "", glm::vec4(1, 0.35f, 0.3f, 1));
}

void buildGroundFailScene(tl::Scene& s) { resultScreen(s, "Derailed", "The train left the rails", glm::vec4(1, 0.35f, 0.3f, 1)); }

} // namespace content
