// The colours of the restaurant: a warm trattoria (terracotta floor, cream plaster, dark walnut,
// bottle-green accents, brass), a kitchen in steel greys and white tiles, a street in asphalt and
// paving grey.
//
// Outdoors, surfaces are lit by the morning sun (1.4) and the ambient light: a face turned up gets
// about 1.8 times its colour, a wall facing the sun about 1.25, a wall in the shade about 0.6, so
// the colours of roads and pavements here are much darker than they read on screen. Indoors the
// sun does not reach: the room's ambient (about 1) and the lamps light a floor at about its colour,
// a wall at 0.85 of it and a ceiling at 0.7, so room colours are close to what the screen shows.
#pragma once

#include "engine/core/math.h"

namespace game::palette {

using engine::Color;

// ---- dining room
inline constexpr Color kTerracotta = Color::Bytes(174, 84, 60);
inline constexpr Color kTerracottaDark = Color::Bytes(150, 70, 50);
inline constexpr Color kPlaster = Color::Bytes(240, 228, 200);
// The brightest and the darkest the plaster may read on screen, at any hour: a wall right under a
// lamp, and one in a corner the lamps do not reach.
inline constexpr Color kPlasterHighlight = Color::Bytes(250, 238, 210);
inline constexpr Color kPlasterShade = Color::Bytes(166, 150, 122);
inline constexpr Color kCeiling = Color::Bytes(246, 238, 218);
inline constexpr Color kWalnut = Color::Bytes(98, 62, 40);
inline constexpr Color kWalnutDark = Color::Bytes(70, 44, 30);
inline constexpr Color kBottleGreen = Color::Bytes(30, 92, 58);
inline constexpr Color kBottleGreenDark = Color::Bytes(20, 64, 40);
inline constexpr Color kBrass = Color::Bytes(204, 162, 76);
inline constexpr Color kLinen = Color::Bytes(246, 242, 232);
inline constexpr Color kRunnerRed = Color::Bytes(172, 42, 38);
inline constexpr Color kGlassGreen = Color::Bytes(46, 110, 70);
inline constexpr Color kPaintingSky = Color::Bytes(116, 160, 196);
inline constexpr Color kPaintingHill = Color::Bytes(120, 150, 72);
inline constexpr Color kPaintingSun = Color::Bytes(236, 180, 80);
inline constexpr Color kChalkboard = Color::Bytes(40, 48, 44);
inline constexpr Color kLampShade = Color::Bytes(36, 96, 62);
inline constexpr Color kLampGlow = Color(1.0f, 0.80f, 0.50f);  // emission of a lit bulb or shade
inline constexpr Color kPotTerracotta = Color::Bytes(176, 90, 56);
inline constexpr Color kLeaf = Color::Bytes(64, 124, 58);
inline constexpr Color kLeafDark = Color::Bytes(44, 96, 46);

// ---- kitchen and staff room
inline constexpr Color kSteel = Color::Bytes(176, 180, 186);
inline constexpr Color kSteelDark = Color::Bytes(96, 100, 108);
inline constexpr Color kWhiteTile = Color::Bytes(242, 242, 238);
inline constexpr Color kKitchenFloor = Color::Bytes(150, 154, 162);
inline constexpr Color kKitchenFloorDark = Color::Bytes(126, 130, 138);
inline constexpr Color kBurner = Color::Bytes(40, 40, 44);
inline constexpr Color kLocker = Color::Bytes(52, 110, 80);
inline constexpr Color kPlate = Color::Bytes(250, 250, 248);
inline constexpr Color kStoveButtonGreen = Color::Bytes(60, 190, 90);
inline constexpr Color kStoveButtonRed = Color::Bytes(210, 60, 50);

// ---- food (pooled plates)
inline constexpr Color kSteak = Color::Bytes(120, 66, 40);
inline constexpr Color kPasta = Color::Bytes(240, 214, 130);
inline constexpr Color kTomato = Color::Bytes(196, 44, 32);
inline constexpr Color kParsley = Color::Bytes(60, 140, 50);
inline constexpr Color kLeftovers = Color::Bytes(150, 104, 70);

// ---- stains: brown-grey, a little transparent so the tiles show through at the edges
inline constexpr Color kStainDark = Color(0.16f, 0.13f, 0.10f, 0.9f);
inline constexpr Color kStainMid = Color(0.22f, 0.18f, 0.14f, 0.84f);
inline constexpr Color kStainGrey = Color(0.26f, 0.25f, 0.23f, 0.78f);

// The light a ceiling gets back from the lit floor and tables under it (added rgb).
inline constexpr Color kCeilingBounce = Color(0.12f, 0.11f, 0.09f);
// Light the houses' shaded fronts get from the sunlit street by day (added rgb; the day cycle fades it).
inline constexpr Color kHouseBounce = Color(0.14f, 0.12f, 0.09f);

// ---- outside
inline constexpr Color kFacade = Color::White();  // building materials: the day cycle drives their colour
inline constexpr Color kHouseOchre = Color::Bytes(236, 196, 128);
inline constexpr Color kHouseSalmon = Color::Bytes(232, 164, 136);
inline constexpr Color kHouseYellow = Color::Bytes(240, 222, 160);
inline constexpr Color kHouseSage = Color::Bytes(184, 200, 160);
inline constexpr Color kRoofTile = Color::Bytes(170, 82, 52);
inline constexpr Color kAsphalt = Color::Bytes(42, 44, 50);
inline constexpr Color kPaving = Color::Bytes(100, 100, 100);
inline constexpr Color kPavingDark = Color::Bytes(84, 84, 86);
inline constexpr Color kCurb = Color::Bytes(118, 118, 118);
inline constexpr Color kRoadMark = Color::Bytes(128, 130, 134);
inline constexpr Color kTrunk = Color::Bytes(100, 72, 50);
inline constexpr Color kCrown = Color::Bytes(78, 132, 62);
inline constexpr Color kCrownDark = Color::Bytes(58, 108, 52);
inline constexpr Color kWindowGlass = Color(0.58f, 0.74f, 0.82f, 0.30f);
inline constexpr Color kDarkWindow = Color::Bytes(54, 70, 86);
inline constexpr Color kWindowLight = Color(0.78f, 0.56f, 0.28f);  // emission of a lit window at night
inline constexpr Color kShutter = Color::Bytes(46, 104, 72);
inline constexpr Color kAwning = Color::Bytes(34, 100, 62);
inline constexpr Color kLampPost = Color::Bytes(34, 52, 44);

// ---- light
inline constexpr Color kSunlight = Color(1.0f, 0.93f, 0.80f);
inline constexpr Color kAmbient = Color(0.70f, 0.66f, 0.63f);
// Outdoors at night: the ambient the day cycle blends to (a dusky blue).
inline constexpr Color kNightAmbient = Color(0.22f, 0.25f, 0.36f);
// Rooms: the sun does not reach inside; this warm light does, at every hour (rgb times intensity).
inline constexpr Color kDiningAmbient = Color(1.08f, 1.03f, 0.96f);
inline constexpr Color kKitchenAmbient = Color(0.98f, 0.98f, 0.96f);
// Lamps: warm incandescent light (rgb; the lamps' intensities scale it).
inline constexpr Color kLampLight = Color(1.0f, 0.80f, 0.56f);
inline constexpr float kStreetLampNight = 0.9f;  // a street lamp's intensity at night
inline constexpr float kStreetLampRange = 9.0f;  // metres

// ---- interface
inline constexpr Color kHudPill = Color(0.10f, 0.07f, 0.05f, 0.62f);
inline constexpr Color kHudText = Color::Bytes(255, 248, 232);
inline constexpr Color kCard = Color::Bytes(250, 244, 230);
inline constexpr Color kCardRow = Color::Bytes(238, 226, 204);
inline constexpr Color kCardText = Color::Bytes(70, 44, 30);
inline constexpr Color kBackdrop = Color(0.05f, 0.04f, 0.03f, 0.62f);
inline constexpr Color kCurtain = Color(0.06f, 0.07f, 0.12f, 0.0f);  // starts clear: faded in between days
inline constexpr Color kButtonGreen = Color::Bytes(44, 140, 80);
inline constexpr Color kButtonRed = Color::Bytes(196, 70, 56);
inline constexpr Color kBadge = Color::Bytes(250, 240, 218);
inline constexpr Color kInk = Color::Bytes(70, 44, 30);
inline constexpr Color kFrameGreen = Color::Bytes(40, 220, 90);
inline constexpr Color kGainGreen = Color::Bytes(90, 230, 110);
inline constexpr Color kExpBlue = Color::Bytes(120, 190, 255);
inline constexpr Color kStarGold = Color::Bytes(246, 196, 64);
inline constexpr Color kEnergy = Color::Bytes(255, 206, 60);
inline constexpr Color kSwitchTrack = Color::Bytes(150, 136, 118);
// A refusal ("Clean restaurant first!") reads as a warning, not as a success: amber; failures red.
inline constexpr Color kWarningAmber = Color::Bytes(226, 146, 34);
inline constexpr Color kWarningRed = Color::Bytes(204, 62, 52);
inline constexpr Color kProfitGreen = Color::Bytes(40, 150, 72);
inline constexpr Color kProfitRed = Color::Bytes(190, 52, 40);
inline constexpr Color kProfitZero = Color::Bytes(120, 108, 96);
inline constexpr Color kLoadingBackground = Color::Bytes(120, 52, 34);
inline constexpr Color kLoadingTrack = Color(0.0f, 0.0f, 0.0f, 0.35f);

}  // namespace game::palette
