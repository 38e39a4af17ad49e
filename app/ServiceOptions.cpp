/*
 * Fills the engine's service settings in two layers, file first and command line second, so an
 * address given as an option wins over the file's.
 */
#include "app/ServiceOptions.h"

#include "app/CommandLine.h"
#include "engine/scene/Engine.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"

namespace app {

void applyServiceOptions(tl::Engine& engine, const Options& options, std::ostream& err) {
    game::ServiceSettings& settings = engine.system<game::ServiceConfig>().settings;
    // With no data directory the file is skipped, and only the options below can change the
    // settings.
    if (!options.dataDir.empty())
        for (const std::string& fault :
             game::loadServiceSettings(options.dataDir / game::kServiceSettingsFile, settings))
            err << "tracklight: " << fault << '\n';
    if (options.commonUrl) settings.commonUrl = *options.commonUrl;
    if (options.menuAdUrl) settings.menuAdUrl = *options.menuAdUrl;
}

} // namespace app
