// Script commands on the app and its services: pause, resume, quit, relaunch, clock, ads,
// screenshot.
#include "command_handlers.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/storage/format.h"
#include "script_args.h"
#include "session.h"

namespace app {

CommandResult RunPause(CommandContext& context, CommandArgs) {
    context.session.GetWorld().SendAppPause(true);
    return Ok();
}

CommandResult RunResume(CommandContext& context, CommandArgs) {
    context.session.GetWorld().SendAppPause(false);
    return Ok();
}

CommandResult RunQuit(CommandContext& context, CommandArgs) {
    // Quitting stops the session itself; quitRequested records in the context that the stop was
    // asked for, until a relaunch clears it.
    context.session.Quit();
    context.quitRequested = true;
    return Ok();
}

CommandResult RunRelaunch(CommandContext& context, CommandArgs) {
    // After an earlier quit the session is already stopped, so only a running one is quit here
    // before the new start.
    if (context.session.Running()) context.session.Quit();
    std::string error;
    if (!context.session.Start(&error)) return Error("relaunch failed: " + error);
    // Cleared only once Start has succeeded, so a failed relaunch leaves the flag as it was.
    context.quitRequested = false;
    return Ok();
}

CommandResult RunClock(CommandContext& context, CommandArgs args) {
    const std::string& word = args[0];
    // The empty test comes first because word[0] is read next.
    if (word.empty() || word[0] != '+')
        return UsageError(context, "the clock only moves forward, as +SECONDS");
    std::string why;
    const std::optional<double> seconds = ParseNumber(std::string_view(word).substr(1), &why);
    // The sign is tested again after parsing, so a negative number behind the plus is refused;
    // "+90" advances the clock 90 seconds.
    if (!seconds || *seconds < 0.0) return UsageError(context, QuoteInput(word) + " is not +SECONDS");
    engine::WallClock::Advance(*seconds);
    return Ok();
}

CommandResult RunAds(CommandContext& context, CommandArgs args) {
    if (args[0] != "success" && args[0] != "fail") {
        return UsageError(context, QuoteInput(args[0]) + " is neither success nor fail");
    }
    // The cast gives null when the advert service in use is another type, which has no answer to
    // set.
    auto* ads = dynamic_cast<engine::TestAds*>(&engine::Services::RewardedAds());
    if (!ads) return Error("this run does not use the test advert service");
    ads->NextAnswer(args[0] == "success");
    return Ok();
}

CommandResult RunScreenshot(CommandContext& context, CommandArgs args) {
    if (!context.screenshot) return Error("screenshots need the window (this run is headless)");
    // The callback answers with an empty string on success and with the problem otherwise.
    const std::string problem = context.screenshot(Unquote(args[0]));
    return problem.empty() ? Ok() : Error(problem);
}

}  // namespace app
