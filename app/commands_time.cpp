// Script commands that run the game: advance, frames.
#include "command_handlers.h"
#include "script_args.h"
#include "session.h"

namespace app {

void RunFrames(Session& session, int64_t frames) {
    // Running is asked before each step: a game that quits in frame 3 of 10 leaves 7 unrun, and a
    // count of 0 steps nothing.
    for (int64_t i = 0; i < frames && session.Running(); ++i) session.Step();
}

CommandResult RunAdvance(CommandContext& context, CommandArgs args) {
    std::string why;
    // The seconds come back already turned into a frame count, so both time commands share
    // RunFrames and succeed even if the game quits early.
    const std::optional<int64_t> frames = ParseRunSeconds(args[0], &why);
    if (!frames) return UsageError(context, why);
    RunFrames(context.session, *frames);
    return Ok();
}

CommandResult RunFramesCommand(CommandContext& context, CommandArgs args) {
    std::string why;
    const std::optional<int64_t> frames = ParseRunFrames(args[0], &why);
    if (!frames) return UsageError(context, why);
    RunFrames(context.session, *frames);
    return Ok();
}

}  // namespace app
