// PlayerMode: the one way a full-screen panel takes the player's control and gives it back.
//
// Every panel that covers the screen (settings, the day's end and its statistics, the new-day
// reward, and every panel and station screen still to come) calls TakeControl() when it opens and
// GiveControlBack() when it closes:
//   TakeControl()      the look ray off, the looked-at station's outline off and forgotten, movement
//                      and look frozen, the on-screen button groups hidden (in that order, so no
//                      station keeps a frame under the panel);
//   GiveControlBack()  movement and look unfrozen, the look ray on, the button groups shown.
// Control does not nest: the first GiveControlBack() frees the player, however many panels took it.
// Both do nothing in a scene without a registered player (a panel tested on its own, the boot
// scene).
//
// The player (player/SimulationPlayer) implements the two steps and registers itself in the scene
// registry's player holder at its creation, so frame/ and every folder above it reach the player
// without its header.
#pragma once

namespace game {

class PlayerMode {
  public:
    static void TakeControl();
    static void GiveControlBack();

  protected:
    ~PlayerMode() = default;
    virtual void TakePlayerControl() = 0;
    virtual void GivePlayerControlBack() = 0;
};

}  // namespace game
