// [SECTION] Neighbours (the registries' collaborators)   [SECTION] Creation and contents
// [SECTION] Hands   [SECTION] Cover   [SECTION] Items   [SECTION] Leaving the hands
#include "supplies/product_box.h"

#include <charconv>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/prefs.h"
#include "frame/tags.h"
#include "furnishing/object_placer.h"
#include "kitchen/oven_manager.h"
#include "player/simulation_player.h"
#include "services/vibrations.h"
#include "supplies/box.h"
#include "supplies/box_buttons.h"
#include "supplies/order_item.h"

namespace game {

namespace {

// ---------------------------------------------------------------- [SECTION] Neighbours
float GettingStackSeconds() {
    // Without a registry the time is 0, so callers still get a valid tween duration.
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->gettingStackTimeInSeconds : 0.0f;
}

float SettingStackSeconds() {
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->settingStackTimeInSeconds : 0.0f;
}

int InteractableLayerNow() {
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->interactableObjectLayer : kInteractableObjectLayer;
}

OvenManager* Kitchen() {
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager);
}

void CloseAllBubbles() {
    if (OvenManager* kitchen = Kitchen()) kitchen->CloseAllBubbles();
}

BoxButtons* Buttons() {
    return FromScene(&SceneRegistry::boxComponents, &SimulationBoxComponents::boxButtons);
}

void OpenBoxButtons() {
    if (BoxButtons* buttons = Buttons()) buttons->OpenButtons();
}

void CloseBoxButtons() {
    if (BoxButtons* buttons = Buttons()) buttons->CloseButtons();
}

void CheckCoverImage() {
    if (BoxButtons* buttons = Buttons()) buttons->CheckCoverImage();
}

// Hands the box to the object placer with its placing volume, its renderers and the colour of the
// first one; false when there is no placer to take it.
bool OpenPlacerFor(ProductBox& box) {
    // The colour comes from the first renderer's material; a box with no renderers, or whose first
    // one has no material, goes to the placer as white. A false return obliges the caller to put
    // the box down itself.
    ObjectPlacer* placer = FromScene(&SceneRegistry::objectPlacer);
    if (!placer) return false;
    const engine::MeshRenderer* first = box.renderers.empty() ? nullptr : box.renderers.front().Get();
    const engine::Color colour = first && first->material ? first->material->color : engine::Color::White();
    placer->OpenPlacer(box.placerCollider.Get(), colour, box.renderers, &box.GetGameObject());
    return true;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Creation and contents
void ProductBox::OnCreate() {
    // A Box already assigned in the scene data wins; otherwise the one on this object is used.
    if (!box) box = GetComponent<Box>();
    // A box without a cover counts as open from the start, so code that tests coverIsOpen needs no
    // special case for it.
    if (coverType == CoverTypes::None) coverIsOpen = true;
}

void ProductBox::OnStart() {
    if (const SimulationSceneComponents* scene = SimulationSceneComponents::Instance()) {
        // Both references stay empty when there is no scene registry; JumpToPlayersHand then looks
        // the player up again.
        playerComponents = scene->playerComponents;
        boxComponents = scene->boxComponents;
    }
    LoadSpecifics();
}

int ProductBox::ItemsLeft() const {
    return static_cast<int>(items.size());
}

// The key is the prefix followed by the record's saveIndex, so a box with index 7 reads and writes
// the entry ending in 7. Two boxes sharing an index would overwrite each other's contents.
std::string ProductBox::SaveKey() const {
    const Box* record = box.Get();
    return std::string(kSpecificSaveKey) + std::to_string(record ? record->saveIndex : 0);
}

const OrderItemData* ProductBox::Data() const {
    // The Box record's data takes precedence; the OrderItem on the same object is only the
    // fallback, and the result is null when neither carries any.
    if (const Box* record = box.Get(); record && record->data) return record->data;
    const OrderItem* item = GetComponent<OrderItem>();
    return item ? item->data : nullptr;
}

void ProductBox::LoadSpecifics() {
    if (!box) return;
    const std::string key = SaveKey();
    // No entry means the contents were never saved, so the box keeps its authored items and cover.
    if (!engine::Prefs::HasKey(key)) return;
    const std::string value = engine::Prefs::GetString(key);
    // The whole value is read before any of it is applied: a value that does not read leaves the
    // box as authored rather than half loaded.
    const size_t split = value.find(';');
    const std::string_view countText = std::string_view(value).substr(0, split);
    // For "5;True" the split is at 1, giving "5" and "True". With no semicolon the count text is
    // the whole value and the cover text is empty, which is rejected below.
    const std::string_view coverText =
        split == std::string::npos ? std::string_view() : std::string_view(value).substr(split + 1);
    long long count = -1;
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // The number must fill its text exactly and not be negative: "5" reads, while "5x", "-1" and
    // an empty text do not.
    const bool countReads = error == std::errc() && end == countText.data() + countText.size() && count >= 0;
    const bool coverReads = coverText == "True" || coverText == "False";
    if (split == std::string::npos || !countReads || !coverReads) {
        engine::Log::Warning("Box contents \"" + key + "\" = \"" + value +
                             "\" do not read; the box keeps its full contents");
        return;
    }
    CheckCoverWhenLoaded(coverText);
    // The first `count` items stay; a count above the items keeps them all.
    while (static_cast<long long>(items.size()) > count) {
        // Trimming works from the back, the same end LastItemSend takes from: 8 authored items
        // with a saved count of 5 lose the last three. An entry whose object is already gone is
        // still popped, so the loop ends.
        if (engine::GameObject* item = items.back().Get()) engine::Destroy(item);
        items.pop_back();
    }
}

void ProductBox::CheckCoverWhenLoaded(std::string_view coverState) {
    // The same trigger opens and closes an animated cover, so firing it on a box that is already
    // open would shut it. A saved "False" changes nothing: the cover stays as authored.
    if (coverType == CoverTypes::None || coverState != "True" || coverIsOpen) return;
    coverIsOpen = true;
    if (coverType == CoverTypes::Animated) {
        if (engine::Animator* animator = coverAnimation.Get()) {
            // The opening replays at ten times speed, so a box comes back open within a moment.
            animator->speed = kFastCoverSpeed;
            animator->SetTrigger(kOpenCloseTrigger);
            // The speed has to return to normal after the replay, or later openings and closings
            // by hand would also run at the fast speed.
            Schedule(kResetAnimatorSpeed, kFastCoverSeconds, [this] { ResetAnimatorSpeed(); });
        }
    } else {
        for (const auto& cover : coverObjects)
            if (engine::GameObject* part = cover.Get()) part->SetActive(false);
    }
}

void ProductBox::ResetAnimatorSpeed() {
    if (engine::Animator* animator = coverAnimation.Get()) animator->speed = 1.0f;
}

void ProductBox::SaveSpecifics(int itemCount, bool coverOpen) {
    if (!box) return;
    // LoadSpecifics accepts only this form, a whole number, a semicolon and exactly "True" or
    // "False", so both methods must change together.
    engine::Prefs::SetString(SaveKey(), std::to_string(itemCount) + ";" + (coverOpen ? "True" : "False"));
    engine::Prefs::Flush();
}

// ---------------------------------------------------------------- [SECTION] Hands
namespace {
void SetColliderEnabled(engine::GameObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

// The body stays on the box between uses, switched off while carried: a box taken and thrown in
// the same frame must not meet a body still waiting for its deferred destruction.
void RemoveBody(engine::GameObject& object) {
    if (auto* body = object.GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
}

engine::Rigidbody& GiveBody(engine::GameObject& object) {
    auto* body = object.GetComponent<engine::Rigidbody>();
    if (!body) body = object.AddComponent<engine::Rigidbody>();
    body->SetEnabled(true);
    // A reused body may still hold the motion it had before it was switched off; clearing it makes
    // each drop or throw start from rest.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->WakeUp();
    return *body;
}
}  // namespace

void ProductBox::TakenToPlayersHand() {
    engine::GameObject& self = GetGameObject();
    // Collider and body go off before the jump starts, so physics does not push against the tween
    // or knock the box about while it is carried.
    SetColliderEnabled(self, false);
    RemoveBody(self);
    JumpToPlayersHand();
    // An empty box has nothing to cook with, so no bubble is opened for it. The kitchen picks the
    // bubble by the object's name, which makes that name significant.
    if (!IsBoxEmpty()) {
        if (OvenManager* kitchen = Kitchen()) kitchen->OpenCorrectBubble(self.Name());
    }
}

void ProductBox::JumpToPlayersHand() {
    SimulationPlayerComponents* player = playerComponents.Get();
    if (!player) player = FromScene(&SceneRegistry::playerComponents);
    if (!player) return;
    // FindItem and RemoveThisFromPlayersHand read only this cached reference, so a box taken
    // before OnStart has run must store it here.
    playerComponents = player;
    engine::GameObject& self = GetGameObject();
    self.SetLayer(0);
    player->playersCurrentBoxInHand = this;
    SetState(States::InHand);
    const SimulationPlayer* script = player->playerScript.Get();
    engine::GameObject* stack = script ? script->stackParent.Get() : nullptr;
    engine::Transform& t = GetTransform();
    // A jump or rotation still running from an earlier move would compete with the new one for the
    // transform, so old tweens are stopped before the parent changes.
    engine::tween::KillAll(GetGameObject());
    t.SetParent(stack ? &stack->GetTransform() : nullptr, true);
    const float seconds = GettingStackSeconds();
    engine::Ref<ProductBox> self_ = this;
    engine::tween::LocalJump(t, stackPosition, kHandJumpHeight, 1, seconds).OnComplete([self_] {
        // The box can be thrown, placed or destroyed before the tween ends. The reference covers
        // destruction, and the state test keeps a late callback from opening the buttons for a box
        // no longer held.
        if (ProductBox* held = self_.Get(); held && held->state == States::InHand) OpenBoxButtons();
    });
    engine::tween::LocalRotate(t, stackEulerAngles, seconds).OnComplete([self_] {
        // The hand item is set only once the box has finished turning into place, so
        // playersHandItem is not updated by this pickup until then.
        if (ProductBox* held = self_.Get(); held && held->state == States::InHand) held->FindItem();
    });
}

// Unlike the player's pickup, this leaves the player's hand fields, the box buttons and the
// bubbles alone. The box settles at the local origin of the given parent, and its cover opens on
// arrival if the worker still holds it.
void ProductBox::TakeToWorkersHand(engine::Transform& stackParent) {
    engine::GameObject& self = GetGameObject();
    SetColliderEnabled(self, false);
    RemoveBody(self);
    self.SetLayer(0);
    SetState(States::InWorkerHand);
    engine::Transform& t = GetTransform();
    engine::tween::KillAll(GetGameObject());
    t.SetParent(&stackParent, true);
    const float seconds = GettingStackSeconds();
    engine::Ref<ProductBox> self_ = this;
    engine::tween::LocalJump(t, {}, kWorkerJumpHeight, 1, seconds);
    engine::tween::LocalRotate(t, {}, seconds).OnComplete([self_] {
        if (ProductBox* held = self_.Get(); held && held->state == States::InWorkerHand)
            held->WorkerOpenCover();
    });
}

// ---------------------------------------------------------------- [SECTION] Cover
void ProductBox::OpenCloseCover() {
    if (coverType == CoverTypes::None) return;
    if (coverType == CoverTypes::Animated) {
        if (engine::Animator* animator = coverAnimation.Get()) animator->SetTrigger(kOpenCloseTrigger);
    } else {
        // Each part flips its own active state, so parts that start out different stay different
        // from one another.
        for (const auto& cover : coverObjects)
            if (engine::GameObject* part = cover.Get()) part->SetActive(!part->ActiveSelf());
    }
    // The flag flips before the save, so the stored value is the new state of the cover.
    coverIsOpen = !coverIsOpen;
    CheckCoverImage();
    SaveSpecifics(ItemsLeft(), coverIsOpen);
    Vibrations::Light(false);
}

// One-way counterpart of OpenCloseCover: it can only open, so calling it on an open box neither
// shuts the cover nor writes a save.
void ProductBox::WorkerOpenCover() {
    if (coverType == CoverTypes::None || coverIsOpen) return;
    if (coverType == CoverTypes::Animated) {
        if (engine::Animator* animator = coverAnimation.Get()) animator->SetTrigger(kOpenCloseTrigger);
    } else {
        for (const auto& cover : coverObjects)
            if (engine::GameObject* part = cover.Get()) part->SetActive(false);
    }
    coverIsOpen = true;
    SaveSpecifics(ItemsLeft(), coverIsOpen);
}

// ---------------------------------------------------------------- [SECTION] Items
namespace {
// An item that left the box is gone from it: hidden at once (the worker's deposit does not hide
// it first) and destroyed at the frame's end.
void RetireItem(engine::GameObject* item) {
    if (!item) return;
    item->SetActive(false);
    engine::Destroy(item);
}
}  // namespace

void ProductBox::ItemSend(engine::GameObject& item) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        // Items are matched by object identity, not by name, since a box may hold several alike.
        // The loop must stop after the erase, which invalidates the iterator.
        if (it->Get() == &item) {
            items.erase(it);
            RetireItem(&item);
            break;
        }
    }
    // Saving after the removal stores the new count: sending one of 5 items from an open box
    // writes "4;True". An item not found in the box removes nothing, and the unchanged count is
    // written again.
    SaveSpecifics(ItemsLeft(), coverIsOpen);
    if (IsBoxEmpty()) CloseAllBubbles();
}

void ProductBox::LastItemSend() {
    if (!items.empty()) {
        // The last entry may already be empty; RetireItem ignores null and the entry is dropped
        // all the same, so the count still falls by one.
        RetireItem(items.back().Get());
        items.pop_back();
    }
    SaveSpecifics(ItemsLeft(), coverIsOpen);
    if (IsBoxEmpty()) CloseAllBubbles();
}

void ProductBox::CloseLastItem() {
    // Hides the item but keeps it in the list, so ItemsLeft and the saved count do not change
    // until ItemSend or LastItemSend removes it.
    if (!items.empty())
        if (engine::GameObject* item = items.back().Get()) item->SetActive(false);
}

void ProductBox::FindItem() {
    SimulationPlayerComponents* player = playerComponents.Get();
    // Only the box currently in the player's hands may set the hand item; a late call from another
    // box would otherwise replace it. An empty box sets it to null.
    if (!player || player->playersCurrentBoxInHand.Get() != this) return;
    player->playersHandItem = items.empty() ? nullptr : items.back().Get();
}

bool ProductBox::IsBoxEmpty() const {
    return items.empty();
}

// ---------------------------------------------------------------- [SECTION] Leaving the hands
void ProductBox::RemoveThisFromPlayersHand() {
    SimulationPlayerComponents* player = playerComponents.Get();
    // A box that is not the one held must not clear the hold on another. This also makes a second
    // call harmless.
    if (!player || player->playersCurrentBoxInHand.Get() != this) return;
    player->playersHandItem = nullptr;
    player->playersCurrentBoxInHand = nullptr;
    CloseBoxButtons();
}

void ProductBox::PlayerThrowToFloor() {
    RemoveThisFromPlayersHand();
    const SimulationPlayerComponents* player = playerComponents.Get();
    const engine::GameObject* body = player ? player->player.Get() : nullptr;
    // Releasing the box keeps the cached player reference, so the facing can still be read here.
    // Without a player object the box flies along its own forward direction.
    ThrowToFloor(body ? body->GetTransform().Forward() : GetTransform().Forward());
    Vibrations::Light(false);
}

void ProductBox::WorkerThrowToFloor() {
    // Along the way the stocker faces: the hands the box hangs under.
    const engine::Transform* hands = GetTransform().Parent();
    ThrowToFloor(hands ? hands->Forward() : GetTransform().Forward());
}

void ProductBox::ThrowToFloor(engine::Vector3 forward) {
    engine::GameObject& self = GetGameObject();
    engine::Transform& t = GetTransform();
    engine::tween::KillAll(GetGameObject());
    t.SetParent(nullptr, true);
    // Both pickups put the box on layer 0, so the interactable layer must be restored when it is
    // let go.
    self.SetLayer(InteractableLayerNow());
    SetColliderEnabled(self, true);
    // GiveBody clears the old velocity first, so the force alone decides the throw.
    GiveBody(self).AddForce(forward * kThrowForce, engine::Rigidbody::ForceMode::Force);
    SetState(States::Loose);
    CloseAllBubbles();
}

// Lets the box drop from where it is held: the same release as a throw, but with no force, and the
// bubbles are left as they are.
void ProductBox::LeaveBox() {
    RemoveThisFromPlayersHand();
    engine::GameObject& self = GetGameObject();
    engine::Transform& t = GetTransform();
    engine::tween::KillAll(GetGameObject());
    t.SetParent(nullptr, true);
    SetColliderEnabled(self, true);
    GiveBody(self);
    self.SetLayer(InteractableLayerNow());
    SetState(States::Loose);
}

void ProductBox::PlayerThrowToTrash(engine::Vector3 trashPosition) {
    RemoveThisFromPlayersHand();
    ThrowToTrash(trashPosition);
}

void ProductBox::WorkerThrowToTrash(engine::Vector3 trashPosition) {
    ThrowToTrash(trashPosition);
}

void ProductBox::ThrowToTrash(engine::Vector3 trashPosition) {
    engine::GameObject& self = GetGameObject();
    // Out of the staff's search, the store and the preference store before it even starts to fall.
    self.SetTag("Untagged");
    if (Box* record = box.Get()) record->UnSave();
    engine::Prefs::DeleteKey(SaveKey());
    engine::Prefs::Flush();
    // Leaving the in-hand states makes any late pickup callback do nothing while the box falls.
    SetState(States::ToTrash);
    engine::Transform& t = GetTransform();
    engine::tween::KillAll(GetGameObject());
    t.SetParent(nullptr, true);
    engine::Ref<engine::GameObject> object = &self;
    engine::tween::Jump(t, trashPosition, kTrashJumpHeight, 1, GettingStackSeconds()).OnComplete([object] {
        // The box is destroyed only at the end of the jump, and the reference guards against its
        // being gone by then.
        if (engine::GameObject* landed = object.Get()) engine::Destroy(landed);
    });
    CloseAllBubbles();
}

void ProductBox::PlaceInFloor() {
    RemoveThisFromPlayersHand();
    // The state changes before the placer is asked, so a pickup still finishing no longer opens
    // the buttons or sets the hand item.
    SetState(States::Placing);
    if (!OpenPlacerFor(*this)) {
        // No placer to take it: the box is put down where it is, as a placed one would be.
        Grounded();
        // Grounded does not touch the layer, so the one changed at pickup is restored here.
        GetGameObject().SetLayer(InteractableLayerNow());
    }
    Vibrations::Light(false);
    CloseAllBubbles();
}

void ProductBox::Grounded() {
    engine::GameObject& self = GetGameObject();
    engine::Transform& t = GetTransform();
    // Needed when the box still hangs under the hands, or it would go on moving with them.
    if (t.Parent()) t.SetParent(nullptr, true);
    SetColliderEnabled(self, true);
    GiveBody(self);
    SetState(States::Loose);
}

void ProductBox::PlaceInOtherBoxesPosition(engine::Vector3 position, engine::Vector3 angles) {
    RemoveThisFromPlayersHand();
    engine::GameObject& self = GetGameObject();
    engine::Transform& t = GetTransform();
    engine::tween::KillAll(GetGameObject());
    t.SetParent(nullptr, true);
    const float seconds = SettingStackSeconds();
    // The box is carried to the spot by tweens, not by physics: no body is given here, and one
    // switched off at pickup stays off. The collider and layer are restored at once, before the
    // jump has landed.
    engine::tween::Jump(t, position, kOtherBoxesJumpHeight, 1, seconds);
    engine::tween::Rotate(t, angles, seconds);
    SetColliderEnabled(self, true);
    self.SetLayer(InteractableLayerNow());
    SetState(States::Loose);
}

}  // namespace game
