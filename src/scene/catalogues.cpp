#include "scene/catalogues.h"

#include <cstdlib>
#include <memory>

#include "engine/storage/files.h"
#include "menu/menu_catalogue.h"
#include "scene/game_icons.h"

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
    // The catalogue names its pictures among the game's icons, so they must be known first.
    RegisterGameIcons();
    Menu() = MenuCatalogue::Load(CatalogueDirectory(), error);
    return Menu() != nullptr;
}

const MenuCatalogue* LoadedMenu() {
    return Menu().get();
}

}  // namespace game::scene
