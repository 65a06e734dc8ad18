// The handlers of the script commands, one function each, grouped by file: commands_time.cpp,
// commands_player.cpp, commands_widgets.cpp, commands_app.cpp, commands_snapshot.cpp. Each gets
// its arguments already counted against the table in script_commands.cpp.
#pragma once

#include <cstdint>

#include "engine/core/world.h"
#include "script_command.h"

namespace app {

// Runs whole frames of the session, stopping early should the game quit.
void RunFrames(Session& session, int64_t frames);
// The scene object a TARGET argument names (quoted or not), or null with `why` saying why.
engine::GameObject* TargetOf(CommandContext& context, const std::string& word, std::string* why);

// Time.
CommandResult RunAdvance(CommandContext& context, CommandArgs args);
CommandResult RunFramesCommand(CommandContext& context, CommandArgs args);

// Player and fingers.
CommandResult RunGoto(CommandContext& context, CommandArgs args);
CommandResult RunLook(CommandContext& context, CommandArgs args);
CommandResult RunPress(CommandContext& context, CommandArgs args);
CommandResult RunRelease(CommandContext& context, CommandArgs args);
CommandResult RunTouch(CommandContext& context, CommandArgs args);
CommandResult RunUntouch(CommandContext& context, CommandArgs args);
CommandResult RunStick(CommandContext& context, CommandArgs args);
CommandResult RunSwipe(CommandContext& context, CommandArgs args);
CommandResult RunKey(CommandContext& context, CommandArgs args);

// Widgets.
CommandResult RunClick(CommandContext& context, CommandArgs args);
CommandResult RunHold(CommandContext& context, CommandArgs args);
CommandResult RunSlider(CommandContext& context, CommandArgs args);

// App.
CommandResult RunPause(CommandContext& context, CommandArgs args);
CommandResult RunResume(CommandContext& context, CommandArgs args);
CommandResult RunQuit(CommandContext& context, CommandArgs args);
CommandResult RunRelaunch(CommandContext& context, CommandArgs args);
CommandResult RunClock(CommandContext& context, CommandArgs args);
CommandResult RunAds(CommandContext& context, CommandArgs args);
CommandResult RunScreenshot(CommandContext& context, CommandArgs args);

// Snapshot and expectations.
CommandResult RunDump(CommandContext& context, CommandArgs args);
CommandResult RunExpect(CommandContext& context, CommandArgs args);
CommandResult RunExpectLog(CommandContext& context, CommandArgs args);

}  // namespace app
