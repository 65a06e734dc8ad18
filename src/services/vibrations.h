// Vibrations: the haptic pulses of the game's actions.
//
// Each operation plays its preset only while "isVibrationOpen" is not 0 (a missing key counts as
// on) and `isAI` is false: staff share the player's code paths and must not buzz the phone. Game
// code passes false.
#pragma once

#include <string_view>

namespace game {

class Vibrations {
  public:
    static void Light(bool isAI);
    static void Soft(bool isAI);
    static void Medium(bool isAI);
    static void Heavy(bool isAI);
    static void Rigid(bool isAI);
    static void Selection(bool isAI);
    static void Succes(bool isAI);
    static void Warning(bool isAI);
    static void Failure(bool isAI);
    static void Stack(bool isAI);
    static void Buy(bool isAI);
    static void GetMoney(bool isAI);
    static void SpendMoney(bool isAI);

  private:
    static void Play(std::string_view preset, bool isAI);
};

}  // namespace game
