// The authored catalogues of assets/data/, loaded once per run before the restaurant is built
// and kept until exit: the dishes and ingredients the scene hands to its components are pointers
// into them.
#pragma once

#include <string>

namespace game {
class MenuCatalogue;
class SupplyCatalogue;
}  // namespace game

namespace game::scene {

// The environment variable that points the game at another assets folder (tests, modders).
inline constexpr const char* kAssetsDirVariable = "TRATTORIA_ASSETS_DIR";

// $TRATTORIA_ASSETS_DIR when set and non-empty, else the assets folder of the source tree.
std::string AssetsDirectory();
// AssetsDirectory() + "/data".
std::string CatalogueDirectory();

// Loads every catalogue from CatalogueDirectory() unless loaded already. False on the first
// problem, with `error` naming the file and the entry; nothing is kept then.
bool LoadCatalogues(std::string* error);
// The loaded menu. A scene built without the app's start-up (tests, tools) loads it on first use;
// when that fails the problem is logged once and the result is null.
const MenuCatalogue* LoadedMenu();
// The supply catalogue loaded with it (null when the load failed).
const SupplyCatalogue* LoadedSupplies();

}  // namespace game::scene
