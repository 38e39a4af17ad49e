/*
 * Reads the balance from the preferences on each refresh, keeping no copy, and does nothing if its
 * object has no Text.
 */
#include "game/core/BalanceLabel.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"

namespace game {

void BalanceLabel::onEnable() {
    refresh();
}

void BalanceLabel::refresh() {
    if (tl::Text* text = gameObject().getComponent<tl::Text>())
        text->setText(str(engine().prefs().getInt(keys::TotalMoney)));
}

} // namespace game
