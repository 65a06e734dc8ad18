// The settings panel: the four switches in the preference store, the ambient music, the joystick
// overlay, and the player handed over while the panel is open.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "frame/music_components.h"
#include "frame/registries.h"
#include "frame/settings.h"
#include "frame/tags.h"
#include "player/clickable_ui_list.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "services/game_sounds.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

// Runs Settings in a scene built in code. Build wires the registry, ambient source, player, panel
// and four switch rows; the tests then press switches or open the panel and read the outcome from
// Prefs, sliders, audio source and canvas groups. Stored switches must be written after the
// fixture is constructed and before Build, because Settings has read them by the time Build
// returns. A press changes the stored value at once, but the slider needs a step of the world. The
// volume is neither 0 nor 1, so restoring it cannot be mistaken for muting or full volume.
constexpr float kSceneAmbientVolume = 0.7f;

struct Switch {
    Slider* slider = nullptr;
    Button* button = nullptr;  // on the slider's parent
};

// The game scene's part that Settings talks to: the scene registry with the music and the player,
// the panel with its four switch rows, and (optionally) the joystick overlay.
struct SettingsFixture {
    // Declared before the world, so it is set up first and is still there while the world is torn
    // down.
    game_test::Sandbox sandbox;
    World world;
    Settings* settings = nullptr;
    AudioSource* ambient = nullptr;
    GameObject* panel = nullptr;
    // The object that carries the joystick button, kept separately because the whole row is hidden
    // when there is no overlay.
    GameObject* joystickRow = nullptr;
    Button* settingsButton = nullptr;
    CanvasGroup* overlay = nullptr;
    CanvasGroup* clickable = nullptr;
    MovementController* movement = nullptr;
    Switch joystick, music, effects, vibration;

    // Builds the scene; keys written before it are what the store holds at launch.
    void Build(bool withOverlay = true) {
        // Covers the whole of Build, so the links between objects are complete before the batch
        // ends. The tests look at the results right after Build, without a step.
        CreationBatch batch;
        auto* scene = CreateObject("SceneComponents")->AddComponent<SimulationSceneComponents>();

        GameObject* musicObject = CreateObject("Music");
        auto* musicComponents = musicObject->AddComponent<MusicComponents>();
        ambient = musicObject->AddComponent<AudioSource>();
        // Comes before the clip is asked for by name on the next line.
        game::RegisterGameSounds();
        ambient->clip = Synth::Clip("ambience");
        ambient->loop = true;
        // Set while the scene is being built, so this is the volume Settings finds and remembers
        // in startingAmbientVolume.
        ambient->volume = kSceneAmbientVolume;
        musicComponents->ambientSource = ambient;
        scene->musicComponents = musicComponents;

        GameObject* playerObject = CreateObject("Player");
        auto* player = playerObject->AddComponent<SimulationPlayer>();
        movement = playerObject->AddComponent<MovementController>();
        player->movementController = movement;
        auto* playerComponents = CreateObject("PlayerComponents")->AddComponent<SimulationPlayerComponents>();
        playerComponents->playerScript = player;
        scene->playerComponents = playerComponents;
        auto* ui = CreateObject("UIComponents")->AddComponent<UIComponents>();
        auto* list = CreateObject("ClickableUIs")->AddComponent<ClickableUIList>();
        clickable = CreateObject("InteractGroup")->AddComponent<CanvasGroup>();
        // The group that opening the panel must blank and closing it must bring back.
        list->clickableUIs.emplace_back(clickable);
        ui->clickableUIList = list;
        scene->uiComponents = ui;

        GameObject* root = CreateObject("Settings");
        settings = root->AddComponent<Settings>();
        panel = CreateObject("Panel", &root->GetTransform());
        // The panel starts closed, so the rows are made under an inactive parent. Their sliders
        // must show the stored values all the same.
        panel->SetActive(false);
        settingsButton = CreateObject("SettingsButton", &root->GetTransform())->AddComponent<Button>();
        joystick = MakeSwitch("Joystick");
        music = MakeSwitch("Music");
        effects = MakeSwitch("Effects");
        vibration = MakeSwitch("Vibration");
        // Needs the joystick row, so it comes after MakeSwitch.
        joystickRow = &joystick.button->GetGameObject();
        settings->settingsObjects = panel;
        settings->settingsButton = settingsButton;
        settings->joystickSlider = joystick.slider;
        settings->musicSlider = music.slider;
        settings->effectsSlider = effects.slider;
        settings->vibrationSlider = vibration.slider;
        // Without the overlay joystickCanvas is left as it was, which is the case where the
        // joystick row gets hidden.
        if (withOverlay) {
            overlay = CreateObject("JoystickOverlay")->AddComponent<CanvasGroup>();
            settings->joystickCanvas = overlay;
        }
    }

    // A row of the panel: its button, and the slider under it.
    Switch MakeSwitch(const char* name) {
        // The panel must exist by now, as the row is created under it.
        GameObject* row = CreateObject(name, &panel->GetTransform());
        Switch s;
        s.button = row->AddComponent<Button>();
        s.slider = CreateObject("Slider", &row->GetTransform())->AddComponent<Slider>();
        return s;
    }
};

}  // namespace

TEST(Settings, FirstLaunchWritesTheFourSwitchesOnShowsThemOnAndStartsTheAmbientMusic) {
    SettingsFixture f;
    f.Build();
    for (const char* key :
         {Key::isJoystickOpen, Key::isVibrationOpen, Key::isMusicOpen, Key::isSoundEffectsOpen}) {
        // The fallback of -1 tells a key that was never written from one stored as 0.
        EXPECT_EQ(Prefs::GetInt(key, -1), 1) << key;
    }
    for (Slider* s : {f.joystick.slider, f.music.slider, f.effects.slider, f.vibration.slider}) {
        EXPECT_EQ(s->Value(), 1.0f);
    }
    // No keys were stored, so this is a first launch, and the music starts without a press.
    EXPECT_TRUE(f.ambient->IsPlaying());
    EXPECT_FLOAT_EQ(f.settings->startingAmbientVolume, kSceneAmbientVolume);
    EXPECT_FLOAT_EQ(f.ambient->volume, kSceneAmbientVolume);
    EXPECT_TRUE(Settings::IsMusicOpen());
    EXPECT_TRUE(Settings::IsSoundEffectsOpen());
}

TEST(Settings, PressingMusicTwiceRestoresTheStartingAmbientVolumeAndTheMusicPlays) {
    SettingsFixture f;
    f.Build();
    f.settings->OpenCloseMusicSound();
    EXPECT_EQ(Prefs::GetInt(Key::isMusicOpen, -1), 0);
    EXPECT_EQ(f.ambient->volume, 0.0f);
    EXPECT_FALSE(Settings::IsMusicOpen());
    f.ambient->Stop();  // switching on again must also start music that is not playing
    // Lets the first press finish its slide before the second one.
    f.world.Step(kFrame);

    f.settings->OpenCloseMusicSound();
    EXPECT_EQ(Prefs::GetInt(Key::isMusicOpen, -1), 1);
    // The source's own volume is 0 at this point, so the value has to come from
    // startingAmbientVolume.
    EXPECT_FLOAT_EQ(f.ambient->volume, kSceneAmbientVolume);
    EXPECT_TRUE(f.ambient->IsPlaying());
}

TEST(Settings, ALaunchWithMusicOffSilencesTheAmbientButRemembersTheSceneVolume) {
    SettingsFixture f;
    // Two stored keys are enough to make this a later launch; the joystick and vibration keys stay
    // missing.
    Prefs::SetInt(Key::isMusicOpen, 0);
    Prefs::SetInt(Key::isSoundEffectsOpen, 0);
    f.Build();
    EXPECT_FALSE(f.ambient->IsPlaying()) << "not a first launch";
    EXPECT_EQ(f.ambient->volume, 0.0f);
    // Taken from the scene before the source was silenced. Remembering the 0 instead would leave
    // the music mute after the next press.
    EXPECT_FLOAT_EQ(f.settings->startingAmbientVolume, kSceneAmbientVolume);
    EXPECT_EQ(f.music.slider->Value(), 0.0f);
    EXPECT_EQ(f.effects.slider->Value(), 0.0f);
    EXPECT_EQ(f.vibration.slider->Value(), 1.0f) << "a missing key among present ones is still written on";
    EXPECT_FALSE(Settings::IsSoundEffectsOpen());

    // This press has to do two things: bring the volume back and start a source that never played.
    f.settings->OpenCloseMusicSound();
    EXPECT_FLOAT_EQ(f.ambient->volume, kSceneAmbientVolume);
    EXPECT_TRUE(f.ambient->IsPlaying());
}

// Each switch: the stored value flips at the press; the slider slides with its button disabled.
struct SwitchCase {
    const char* name;
    void (Settings::*press)();
    const char* key;
    // A pointer to a member, not to a Switch, because the table of cases is built before any
    // fixture exists.
    Switch SettingsFixture::*row;
};

// Runs the same test body once for each of the four switches listed below.
class SettingsSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SettingsSwitch, WhileTheSliderSlidesItsButtonIsDisabledAndTheKeyAlreadyChanged) {
    const SwitchCase& c = GetParam();
    SettingsFixture f;
    f.Build();
    // Picks this case's row out of the fixture, after Build has filled it in.
    const Switch& row = f.*(c.row);
    (f.settings->*(c.press))();
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 0) << "stored at the press";
    EXPECT_FALSE(row.button->interactable) << "a second press must wait for the slide";
    // Still at the old end: the press starts the slide, and only a step of the world moves it.
    EXPECT_EQ(row.slider->Value(), 1.0f);

    f.world.Step(kFrame);  // 0.01 s: one frame
    EXPECT_EQ(row.slider->Value(), 0.0f);
    EXPECT_TRUE(row.button->interactable);

    (f.settings->*(c.press))();
    f.world.Step(kFrame);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 1);
    EXPECT_EQ(row.slider->Value(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FourSwitches, SettingsSwitch,
                         ::testing::Values(SwitchCase{"Joystick", &Settings::OpenCloseJoystick,
                                                      Key::isJoystickOpen, &SettingsFixture::joystick},
                                           SwitchCase{"Music", &Settings::OpenCloseMusicSound,
                                                      Key::isMusicOpen, &SettingsFixture::music},
                                           SwitchCase{"Effects", &Settings::OpenCloseEffectsSound,
                                                      Key::isSoundEffectsOpen, &SettingsFixture::effects},
                                           SwitchCase{"Vibration", &Settings::OpenCloseVibration,
                                                      Key::isVibrationOpen, &SettingsFixture::vibration}),
                         [](const ::testing::TestParamInfo<SwitchCase>& p) {
                             // Ends up in the test's name, where GoogleTest wants unique names
                             // made of letters and digits.
                             return std::string(p.param.name);
                         });

TEST(Settings, AValueWrittenByHandCountsAsOnAndTheNextPressTurnsItOff) {
    SettingsFixture f;
    // Neither 0 nor 1. It counts as on, so the press below must store 0; plain arithmetic such as
    // 1 - 7 would give -6.
    Prefs::SetInt(Key::isVibrationOpen, 7);
    Prefs::SetInt(Key::isMusicOpen, 7);
    // Opened before Build, because the warnings are logged while Settings starts up.
    LogCapture log;
    f.Build();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"isMusicOpen\" holds 7")) << "a corrected value is named";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"isVibrationOpen\" holds 7"));
    EXPECT_TRUE(Settings::IsMusicOpen()) << "on, as the slider shows it";
    f.settings->OpenCloseVibration();
    EXPECT_EQ(Prefs::GetInt(Key::isVibrationOpen, -1), 0);
}

TEST(Settings, TheJoystickOverlayFollowsItsSwitchAndStillExistsWhenInvisible) {
    SettingsFixture f;
    f.Build();
    EXPECT_EQ(f.overlay->alpha, 1.0f);
    f.settings->OpenCloseJoystick();
    EXPECT_EQ(f.overlay->alpha, 0.0f);
    // The switch works through alpha alone, so the overlay object stays active and can be shown
    // again.
    EXPECT_TRUE(f.overlay->GetGameObject().ActiveSelf());
    EXPECT_TRUE(f.joystickRow->ActiveSelf());
}

TEST(Settings, WithoutAJoystickOverlayTheRowIsHiddenAndTheKeyStillWritten) {
    SettingsFixture f;
    f.Build(false);
    EXPECT_FALSE(f.joystickRow->ActiveSelf());
    // A missing overlay hides the row but does not skip the first-launch write.
    EXPECT_EQ(Prefs::GetInt(Key::isJoystickOpen, -1), 1);
    EXPECT_TRUE(f.music.button->GetGameObject().ActiveSelf());
}

TEST(Settings, ThePanelTakesThePlayerOverAndGivesItBack) {
    SettingsFixture f;
    f.Build();
    f.settings->OpenSettings();
    EXPECT_TRUE(f.panel->ActiveSelf());
    EXPECT_FALSE(f.settingsButton->interactable);
    // The player is reached through the scene registry that Build filled: scene, playerComponents,
    // playerScript, movementController.
    EXPECT_TRUE(f.movement->freeze);
    EXPECT_EQ(f.clickable->alpha, 0.0f);
    // Alpha only hides the group; interactable has to go off too, or it could still take input.
    EXPECT_FALSE(f.clickable->interactable);

    // Each of the five changes made by opening is undone, so the player can move and interact
    // again.
    f.settings->CloseSettings();
    EXPECT_FALSE(f.panel->ActiveSelf());
    EXPECT_TRUE(f.settingsButton->interactable);
    EXPECT_FALSE(f.movement->freeze);
    EXPECT_EQ(f.clickable->alpha, 1.0f);
    EXPECT_TRUE(f.clickable->interactable);
}
