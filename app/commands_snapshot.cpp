// Script commands on the state snapshot and the log: dump, expect, expect-log.
#include "command_handlers.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "script_args.h"
#include "script_parse.h"
#include "session.h"
#include "snapshot.h"

namespace app {

namespace {
// The actual value in a failed expect: text in double quotes, anything else as JSON.
std::string Shown(const engine::Json& value) {
    // The text is not escaped, so a quote inside it appears as it is.
    return value.IsString() ? "\"" + value.AsString() + "\"" : value.Dump();
}
}  // namespace

CommandResult RunDump(CommandContext& context, CommandArgs args) {
    const std::string text = BuildSnapshot(context.session.GetWorld()).Dump();
    // Without a file name the snapshot itself is the answer to the command.
    if (args.empty()) return Ok(text);
    const std::string path = Unquote(args[0]);
    // The capture has to exist before the write, because WriteRefusal is handed it to explain a
    // failure.
    engine::LogCapture writer;
    if (!engine::AtomicWriteFile(path, text + "\n")) return Error(WriteRefusal(path, writer));
    return Ok();
}

CommandResult RunExpect(CommandContext& context, CommandArgs args) {
    const std::string& path = args[0];
    const std::string& op = args[1];
    const std::string& value = args[2];
    const engine::Json snapshot = BuildSnapshot(context.session.GetWorld());
    // Declared beside the snapshot so that both outlive `actual`, a pointer FollowPath returns
    // after being given the two.
    engine::Json scratch;
    const engine::Json* actual = FollowPath(snapshot, path, scratch);
    if (!actual) return Fail(QuoteInput(path) + " is not in the snapshot");
    std::string why;
    // There are three outcomes: no value means the comparison could not be made and is a usage
    // error, false is a failed expectation, true passes.
    const std::optional<bool> held = Compare(*actual, op, ParseExpectedValue(value), &why);
    if (!held) return UsageError(context, why);
    if (!*held) {
        // Only a value longer than kQuotedInputLength goes through QuoteInput; a shorter one is
        // shown as it was written.
        const std::string wanted = value.size() > kQuotedInputLength ? QuoteInput(value) : value;
        return Fail(path + " is " + Shown(*actual) + ", expected " + op + " " + wanted);
    }
    return Ok();
}

CommandResult RunExpectLog(CommandContext&, CommandArgs args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        // Words are rejoined with one space each, so the arguments order and ready search for
        // "order ready", whatever spacing the script line had.
        if (i > 0) text += ' ';
        text += Unquote(args[i]);
    }
    if (!engine::Log::HistoryContains(text)) return Fail("no log line contains " + QuoteInput(text));
    return Ok();
}

}  // namespace app
