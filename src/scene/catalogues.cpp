/*
 * Finds the data folder, loads the menu and then the supplies built against it, and keeps both in
 * function-local statics. The getters funnel through LoadCatalogues, so the first one called does
 * the load. A failed load leaves no menu behind, so the next call tries again.
 */
#include "scene/catalogues.h"

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "menu/menu_catalogue.h"
#include "supplies/supply_catalogue.h"

namespace game::scene {

namespace {

std::unique_ptr<MenuCatalogue>& Menu() {
    static std::unique_ptr<MenuCatalogue> menu;
    return menu;
}

std::unique_ptr<SupplyCatalogue>& Supplies() {
    static std::unique_ptr<SupplyCatalogue> supplies;
    return supplies;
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
    if (Menu() && Supplies()) return true;
    std::unique_ptr<MenuCatalogue> menu = MenuCatalogue::Load(CatalogueDirectory(), error);
    if (!menu) return false;
    // The supplies point into the menu: both are kept, or neither.
    Supplies() = SupplyCatalogue::Load(CatalogueDirectory(), *menu, error);
    if (!Supplies()) return false;
    // Moving the pointer leaves the catalogue at the same address, so the supplies' pointers stay
    // valid. Setting the menu last means a kept menu implies kept supplies.
    Menu() = std::move(menu);
    return true;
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

const SupplyCatalogue* LoadedSupplies() {
    return LoadedMenu() ? Supplies().get() : nullptr;
}

}  // namespace game::scene
