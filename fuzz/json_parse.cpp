// Fuzz target: the JSON reader and writer. Any text either is refused or reads as a value whose
// written form, compact and indented, reads back as the same value and writes as the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::Json> parsed = engine::Json::Parse(text, &error);
    if (!parsed) {
        fuzz::Check(!error.empty(), "a refused text says why");
        return 0;
    }
    const std::string compact = parsed->Dump();
    const std::optional<engine::Json> again = engine::Json::Parse(compact);
    fuzz::Check(again.has_value(), "what the writer writes reads back");
    fuzz::Check(*again == *parsed, "a value written and read back is the same value");
    fuzz::Check(again->Dump() == compact, "writing is stable: the second text equals the first");
    const std::optional<engine::Json> pretty = engine::Json::Parse(parsed->Dump(2));
    fuzz::Check(pretty.has_value() && *pretty == *parsed, "the indented form reads back the same");
    return 0;
}
