// The calls the kitchen's sides, pass and sink make on their neighbours in this folder (the
// player's tray, the kitchen plate, the ticket board, a finished plate's dish), gathered in one
// place: each is one null-safe call through the registries, so the stations read as their rules
// and a missing neighbour (a small test fixture without a tray or a board) reads as "nothing
// there".
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class Food;
class FoodRecipe;
class Tray;

namespace links {

// ---- the player's hand
// Whether the player carries a product box (the registry's box in hand, or the box the kitchen's
// box hook reports).
bool PlayerHoldsBox();

// ---- the player's tray (SimulationPlayerComponents.tray)
void CloseTray();
void OpenTray();
// Shown again when it holds a plate / hidden when it holds none.
void CheckTrayNotEmpty();
void CheckTrayEmpty();
bool TrayHasFreePlace();
// The plate on the first occupied place, or null.
engine::GameObject* TrayNextPlate();
void TakePlateToTray(engine::GameObject& plate);
// The first dirty plate on the current tray, or null.
engine::GameObject* TrayDirtyPlate();
// Whether `plate` sits on the player's current tray.
bool IsOnPlayersTray(const engine::GameObject& plate);

// ---- a worker's tray
bool TrayHasFreePlace(Tray& tray);
void WorkerGettingPlate(Tray& tray, engine::GameObject& plate);

// ---- the kitchen plate (KitchenComponents.kitchenPlate)
// Whether a base has been placed (the plate has a model).
bool KitchenPlateHasModel();
// The dish the plate's ingredients make, or null (the plate shows its own warnings).
const Food* RecogniseDish();
void SendPlateToPass(const Food& dish);
void ClearKitchenPlate();

// ---- the ticket board (FoodComponents.foodCanvasScrollView)
// A ready ticket of `dish` that is not in a tray yet, or null.
FoodRecipe* ReadyTicketFor(const Food* dish);
// The tickets are matched again against the plates in the scene (one was thrown away).
void RematchTickets();

// ---- a finished plate's FinalFood (its first child)
const Food* PlateDish(const engine::GameObject& plate);
void SetPlateDish(engine::GameObject& plate, const Food* dish);
// Every ingredient slot hidden.
void ResetPlate(engine::GameObject& plate);

}  // namespace links
}  // namespace game
