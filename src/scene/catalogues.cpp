#include "scene/catalogues.h"

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "menu/menu_catalogue.h"

namespace game::scene {

namespace {

std::unique_ptr<MenuCatalogue>& Menu() {
    static std::unique_ptr<MenuCatalogue> menu;
    return menu;
}

}  // namespace

std::string AssetsDirectory() {
    const char* overridden = std::getenv(kAssetsDirVariable);
    if (overridden && *overridden) return overridden;
    return TRATTORIA_ASSETS_DIR;
}

std::string CatalogueDirectory() {
    return engine::PathJoin(AssetsDirectory(), "data");
}

bool LoadCatalogues(std::string* error) {
    if (Menu()) return true;
    Menu() = MenuCatalogue::Load(CatalogueDirectory(), error);
    return Menu() != nullptr;
}

const MenuCatalogue* LoadedMenu() {
    static bool reported = false;
    std::string error;
    if (!LoadCatalogues(&error) && !reported) {
        reported = true;
        engine::Log::Error("The menu catalogue cannot be used: " + error);
    }
    return Menu().get();
}

}  // namespace game::scene
