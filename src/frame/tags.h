// Tags: scene-object tags that code searches for.
#pragma once

namespace game {

struct Tags {
    static constexpr const char* Customer = "Customer";      // every customer body
    static constexpr const char* ProductBox = "ProductBox";  // delivered product boxes
    static constexpr const char* OrderItem = "OrderItem";    // supply item objects
};

// Names of preference keys shared by several subsystems.
struct Key {
    static constexpr const char* Money = "Money";
    static constexpr const char* Gem = "Gem";
    static constexpr const char* Token = "Token";
    static constexpr const char* isJoystickOpen = "isJoystickOpen";
    static constexpr const char* isVibrationOpen = "isVibrationOpen";
    static constexpr const char* isMusicOpen = "isMusicOpen";
    static constexpr const char* isSoundEffectsOpen = "isSoundEffectsOpen";
    static constexpr const char* FirstOpenGameDay = "FirstOpenGameDay";
};

}  // namespace game
