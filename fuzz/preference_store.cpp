// Fuzz target: the preference store's loader. Any bytes as prefs.json: the store opens without
// crashing, and the text it writes loads back as the same keys, types and values in the same order.
// A file it could not use whole is kept aside, never lost; any finite float stored reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    const std::string path = engine::PathJoin(fuzz::ScratchDir(), "prefs.json");
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::Check(engine::AtomicWriteFile(path, input), "the input is written");

    std::string written;
    {
        engine::PreferenceStore store(path);
        written = store.ToText();
        if (engine::FileExists(path + ".bad")) {
            const std::optional<std::string> aside = engine::ReadTextFile(path + ".bad");
            fuzz::Check(aside && *aside == input, "what the loader could not use is kept byte for byte");
        }
    }
    fuzz::Check(engine::AtomicWriteFile(path, written), "the store's text is written");
    engine::PreferenceStore reopened(path);
    fuzz::Check(!engine::FileExists(path + ".bad") || engine::ReadTextFile(path + ".bad") == input,
                "the store's own text loads whole");
    fuzz::Check(reopened.ToText() == written, "what was loaded is what is written and read back");

    // The input's last four bytes as a float: every finite float stored reads back bit for bit.
    if (size >= sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, data + size - sizeof(float), sizeof(float));
        if (std::isfinite(value)) {
            reopened.SetFloat("FuzzFloat", value);
            fuzz::Check(reopened.FlushNow(), "the store writes");
            const engine::PreferenceStore again(path);
            float back = 0.0f;
            const float stored = again.GetFloat("FuzzFloat", std::nanf(""));
            std::memcpy(&back, &stored, sizeof(float));
            fuzz::Check(std::memcmp(&back, &value, sizeof(float)) == 0,
                        "a float stored reads back bit for bit");
        }
    }
    return 0;
}
