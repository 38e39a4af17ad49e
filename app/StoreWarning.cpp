/*
 * Polls the settings store for a problem and reports the first one on two channels; a flag set
 * before reporting silences later checks.
 */
#include "app/StoreWarning.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebView.h"

namespace app {

void StoreWarning::check() {
    if (m_said) return;
    const std::string& problem = m_engine.prefs().problem();
    if (problem.empty()) return;
    m_said = true;
    const std::string message = "Progress cannot be saved: " + problem;
    m_err << "tracklight: " << message << '\n';
    m_engine.system<tl::WebView>().showToast(message);
}

} // namespace app
