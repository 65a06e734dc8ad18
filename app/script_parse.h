// Parsing of play-script lines and of snapshot paths and comparisons (the `expect` command).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"

namespace app {

// One command: its words, with "quoted words" kept whole. Empty for blank and comment lines.
std::vector<std::string> SplitCommand(std::string_view line);

// Follows "day.number", "tickets[0].food", "tickets.length" into a snapshot; nullptr when absent.
// `scratch` holds values made on the way (a length).
const engine::Json* FollowPath(const engine::Json& root, std::string_view path, engine::Json& scratch);

// Reads the VALUE of an expect: a number, true/false/null, or a string (quoted or bare).
engine::Json ParseExpectedValue(std::string_view text);

// Compares with ==, !=, <, <=, >, >=. Numbers compare numerically (1e-4 tolerance for equality),
// strings and other values by their text for == and !=. Returns nullopt for an unknown operator
// or an ordering asked of values that have none; `why` then says so.
std::optional<bool> Compare(const engine::Json& actual, std::string_view op, const engine::Json& expected,
                            std::string* why);

}  // namespace app
