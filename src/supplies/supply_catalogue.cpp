/*
 * Turns the supplies file's sections into linked tables and gives up at the first problem. Load
 * checks the item names, then reads the templates before the shop lists and limits, because those
 * find their box by asset name among the templates. The links are plain pointers into the
 * templates and the menu catalogue, so the menu must outlive the result.
 */
#include "supplies/supply_catalogue.h"

#include "frame/catalogue.h"

namespace game {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void CheckItemNames(Catalogue& file, const MenuCatalogue& menu) {
    // Testing file.Ok() in the condition ends the loop at the first bad name. A name such as
    // "Salt|Fine" in fourth place is reported as items[3].
    for (size_t i = 0; i < menu.supplyItems.size() && file.Ok(); ++i) {
        const std::string& name = menu.supplyItems[i]->itemName;
        if (name.find_first_of("|;") != std::string::npos) {
            file.Fail("items[" + std::to_string(i) + "] " + Quoted(name) +
                      ": \"|\" and \";\" separate saved orders and may not be in \"itemName\"");
        }
    }
}

void ReadTemplates(Catalogue& file, const MenuCatalogue& menu, SupplyCatalogue& out) {
    std::vector<CatalogueEntry> entries = file.Entries("orderItems");
    out.orderItems.reserve(entries.size());  // ShopEntry points into it
    for (CatalogueEntry& entry : entries) {
        SupplyCatalogue::Template t;
        t.asset = entry.Name("asset");
        const std::string item = entry.String("item");
        t.item = menu.FindSupplyItem(item);
        // The entry.Ok() guard keeps an entry that has already failed, for example on its asset,
        // from getting a second, misleading error about its item.
        if (entry.Ok() && !t.item) entry.Fail("unknown supply item " + Quoted(item), "item");
        for (const auto& other : out.orderItems) {
            // Two boxes of one item: a saved order could not say which one it meant.
            if (entry.Ok() && other.item == t.item)
                entry.Fail("the item " + Quoted(item) + " has a box already (" + other.asset + ")", "item");
        }
        if (!entry.Finish()) return;
        // At most one push per entry fits the reserved space, so no template moves. Growing this
        // vector once the shop lists are read could leave their pointers dangling.
        out.orderItems.push_back(std::move(t));
    }
}

// The position in kKindNames is the enum value, so that table must stay in the enum's order.
// Without a match, kind keeps the value it had.
bool KindFromName(std::string_view text, FoodIngredients::IngredientsList& kind) {
    for (int i = 0; i < FoodIngredients::kKindCount; ++i) {
        if (text == FoodIngredients::kKindNames[i]) {
            kind = static_cast<FoodIngredients::IngredientsList>(i);
            return true;
        }
    }
    return false;
}

void ReadShopList(Catalogue& file, std::string_view section, const MenuCatalogue& menu, bool ingredients,
                  SupplyCatalogue& out, std::vector<SupplyCatalogue::ShopEntry>& list) {
    for (CatalogueEntry& entry : file.Entries(section)) {
        SupplyCatalogue::ShopEntry shop;
        const std::string asset = entry.Name("asset");
        shop.entry = out.Find(asset);
        if (entry.Ok() && !shop.entry)
            entry.Fail("unknown box " + Quoted(asset) + " (see orderItems)", "asset");
        // Furniture lists skip this, so their entries keep a null ingredient.
        if (ingredients) {
            const std::string kindName = entry.String("ingredient");
            FoodIngredients::IngredientsList kind{};
            if (entry.Ok() && !KindFromName(kindName, kind))
                entry.Fail("unknown ingredient kind " + Quoted(kindName), "ingredient");
            if (entry.Ok()) shop.ingredient = menu.Ingredient(kind);
        }
        // One bad entry ends the whole list; Load notices through file.Ok() and skips the sections
        // after it.
        if (!entry.Finish()) return;
        list.push_back(shop);
    }
}

void ReadLimitations(Catalogue& file, SupplyCatalogue& out) {
    for (CatalogueEntry& entry : file.Entries("limitations")) {
        SupplyCatalogue::Limit limit;
        const std::string asset = entry.Name("asset");
        const SupplyCatalogue::Template* t = out.Find(asset);
        if (entry.Ok() && !t) entry.Fail("unknown box " + Quoted(asset) + " (see orderItems)", "asset");
        // The null only avoids a crash here: an entry with an unknown box has failed by now, so
        // Finish returns before it is stored.
        limit.item = t ? t->item : nullptr;
        limit.limit = entry.Int("limit", 1, SupplyCatalogue::kMaxLimit);
        if (!entry.Finish()) return;
        out.limitations.push_back(limit);
    }
}

}  // namespace

std::unique_ptr<SupplyCatalogue> SupplyCatalogue::Load(const std::string& dir, const MenuCatalogue& menu,
                                                       std::string* error) {
    auto catalogue = std::make_unique<SupplyCatalogue>();
    // The menu catalogue has already loaded "items"; it is named here because the same file holds
    // it.
    std::vector<std::string_view> sections = {"items"};
    sections.insert(sections.end(), std::begin(kSections), std::end(kSections));
    Catalogue file;
    if (file.Open(dir, MenuCatalogue::kSuppliesFile, MenuCatalogue::kFormat, sections)) {
        CheckItemNames(file, menu);
        if (file.Ok()) ReadTemplates(file, menu, *catalogue);
        if (file.Ok())
            ReadShopList(file, "ingredientsShop", menu, true, *catalogue, catalogue->ingredientsShop);
        if (file.Ok())
            ReadShopList(file, "restaurantFurniture", menu, false, *catalogue,
                         catalogue->restaurantFurniture);
        if (file.Ok())
            ReadShopList(file, "kitchenFurniture", menu, false, *catalogue, catalogue->kitchenFurniture);
        if (file.Ok()) ReadLimitations(file, *catalogue);
    }
    // Reached by a failed Open as well as by a bad entry. The partly filled catalogue is freed on
    // return, so the caller gets a complete one or null.
    if (!file.Ok()) {
        if (error) *error = file.Error();
        return nullptr;
    }
    return catalogue;
}

// The match is exact, and the result points into orderItems, so it is valid only while the
// catalogue lives and that vector is unchanged.
const SupplyCatalogue::Template* SupplyCatalogue::Find(std::string_view asset) const {
    for (const Template& t : orderItems) {
        if (t.asset == asset) return &t;
    }
    return nullptr;
}

}  // namespace game
