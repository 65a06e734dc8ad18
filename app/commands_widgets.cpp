// Script commands on UI widgets: click, hold, slider. Each goes through the real pointer routing,
// so a widget something covers is not reached.
#include "command_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "script_args.h"
#include "session.h"

namespace app {

CommandResult RunClick(CommandContext& context, CommandArgs args) {
    std::string why;
    engine::GameObject* target = TargetOf(context, args[0], &why);
    if (!target) return Error(why);
    engine::UITestDriver& fingers = context.session.Fingers();
    if (auto* button = target->GetComponent<engine::Button>()) {
        if (!fingers.Click(*button)) {
            return Fail("the click on " + QuoteInput(args[0]) + " did not reach an interactable button");
        }
        return Ok();
    }
    // Not a button (a toggle, a dropdown, a panel's backdrop): whatever is at its middle is clicked.
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return Error(QuoteInput(args[0]) + " is not a widget");
    if (!fingers.ClickAt(*rect)) return Fail(QuoteInput(args[0]) + " is not on screen");
    return Ok();
}

CommandResult RunHold(CommandContext& context, CommandArgs args) {
    std::string why;
    engine::GameObject* target = TargetOf(context, args[0], &why);
    if (!target) return Error(why);
    const std::optional<int64_t> frames = ParseRunSeconds(args[1], &why);
    if (!frames) return UsageError(context, why);
    auto* button = target->GetComponent<engine::Button>();
    if (!button) return Error(QuoteInput(args[0]) + " has no button");
    engine::UITestDriver& fingers = context.session.Fingers();
    if (!fingers.Hold(*button)) {
        fingers.Release();  // a finger that landed on something else comes up at once
        return Fail("the press on " + QuoteInput(args[0]) + " did not reach the button");
    }
    RunFrames(context.session, *frames);
    fingers.Release();
    return Ok();
}

CommandResult RunSlider(CommandContext& context, CommandArgs args) {
    std::string why;
    engine::GameObject* target = TargetOf(context, args[0], &why);
    if (!target) return Error(why);
    const std::optional<double> value = ParseNumber(args[1], &why);
    if (!value) return UsageError(context, why);
    auto* slider = target->GetComponent<engine::Slider>();
    if (!slider) return Error(QuoteInput(args[0]) + " has no slider");
    if (!context.session.Fingers().SetSlider(*slider, static_cast<float>(*value))) {
        return Fail("the slider " + QuoteInput(args[0]) + " is not interactable");
    }
    return Ok();
}

}  // namespace app
