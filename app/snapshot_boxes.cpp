// Snapshot sections "boxes" (every delivered box, furniture boxes included: path, item, saveIndex;
// a product box adds items left, coverOpen, coverType, productType, state and position),
// "boxButtons" (shown, and which picture the cover button wears) and "boxLabel" (shown, and its
// texts).
#include <string>

#include "engine/storage/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "frame/registries.h"
#include "snapshot_sections.h"
#include "supplies/box.h"
#include "supplies/box_buttons.h"
#include "supplies/box_information_ui.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"
#include "supplies/product_box.h"

namespace app {

using engine::Json;

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// cover type. A value outside the enum falls through to the last return and reads the same as a
// real None.
const char* CoverTypeName(game::ProductBox::CoverTypes type) {
    switch (type) {
        case game::ProductBox::CoverTypes::None:
            return "None";
        case game::ProductBox::CoverTypes::Animated:
            return "Animated";
        case game::ProductBox::CoverTypes::SceneObjects:
            return "SceneObjects";
    }
    return "None";
}

// Whatever is not Sauce is reported as RawFood, so a further product type would need its own case
// here to be told apart.
const char* ProductTypeName(game::ProductBox::ProductTypes type) {
    return type == game::ProductBox::ProductTypes::Sauce ? "Sauce" : "RawFood";
}

// Adds its fields to the entry AddBoxList has already begun, which is why product boxes and other
// boxes share one list and differ only in which keys they carry.
void AddProductBox(const game::ProductBox& box, Json& b) {
    b["items"] = box.ItemsLeft();
    b["coverOpen"] = box.coverIsOpen;
    b["coverType"] = CoverTypeName(box.coverType);
    b["productType"] = ProductTypeName(box.productType);
    b["state"] = std::string(box.StateNameText());
}

void AddBoxList(engine::World& world, Json& out) {
    const game::OrderComponents* orders = game::FromScene(&game::SceneRegistry::orderComponents);
    const game::OrderManager* manager = orders ? orders->orderManager.Get() : nullptr;
    // The manager is needed to turn item data into asset names. Without it "boxes" is absent even
    // if boxes exist; with it and no boxes the key is an empty array.
    if (!manager) return;
    Json boxes = Json::Array();
    for (const game::OrderItem* item : world.FindComponents<game::OrderItem>(false)) {
        Json b = Json::Object();
        b["path"] = item->GetGameObject().Path();
        const std::string& asset = manager->AssetNameOf(item->data);
        // The asset name is preferred. If the manager has none for this data, the item's own name
        // is used, and with no data at all the entry still gets an "item" key holding an empty
        // string.
        if (!asset.empty())
            b["item"] = asset;
        else
            b["item"] = item->data ? item->data->itemName : std::string();
        const engine::GameObject& object = item->GetGameObject();
        // Both lookups are optional and independent: an object without a Box component has no
        // "saveIndex", and one without a ProductBox has none of the product fields.
        if (const game::Box* record = object.GetComponent<game::Box>()) b["saveIndex"] = record->saveIndex;
        if (const game::ProductBox* box = object.GetComponent<game::ProductBox>()) AddProductBox(*box, b);
        b["position"] = engine::FromVector3(object.GetTransform().Position());
        boxes.Push(std::move(b));
    }
    out["boxes"] = std::move(boxes);
}

// What the player sees: active, and no group on the way up faded out (a full-screen mode fades the
// button groups rather than deactivating them).
bool Visible(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // The walk starts at the object itself and climbs to the root, so a group on the object counts
    // as well as those above it.
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const engine::CanvasGroup* group = t->GetGameObject().GetComponent<engine::CanvasGroup>();
        if (!group) continue;
        // Alphas are tested one by one and not multiplied: a group at 0.1 still counts as visible,
        // and only one at zero or below hides the object.
        if (group->alpha <= 0.0f) return false;
        // This test has to follow the alpha test, so that a group ignoring its parents can still
        // hide its own content. For example, a group at alpha 1 that ignores parents, under a
        // parent at alpha 0, ends the walk here and the object is visible.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void AddButtons(Json& out) {
    const game::BoxButtons* buttons =
        game::FromScene(&game::SceneRegistry::boxComponents, &game::SimulationBoxComponents::boxButtons);
    if (!buttons) return;
    Json b = Json::Object();
    const engine::GameObject* panel = buttons->buttons.Get();
    b["shown"] = panel && Visible(*panel);
    const engine::Image* picture = buttons->coverImage.Get();
    // Only a picture wearing the closeCover sprite reads "closeCover". Another sprite, or no
    // picture at all, reads "openCover", so the field means something only together with "shown".
    b["cover"] = picture && picture->sprite == buttons->closeCover ? "closeCover" : "openCover";
    out["boxButtons"] = std::move(b);
}

void AddLabel(Json& out) {
    const game::BoxInformationUI* label =
        game::FromScene(&game::SceneRegistry::uiComponents, &game::UIComponents::boxInformationUI);
    if (!label) return;
    Json l = Json::Object();
    const engine::GameObject* card = label->ui.Get();
    const bool shown = card && Visible(*card);
    l["shown"] = shown;
    // The texts are reported only while the card can be seen. Hidden, both are empty strings, so
    // text left on the card from an earlier box is not mistaken for a current label.
    l["name"] = shown && label->name ? label->name->text : std::string();
    l["count"] = shown && label->count ? label->count->text : std::string();
    out["boxLabel"] = std::move(l);
}

}  // namespace

// The three parts look up their own objects and return on their own, so a missing order manager
// leaves out "boxes" but not the buttons or the label.
void AddBoxSections(engine::World& world, Json& out) {
    AddBoxList(world, out);
    AddButtons(out);
    AddLabel(out);
}

}  // namespace app
