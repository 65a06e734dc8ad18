// Script commands on the player and the fingers: goto, look, press, release, touch, untouch,
// stick, swipe, key. A finger or button one command puts down stays down in the session until
// the command that lifts it.
#include <cmath>

#include "command_handlers.h"
#include "engine/input/input.h"
#include "player_control.h"
#include "script_args.h"
#include "session.h"
#include "target.h"

namespace app {

namespace {
constexpr int kSwipeFrames = 10;     // a swipe's drag lasts this many frames
constexpr double kStickReach = 1.0;  // each stick axis runs -1..1

// Goto and look: the game sees the new pose in the frame that follows (its look ray runs per
// frame), so one frame runs before the answer.
template <typename Place>
CommandResult PlacePlayer(CommandContext& context, CommandArgs args, Place place) {
    std::string why;
    // Every refusal returns before the frame below, so a failed goto or look costs no game time.
    engine::GameObject* target = TargetOf(context, args[0], &why);
    if (!target) return Error(why);
    if (!place(context.session.GetWorld(), *target, &why)) return Error(why);
    RunFrames(context.session, 1);
    return Ok();
}

bool IsInteract(const std::string& word) {
    return word == "interact";
}
}  // namespace

engine::GameObject* TargetOf(CommandContext& context, const std::string& word, std::string* why) {
    // Quotes come off here, so handlers pass the word as it was typed and can still show it that
    // way in their messages.
    return ResolveTarget(context.session.GetWorld(), Unquote(word), why);
}

CommandResult RunGoto(CommandContext& context, CommandArgs args) {
    return PlacePlayer(context, args, GotoTarget);
}

CommandResult RunLook(CommandContext& context, CommandArgs args) {
    return PlacePlayer(context, args, LookAtTarget);
}

CommandResult RunPress(CommandContext& context, CommandArgs args) {
    if (!IsInteract(args[0])) return UsageError(context, "there is no button " + QuoteInput(args[0]));
    Session::Held& held = context.session.HeldDown();
    // A second press is refused rather than repeated, so one release always matches one press.
    if (held.interact) return Error("the interact button is already down (release interact first)");
    std::string why;
    if (!SetInteractButton(context.session.Fingers(), context.session.GetWorld(), true, &why)) {
        return Error(why);
    }
    // Set only after the finger has really gone down: when the button is not on screen, the flag
    // stays false and press can be tried again.
    held.interact = true;
    return Ok();
}

CommandResult RunRelease(CommandContext& context, CommandArgs args) {
    if (!IsInteract(args[0])) return UsageError(context, "there is no button " + QuoteInput(args[0]));
    Session::Held& held = context.session.HeldDown();
    if (!held.interact) return Error("the interact button is not down (press interact first)");
    // The lifting path of SetInteractButton returns true before it looks for the button or touches
    // `why`, so null is fine and there is no result to check.
    SetInteractButton(context.session.Fingers(), context.session.GetWorld(), false, nullptr);
    held.interact = false;
    return Ok();
}

CommandResult RunTouch(CommandContext& context, CommandArgs args) {
    std::string why;
    engine::GameObject* target = TargetOf(context, args[0], &why);
    if (!target) return Error(why);
    engine::Vector2 pixels;
    // The pixel is worked out before the old finger is lifted, so a target behind the camera
    // leaves an earlier touch where it was.
    if (!TargetScreenPixel(context.session.GetWorld(), *target, pixels, &why)) return Error(why);
    engine::UITestDriver& fingers = context.session.Fingers();
    Session::Held& held = context.session.HeldDown();
    // A second touch lifts the finger first: one finger, put down somewhere else.
    if (held.touch) fingers.Release(kTouchPointer);
    fingers.PressAtPixels(pixels, kTouchPointer);
    held.touch = true;
    return Ok();
}

CommandResult RunUntouch(CommandContext& context, CommandArgs) {
    Session::Held& held = context.session.HeldDown();
    if (!held.touch) return Error("no finger is down (touch first)");
    context.session.Fingers().Release(kTouchPointer);
    held.touch = false;
    return Ok();
}

CommandResult RunStick(CommandContext& context, CommandArgs args) {
    std::string why;
    const std::optional<double> x = ParseNumber(args[0], &why);
    // Y is parsed only when X was good, so `why` still describes the first bad argument.
    const std::optional<double> y = x ? ParseNumber(args[1], &why) : std::nullopt;
    if (!x || !y) return UsageError(context, why);
    // The limit holds for each axis by itself, so the corner (1, 1) is accepted although it lies
    // further than 1 from the centre.
    if (std::fabs(*x) > kStickReach || std::fabs(*y) > kStickReach) {
        return UsageError(context, "X and Y each run from -1 to 1");
    }
    // All three arguments are checked before the finger goes down, so a usage error cannot leave
    // the stick held.
    const std::optional<int64_t> frames = ParseRunSeconds(args[2], &why);
    if (!frames) return UsageError(context, why);
    engine::UITestDriver& fingers = context.session.Fingers();
    if (!HoldStick(fingers, context.session.GetWorld(), static_cast<float>(*x), static_cast<float>(*y),
                   &why)) {
        return Error(why);
    }
    // The stick stays held for the whole run. Should the game quit partway, RunFrames returns
    // early and the release below still happens.
    RunFrames(context.session, *frames);
    ReleaseStick(fingers);
    return Ok();
}

CommandResult RunSwipe(CommandContext& context, CommandArgs args) {
    std::string why;
    const std::optional<double> dx = ParseNumber(args[0], &why);
    const std::optional<double> dy = dx ? ParseNumber(args[1], &why) : std::nullopt;
    if (!dx || !dy) return UsageError(context, why);
    // Swipe presses, drags and lifts its own finger, so nothing is noted in HeldDown. The drag is
    // an offset in canvas units from a fixed starting point and, unlike the stick, is not limited
    // to -1..1.
    const bool swiped = Swipe(context.session.Fingers(), context.session.GetWorld(), static_cast<float>(*dx),
                              static_cast<float>(*dy), kSwipeFrames, &why);
    return swiped ? Ok() : Error(why);
}

CommandResult RunKey(CommandContext& context, CommandArgs args) {
    const engine::Key key = engine::KeyFromName(Unquote(args[0]).c_str());
    // Checked before anything is pushed, so an unknown name reaches neither the input system nor
    // the frame count.
    if (key == engine::Key::Unknown) return UsageError(context, "unknown key " + QuoteInput(args[0]));
    auto& input = engine::InputSystem::Of(context.session.GetWorld());
    input.PushKey(key, true);
    // Key down and key up each get a frame of their own, so the game can see the key held in one
    // frame and up in the next; the command therefore takes two frames.
    RunFrames(context.session, 1);
    input.PushKey(key, false);
    RunFrames(context.session, 1);
    return Ok();
}

}  // namespace app
