// "InventoryData.json" that cannot be trusted as it stands: each case is loaded, the inventory
// starts from what is sound, the log names the file, and the original is kept aside before the
// rewrite whenever anything was dropped or changed.
#include <gtest/gtest.h>

#include <string>

#include "furnishing/inventory_fixture.h"

namespace inventory_test {
namespace {

struct BadFile {
    const char* name;
    std::string text;
    int slots;           // the grid after loading
    int lamps;           // lamps in the first slot (0: none loaded)
    const char* logged;  // a message that must be in the log
    bool keptAside;      // NAME.bad holds the original
};

std::string Items(const std::string& items, int slotCount = 8) {
    return "{\"slotCount\": " + std::to_string(slotCount) + ", \"items\": [" + items + "]}";
}
std::string Lamps(int entries) {
    std::string out;
    for (int i = 0; i < entries; ++i)
        out += std::string(i ? "," : "") + R"({"itemName": "LampItemData", "quantity": 1})";
    return out;
}

class InventoryBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(InventoryBadFile, StartsFromWhatIsSoundAndKeepsTheOriginalAside) {
    const BadFile& c = GetParam();
    InventoryFixture f;
    LogCapture log;
    f.Launch(c.text);

    EXPECT_EQ(f.inventory->SlotCount(), c.slots);
    EXPECT_EQ(f.Quantity(*f.lamp), c.lamps);
    EXPECT_TRUE(log.Contains(c.logged)) << "expected a message containing: " << c.logged;
    EXPECT_EQ(FileExists(f.path + ".bad"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(*ReadTextFile(f.path + ".bad"), c.text) << "the original, untouched";
    }

    // Whatever was read, the file now says exactly what the inventory holds, and loads clean.
    const Json file = f.File();
    EXPECT_EQ(file.Find("slotCount")->AsInt(), c.slots);
    EXPECT_EQ(file.Find("items")->Size(), f.Filled().size());
    LogCapture again;
    f.Relaunch();
    EXPECT_EQ(f.inventory->SlotCount(), c.slots);
    EXPECT_EQ(again.Count(LogLevel::Warning) + again.Count(LogLevel::Error), 0u) << "the rewrite is sound";
}

const char* kFile = "InventoryData.json";

INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryBadFile,
    ::testing::Values(
        BadFile{"NotJson", "{\"slotCount\": 9, \"items\": [", 8, 0, "JSON deserialize unsuccesfull.", true},
        BadFile{"NoItemsList", "{\"slotCount\": 9}", 8, 0, "JSON deserialize unsuccesfull.", true},
        BadFile{"UnknownName", Items(R"({"itemName": "../../prefs", "quantity": 1},)" + Lamps(1)), 8, 1,
                "unknown item \"../../prefs\"", true},
        BadFile{"NameNotText", Items(R"({"itemName": 7, "quantity": 1})"), 8, 0, kFile, true},
        BadFile{"QuantityZero", Items(R"({"itemName": "LampItemData", "quantity": 0})"), 8, 0, kFile, true},
        BadFile{"QuantityFraction", Items(R"({"itemName": "LampItemData", "quantity": 1.5})"), 8, 0, kFile,
                true},
        BadFile{"QuantityAboveAByte", Items(R"({"itemName": "LampItemData", "quantity": 300})"), 8, 255,
                "clamped to 255", true},
        BadFile{"SlotCountNegative", Items(Lamps(1), -3), 8, 1, "\"slotCount\"", true},
        BadFile{"SlotCountHuge", Items(Lamps(1), 1000000), InventoryManager::kMaxSlotCount, 1, "clamped",
                true},
        BadFile{"MoreItemsThanSlots", Items(Lamps(10), 8), 10, 1, "more items than slots", false},
        BadFile{"FewerSlotsThanAuthored", Items(Lamps(1), 3), 8, 1, kFile, false}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace inventory_test
