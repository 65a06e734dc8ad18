// The simulated advert: its overlay, its countdown and its answer.
//
// [SECTION] Layout (reference pixels on the 1920x1080 canvas)   [SECTION] AdvertOverlay
// [SECTION] DesktopAds
#include "engine/device/desktop_ads.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/main_thread.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// ---------------------------------------------------------------- [SECTION] Layout
constexpr Vector2 kCardSize{1100.0f, 680.0f};
constexpr Vector2 kScreenSize{960.0f, 330.0f};  // the stand-in video
constexpr Vector2 kSkipSize{260.0f, 96.0f};
constexpr Vector2 kCloseSize{96.0f, 96.0f};
constexpr float kCardInset = 40.0f;  // from the card's edges to its content
constexpr float kTitleSize = 56.0f, kBodySize = 36.0f, kCountdownSize = 36.0f, kButtonTextSize = 40.0f;
constexpr float kTitleHeight = 80.0f;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.78f};
constexpr Color kCard{0.98f, 0.95f, 0.88f, 1.0f};   // cream plaster
constexpr Color kInk{0.24f, 0.16f, 0.11f, 1.0f};    // walnut
constexpr Color kVideo{0.16f, 0.30f, 0.22f, 1.0f};  // bottle green
constexpr Color kVideoText{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kSkip{0.55f, 0.52f, 0.48f, 1.0f};
constexpr Color kClose{0.80f, 0.38f, 0.24f, 1.0f};  // terracotta

constexpr const char* kTitleText = "Advert";
constexpr const char* kVideoTextLine = "Fresh basil, every morning.\nFrom the market to your plate.";
constexpr const char* kCountdownPattern = "Reward in {0} s";
constexpr const char* kWatchedText = "Reward earned";
constexpr const char* kSkipText = "Skip";

// Half a frame: the countdown compares summed frame times, which drift by microseconds.
constexpr double kTimeTolerance = 1e-4;

// Wrapping is on and alignment stays at the label's default; a caller that needs another
// alignment, as the countdown does, sets it on the returned label.
Label* AddLabel(RectTransform& rect, const char* text, float size, Color color, bool bold = false) {
    auto* label = rect.GetGameObject().AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->wrap = true;
    return label;
}

Image* AddPanel(RectTransform& rect, Color color, Image::Shape shape) {
    auto* image = rect.GetGameObject().AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] AdvertOverlay
float AdvertOverlay::SecondsLeft() const {
    if (state != State::Playing) return 0.0f;
    return static_cast<float>(std::max(0.0, kCountdownSeconds - elapsed));
}

// Runs on every enable, but the frame is recorded only while it is still 0, so disabling and
// enabling the overlay again does not cost the countdown another frame. With nothing elapsed the
// label reads "Reward in 5 s" straight away.
void AdvertOverlay::OnEnable() {
    if (shownOnFrame == 0) shownOnFrame = GetGameObject().GetWorld().GetTime().frameCount;
    ShowCountdown();
}

void AdvertOverlay::OnUpdate() {
    if (state != State::Playing) return;
    const TimeState& time = GetGameObject().GetWorld().GetTime();
    if (time.frameCount == shownOnFrame) return;
    elapsed += time.unscaledDeltaTime;
    // The tolerance ends the countdown on the intended frame: a sum of 4.99995 s plus 0.0001
    // passes 5, where a bare comparison would wait one frame more.
    if (elapsed + kTimeTolerance < kCountdownSeconds) {
        ShowCountdown();
        return;
    }
    // Leaving Playing comes first: from here Skip returns early and ShowCountdown no longer
    // writes, so "Reward earned" stays on the label. The widgets are fetched through their Refs
    // and checked, so a missing one costs only its own update.
    state = State::Watched;
    Answer(true);
    if (Label* label = countdownLabel.Get()) label->text = kWatchedText;
    if (Button* skip = skipButton.Get()) skip->GetGameObject().SetActive(false);
    if (Button* close = closeButton.Get()) close->GetGameObject().SetActive(true);
}

void AdvertOverlay::ShowCountdown() {
    Label* label = countdownLabel.Get();
    if (!label || state != State::Playing) return;
    // Rounds up so the label never shows 0 while time is left: 4.2 s reads 5. Taking the tolerance
    // off first keeps drift from holding a number too long: 4.00005 s becomes 3.99995 and reads 4,
    // not 5.
    const int second = static_cast<int>(std::ceil(SecondsLeft() - kTimeTolerance));
    if (second == shownSecond) return;  // a new text only when the number changes
    shownSecond = second;
    label->text = Format(kCountdownPattern, {std::to_string(second)});
}

// Fails the advert and removes it. Close answers too, but by then the answer is already settled,
// so onFailure is posted once.
void AdvertOverlay::Skip() {
    if (state != State::Playing) return;
    Answer(false);
    Close();
}

void AdvertOverlay::Close() {
    // A watched advert is already answered; one closed while playing counts as skipped.
    Answer(false);
    Destroy(&GetGameObject());
}

// Covers an overlay destroyed by something other than its buttons, so the game still gets an
// answer. After Skip, Close or a full countdown this does nothing.
void AdvertOverlay::OnDestroy() {
    Answer(false);
}

// The first answer wins and later ones are ignored, which lets Skip, Close and OnDestroy all call
// this without checking. After a watched advert, for example, Close's Answer(false) cannot turn
// the reward into a failure.
void AdvertOverlay::Answer(bool success) {
    if (answered) return;
    answered = true;
    std::function<void()> call = success ? std::move(onSuccess) : std::move(onFailure);
    // Both callbacks are let go, the unused one too, so the overlay keeps nothing they captured
    // while a watched advert waits to be closed. The chosen one lives on in the queue.
    onSuccess = nullptr;
    onFailure = nullptr;
    MainThreadCalls::Post(std::move(call));
}

// ---------------------------------------------------------------- [SECTION] DesktopAds
bool DesktopAds::IsAvailable() const {
    // Nothing in this class clears the field when an advert closes, so this relies on the Ref
    // testing empty once the overlay is destroyed.
    return !overlay;
}

AdvertOverlay* DesktopAds::BuildOverlay() {
    CreationBatch batch;  // wake the widgets once their fields are set

    RectTransform* root = ui::CreateUIObject("AdvertOverlay");
    GameObject& rootObject = root->GetGameObject();
    auto* canvas = rootObject.AddComponent<Canvas>();
    canvas->sortOrder = AdvertOverlay::kSortOrder;
    rootObject.AddComponent<CanvasGroup>();
    auto* overlay = rootObject.AddComponent<AdvertOverlay>();

    // The backdrop takes every touch: nothing behind the advert can be pressed.
    RectTransform* backdrop = ui::CreateUIObject("Backdrop", root);
    backdrop->Stretch();
    AddPanel(*backdrop, kBackdrop, Image::Shape::Rectangle);

    RectTransform* card = ui::CreateUIObject("Card", root);
    card->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    AddPanel(*card, kCard, Image::Shape::RoundedRectangle);

    RectTransform* title = ui::CreateUIObject("Title", card);
    // The width leaves out both insets and the close button: 1100 - 80 - 96 = 924.
    title->Place({0.5f, 1.0f}, {0.0f, -kCardInset},
                 {kCardSize.x - 2.0f * kCardInset - kCloseSize.x, kTitleHeight});
    AddLabel(*title, kTitleText, kTitleSize, kInk, true);

    RectTransform* video = ui::CreateUIObject("Video", card);
    // Sits 30 above the card's centre, which leaves more room below for the countdown and Skip
    // row.
    video->Place({0.5f, 0.5f}, {0.0f, 30.0f}, kScreenSize);
    // The video is only a picture and takes no touches itself; the backdrop behind it still keeps
    // them from the game.
    AddPanel(*video, kVideo, Image::Shape::RoundedRectangle)->raycastTarget = false;
    RectTransform* videoText = ui::CreateUIObject("Text", video);
    videoText->Stretch(kCardInset);
    AddLabel(*videoText, kVideoTextLine, kBodySize, kVideoText);

    RectTransform* countdown = ui::CreateUIObject("Countdown", card);
    // Fills the bottom row up to Skip. Three insets are taken off, for the left edge, the gap and
    // the right edge: 1100 - 120 - 260 = 720.
    countdown->Place({0.0f, 0.0f}, {kCardInset, kCardInset},
                     {kCardSize.x - 3.0f * kCardInset - kSkipSize.x, kSkipSize.y});
    // Starts empty because OnEnable writes the first number once the overlay wakes.
    Label* countdownLabel = AddLabel(*countdown, "", kCountdownSize, kInk);
    countdownLabel->alignment = Label::Align::Left;

    RectTransform* skip = ui::CreateUIObject("AdvertOverlay.skipButton", card);
    skip->Place({1.0f, 0.0f}, {-kCardInset, kCardInset}, kSkipSize);
    AddPanel(*skip, kSkip, Image::Shape::RoundedRectangle);
    auto* skipButton = skip->GetGameObject().AddComponent<Button>();
    RectTransform* skipText = ui::CreateUIObject("Text", skip);
    skipText->Stretch();
    AddLabel(*skipText, kSkipText, kButtonTextSize, kVideoText, true);

    RectTransform* close = ui::CreateUIObject("AdvertOverlay.closeButton", card);
    close->Place({1.0f, 1.0f}, {-kCardInset / 2.0f, -kCardInset / 2.0f}, kCloseSize);
    Image* closeImage = AddPanel(*close, kClose, Image::Shape::Circle);
    closeImage->sprite = Sprite("close", kCard);
    auto* closeButton = close->GetGameObject().AddComponent<Button>();
    close->GetGameObject().SetActive(false);  // appears once the advert was watched

    // These must be set before the batch ends: OnEnable writes through countdownLabel, and a label
    // missing then would stay blank until the next update.
    overlay->skipButton = skipButton;
    overlay->closeButton = closeButton;
    overlay->countdownLabel = countdownLabel;
    // The handlers capture a plain pointer to the overlay, so the overlay holds the subscriptions
    // itself and they go when it goes.
    overlay->skipClicked = skipButton->onClick.Subscribe([overlay] { overlay->Skip(); });
    overlay->closeClicked = closeButton->onClick.Subscribe([overlay] { overlay->Close(); });

    // A scene load while the advert plays must not take it away.
    World::Current().KeepAcrossLoads(&rootObject);
    return overlay;
}

// A refused request is answered through the queue as well, so the caller's handler never runs
// before Show returns, whichever way it goes.
void DesktopAds::Show(std::function<void()> onSuccess, std::function<void()> onFailure) {
    if (overlay) {
        Log::Warning("Adverts: one is already showing; this request fails");
        MainThreadCalls::Post(std::move(onFailure));
        return;
    }
    // With no world the overlay has nowhere to live. The failure then waits in the queue's
    // worldless list until a world steps its queue.
    if (!World::CurrentOrNull()) {
        Log::Warning("Adverts: no game is running; this request fails");
        MainThreadCalls::Post(std::move(onFailure));
        return;
    }
    AdvertOverlay* shown = BuildOverlay();
    // Setting the callbacks after the overlay was built is early enough: OnEnable only writes the
    // countdown, and an answer takes a later update, a button press or destruction.
    shown->onSuccess = std::move(onSuccess);
    shown->onFailure = std::move(onFailure);
    overlay = shown;
    Log::Info(Format("Adverts: showing a simulated advert ({0} s, or skip)",
                     {std::to_string(static_cast<int>(AdvertOverlay::kCountdownSeconds))}));
}

}  // namespace engine
