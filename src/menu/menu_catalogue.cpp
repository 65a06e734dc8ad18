/*
 * Builds the menu data from two files in dependency order: supply items, ingredients, dishes, then
 * recipe packs. Each reader turns names into pointers to objects that earlier readers stored, so
 * the order of the calls in Load cannot change. An entry is filled in and checked as a local
 * object, and joins the catalogue only once Finish accepts it. The first problem stops the
 * reading, and Load then drops the half-built catalogue and returns null.
 */
#include "menu/menu_catalogue.h"

#include <algorithm>

#include "engine/storage/format.h"
#include "engine/ui/icons.h"
#include "frame/catalogue.h"
#include "frame/food_icons.h"
#include "frame/game_icons.h"

namespace game {

namespace {

constexpr float kMaxPrice = 1.0e6f;              // dollars; beyond this a price is a typing slip
constexpr float kMaxDeliverySeconds = 86400.0f;  // a delivery takes at most a day
constexpr int kMaxLevel = 100;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A picture must be a registered code-drawn icon, so a typo shows at start-up, not as an empty badge.
engine::Sprite Picture(CatalogueEntry& entry, std::string_view key) {
    const std::string name = entry.String(key);
    // The Ok test keeps an earlier error of the entry, such as an unreadable field, from being
    // followed by a misleading one about the picture.
    if (entry.Ok() && !engine::ui::HasIcon(name)) entry.Fail("unknown picture " + Quoted(name), key);
    return engine::Sprite(name);
}

// The position in kKindNames is the enum value, so the two lists must keep the same order. The
// match is exact, and on false `kind` is left as it was.
bool KindFromName(std::string_view text, FoodIngredients::IngredientsList& kind) {
    for (int i = 0; i < FoodIngredients::kKindCount; ++i) {
        if (text == FoodIngredients::kKindNames[i]) {
            kind = static_cast<FoodIngredients::IngredientsList>(i);
            return true;
        }
    }
    return false;
}

void ReadSupplyItems(Catalogue& file, MenuCatalogue& out) {
    for (CatalogueEntry& entry : file.Entries("items")) {
        auto item = std::make_unique<OrderItemData>();
        item->itemName = entry.Name("itemName");
        item->itemImage = Picture(entry, "itemImage");
        item->unitPurchasePrice = entry.Number("unitPurchasePrice", 0.0f, kMaxPrice);
        // The range 1 to 255 is what makes the cast lossless; 256 would wrap to 0 units per pack.
        item->itemCount = static_cast<uint8_t>(entry.Int("itemCount", 1, 255));
        item->deliveryTimeInSeconds = entry.Number("deliveryTimeInSeconds", 0.0f, kMaxDeliverySeconds);
        item->isRV = entry.Bool("isRV");
        item->levelToOrder = entry.Int("levelToOrder", 1, kMaxLevel);
        item->unitSalePrice = entry.Number("unitSalePrice", 0.0f, kMaxPrice);
        item->maxUnitSalePrice = entry.Number("maxUnitSalePrice", 0.0f, kMaxPrice);
        // Equal prices pass: a unit price of 5 with a maximum of 5 is accepted, a maximum of 4.5
        // is not.
        if (entry.Ok() && item->maxUnitSalePrice < item->unitSalePrice)
            entry.Fail("maxUnitSalePrice is below unitSalePrice");
        if (!entry.Finish()) return;
        out.supplyItems.push_back(std::move(item));
    }
}

void ReadIngredients(Catalogue& file, MenuCatalogue& out) {
    for (CatalogueEntry& entry : file.Entries("ingredients")) {
        auto ingredient = std::make_unique<FoodIngredients>();
        const std::string kind = entry.Name("kind");
        if (entry.Ok() && !KindFromName(kind, ingredient->ingredientsList))
            entry.Fail("unknown ingredient kind " + Quoted(kind), "kind");
        ingredient->image = Picture(entry, "image");
        const std::string item = entry.String("boxRelated");
        // The plain pointer stays valid while supplyItems grows, because the vector moves its
        // unique_ptrs and not the items they own.
        ingredient->boxRelated = out.FindSupplyItem(item);
        if (entry.Ok() && !ingredient->boxRelated)
            entry.Fail("unknown supply item " + Quoted(item) + " (see supplies.json)", "boxRelated");
        if (!entry.Finish()) return;
        out.ingredients.push_back(std::move(ingredient));
    }
    // The kitchen has a station for every kind: each must be defined.
    for (int i = 0; i < FoodIngredients::kKindCount && file.Ok(); ++i) {
        if (!out.Ingredient(static_cast<FoodIngredients::IngredientsList>(i)))
            file.Fail(std::string("ingredients: the kind ") + Quoted(FoodIngredients::kKindNames[i]) +
                      " is not defined");
    }
}

// Fills food.ingredients in the order the file lists them, then checks the dish as a whole. It
// reports problems only through the entry, so the caller has to test entry.Ok() afterwards. The
// dish's name must already be set, since the last checks read it.
void ReadRecipe(CatalogueEntry& entry, const MenuCatalogue& catalogue, Food& food) {
    for (const std::string& kindName : entry.StringList("ingredients")) {
        FoodIngredients::IngredientsList kind{};
        const FoodIngredients* ingredient =
            KindFromName(kindName, kind) ? catalogue.Ingredient(kind) : nullptr;
        // Covers both a word that is no kind at all and a kind for which the catalogue holds no
        // ingredient.
        if (!ingredient) {
            entry.Fail("unknown ingredient " + Quoted(kindName), "ingredients");
            return;
        }
        // Comparing pointers is enough, because a kind resolves to the same catalogue object each
        // time.
        if (std::find(food.ingredients.begin(), food.ingredients.end(), ingredient) !=
            food.ingredients.end()) {
            entry.Fail("the ingredient " + Quoted(kindName) + " is listed twice", "ingredients");
            return;
        }
        food.ingredients.push_back(ingredient);
    }
    if (!entry.Ok()) return;
    if (food.ingredients.empty()) {
        entry.Fail("a dish needs at least one ingredient", "ingredients");
        return;
    }
    // One base decides the plate model, and the object name must name that model: the pass and
    // the tray restore a plate by the word in the name.
    const auto bases = std::count_if(food.ingredients.begin(), food.ingredients.end(),
                                     [](const FoodIngredients* i) { return i->IsBase(); });
    // Two bases fail as surely as none: a recipe with both Pasta and Meat counts 2 and is refused.
    if (bases != 1) {
        entry.Fail("a dish needs exactly one of Pasta or Meat", "ingredients");
        return;
    }
    // Exactly one base is left at this point, so a dish without Meat is a dish of Pasta.
    const bool meat =
        std::any_of(food.ingredients.begin(), food.ingredients.end(), [](const FoodIngredients* i) {
            return i->ingredientsList == FoodIngredients::IngredientsList::Meat;
        });
    if (meat && !food.IsSteak()) entry.Fail("a dish of Meat needs \"Steak\" in its name", "name");
    if (!meat && !food.IsSpagetti()) entry.Fail("a dish of Pasta needs \"Spagetti\" in its name", "name");
}

void ReadDishes(Catalogue& file, MenuCatalogue& out) {
    for (CatalogueEntry& entry : file.Entries("dishes")) {
        auto food = std::make_unique<Food>();
        food->name = entry.Name("name");
        food->itemName = entry.String("itemName");
        food->itemImage = Picture(entry, "itemImage");
        food->maximumSalePrice = entry.Number("maximumSalePrice", 0.0f, kMaxPrice);
        food->activeFromStart = entry.Bool("activeFromStart");
        food->saveKey = entry.String("saveKey");
        ReadRecipe(entry, out, *food);
        // Leaves before the comparisons below, so they work only on a dish whose fields and recipe
        // were read without error.
        if (!entry.Ok()) return;
        // Compares with the dishes already accepted, so of two clashing dishes the later one in
        // the file is reported.
        for (const auto& other : out.foods) {
            // Two dishes of one display name would share a price key; of one save key, a purchase.
            if (other->itemName == food->itemName)
                entry.Fail("itemName " + Quoted(food->itemName) + " is also " + Quoted(other->name) + "'s",
                           "itemName");
            else if (other->saveKey == food->saveKey)
                entry.Fail("saveKey " + Quoted(food->saveKey) + " is also " + Quoted(other->name) + "'s",
                           "saveKey");
            if (!entry.Ok()) return;
        }
        // Needs the finished recipe, because the minimum comes from the ingredients' cost. A
        // maximum equal to that minimum still passes the check below.
        food->FindMinimumSalePrice();
        if (food->maximumSalePrice < food->minimumSalePrice) {
            entry.Fail("maximumSalePrice is below the ingredients' cost " +
                           engine::FormatGeneral(food->minimumSalePrice),
                       "maximumSalePrice");
        }
        if (!entry.Finish()) return;
        out.foods.push_back(std::move(food));
    }
    // An error already recorded in the file must stay the one reported, not be replaced by the
    // check that follows.
    if (!file.Ok()) return;
    // A seated customer must always find something to order.
    if (std::none_of(out.foods.begin(), out.foods.end(), [](const auto& f) { return f->activeFromStart; }))
        file.Fail("dishes: no dish is activeFromStart, so customers could order nothing");
}

void ReadRecipePacks(Catalogue& file, MenuCatalogue& out) {
    for (CatalogueEntry& entry : file.Entries("recipePacks")) {
        RecipePackData pack;
        const std::string foodName = entry.Name("food");
        pack.food = out.FindFood(foodName);
        if (entry.Ok() && !pack.food) entry.Fail("unknown dish " + Quoted(foodName), "food");
        // The Ok test also guards the pointer: when the dish was not found, the line above has
        // failed the entry and pack.food is not dereferenced.
        if (entry.Ok() && pack.food->activeFromStart)
            entry.Fail("the dish " + Quoted(foodName) + " is available from the start and cannot be sold",
                       "food");
        pack.price = entry.Number("price", 0.0f, kMaxPrice);
        pack.level = entry.Int("level", 1, kMaxLevel);
        pack.belongingPans = entry.StringList("belongingPans");
        for (const std::string& pan : pack.belongingPans) {
            const auto& names = MenuCatalogue::kPanNames;
            if (entry.Ok() && std::find(std::begin(names), std::end(names), pan) == std::end(names))
                entry.Fail("unknown pan " + Quoted(pan), "belongingPans");
        }
        if (!entry.Finish()) return;
        out.recipePacks.push_back(std::move(pack));
    }
}

}  // namespace

// The icons are registered first because Picture rejects a name that has no registered icon.
// `error` may be null, and it is written only on failure.
std::unique_ptr<MenuCatalogue> MenuCatalogue::Load(const std::string& dir, std::string* error) {
    RegisterGameIcons();  // the shared set the catalogue's pictures name
    RegisterFoodIcons();
    auto catalogue = std::make_unique<MenuCatalogue>();
    Catalogue supplies;
    // The file's other sections (box templates, shop lists, limits) are the supplies folder's.
    if (supplies.Open(dir, kSuppliesFile, kFormat,
                      {"items", "orderItems", "ingredientsShop", "restaurantFurniture", "kitchenFurniture",
                       "limitations"}))
        ReadSupplyItems(supplies, *catalogue);
    // One check serves both a file that did not open and an entry that was refused. The menu file
    // is not opened after a supplies error, since its ingredients need the supply items.
    if (!supplies.Ok()) {
        if (error) *error = supplies.Error();
        return nullptr;
    }
    Catalogue menu;
    if (menu.Open(dir, kMenuFile, kFormat, {"ingredients", "dishes", "recipePacks"})) {
        ReadIngredients(menu, *catalogue);
        if (menu.Ok()) ReadDishes(menu, *catalogue);
        if (menu.Ok()) ReadRecipePacks(menu, *catalogue);
    }
    if (!menu.Ok()) {
        if (error) *error = menu.Error();
        return nullptr;
    }
    return catalogue;
}

// Returns the first ingredient of the kind, or null. ReadIngredients relies on that null to find
// kinds the file left out.
const FoodIngredients* MenuCatalogue::Ingredient(FoodIngredients::IngredientsList kind) const {
    for (const auto& ingredient : ingredients) {
        if (ingredient->ingredientsList == kind) return ingredient.get();
    }
    return nullptr;
}

// Looks up the dish's `name`, not the itemName shown to the player; recipe packs refer to dishes
// by it. Null when no dish matches exactly.
Food* MenuCatalogue::FindFood(std::string_view name) const {
    for (const auto& food : foods) {
        if (food->name == name) return food.get();
    }
    return nullptr;
}

// Matches the display name exactly, as this is the item's identity. The catalogue keeps ownership
// of the result.
const OrderItemData* MenuCatalogue::FindSupplyItem(std::string_view itemName) const {
    for (const auto& item : supplyItems) {
        if (item->itemName == itemName) return item.get();
    }
    return nullptr;
}

// Builds a new list on each call. The pointers are borrowed, and index i is the dish at position i
// in `foods`.
std::vector<Food*> MenuCatalogue::FoodPointers() const {
    std::vector<Food*> list;
    list.reserve(foods.size());
    for (const auto& food : foods) list.push_back(food.get());
    return list;
}

}  // namespace game
