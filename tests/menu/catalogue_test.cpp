// The catalogue: the shipped files load and hold the menu the game teaches; a damaged file stops
// the load with a message naming the file, the entry and the field, in-process and as the game's
// exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/catalogue.h"
#include "frame/game_icons.h"
#include "menu/menu_catalogue.h"
#include "storage/temp_dir.h"

using game::Food;
using game::MenuCatalogue;
using Kind = game::FoodIngredients::IngredientsList;

namespace {

// The macro is a path fixed when the tests are built. It is separate from the environment variable
// of the same name, which the last test sets for the game's process.
const std::string kShipped = std::string(TRATTORIA_ASSETS_DIR) + "/data";

// A function that returns a value cannot use ASSERT, so a missing or malformed file is recorded as
// a failure and an empty Json is returned. The test then goes on with that.
engine::Json ReadShipped(std::string_view file) {
    const auto text = engine::ReadTextFile(engine::PathJoin(kShipped, file));
    EXPECT_TRUE(text) << file << " is shipped";
    auto json = engine::Json::Parse(text ? *text : "");
    EXPECT_TRUE(json) << file << " is JSON";
    return json ? *json : engine::Json();
}

// The order of the recipe is kept, so the comparisons in the tests check the sequence of
// ingredients as well as the set.
std::vector<Kind> Recipe(const Food& food) {
    std::vector<Kind> kinds;
    for (const auto* i : food.ingredients) kinds.push_back(i->ingredientsList);
    return kinds;
}

// A copy of the shipped data folder with one file changed by `mutate`.
struct DamagedCopy {
    storage_test::TempDir dir;
    std::string DataDir() const { return dir.File("data"); }
    void Write(std::string_view file, const engine::Json& json) const {
        // googletest does not allow ASSERT in a constructor, so the write has its own void
        // function. A failure here returns to the constructor, which carries on.
        ASSERT_TRUE(engine::AtomicWriteFile(engine::PathJoin(DataDir(), file), json.Dump(2)));
    }
    // The mutation is a plain function pointer, so the lambdas passed for it must not capture
    // anything. It runs only for the file whose name matches; a name that is neither of the two
    // leaves the copy undamaged.
    DamagedCopy(std::string_view file, void (*mutate)(engine::Json&)) {
        // The files go into a data subfolder, the same layout as the assets folder. Load can then
        // be given DataDir(), while the game itself can be given the folder above it.
        std::filesystem::create_directories(DataDir());
        for (std::string_view name : {MenuCatalogue::kSuppliesFile, MenuCatalogue::kMenuFile}) {
            // Both files pass through parsing and Dump, so the copies match the shipped ones in
            // content but not necessarily in layout. The mutation is the one change that can make
            // the load fail.
            engine::Json json = ReadShipped(name);
            if (name == file) mutate(json);
            Write(name, json);
        }
    }
};

// Returns a reference into the document, so a case can assign through it and change the entry in
// place. The index has to exist in the shipped file.
engine::Json& Entry(engine::Json& root, std::string_view section, size_t index) {
    return root[section].At(index);
}

}  // namespace

TEST(ShippedCatalogue, LoadsTheMenuTheFirstDaysTeach) {
    std::string error;
    const auto menu = MenuCatalogue::Load(kShipped, &error);
    ASSERT_TRUE(menu) << error;

    for (int k = 0; k < game::FoodIngredients::kKindCount; ++k) {
        const auto* ingredient = menu->Ingredient(static_cast<Kind>(k));
        ASSERT_NE(ingredient, nullptr) << game::FoodIngredients::kKindNames[k];
        ASSERT_NE(ingredient->boxRelated, nullptr) << "every ingredient comes from a supply item";
        EXPECT_GT(ingredient->Cost(), 0.0f) << "no ingredient is free";
    }

    ASSERT_GE(menu->foods.size(), 6u);
    int fromStart = 0, steaks = 0, spaghetti = 0;
    for (const auto& food : menu->foods) {
        fromStart += food->activeFromStart ? 1 : 0;
        steaks += food->IsSteak() ? 1 : 0;
        spaghetti += food->IsSpagetti() ? 1 : 0;
        // The two flags must differ, which rules out both a dish that is neither and one that is
        // both at once. The finished plate's model and pool depend on exactly one of them being
        // set.
        EXPECT_NE(food->IsSteak(), food->IsSpagetti()) << food->name << " names exactly one plate model";
    }
    EXPECT_EQ(fromStart, 1) << "exactly one dish is available from the start";
    EXPECT_GT(steaks, 0);
    EXPECT_GT(spaghetti, 0);

    const Food& first = *menu->foods.front();
    EXPECT_TRUE(first.activeFromStart) << "the first dish is the one the first days teach";
    EXPECT_EQ(Recipe(first), std::vector<Kind>{Kind::Pasta}) << "plain spaghetti is pasta alone";

    const Food* napoliten = menu->FindFood("SpagettiNapoliten");
    ASSERT_NE(napoliten, nullptr);
    EXPECT_FALSE(napoliten->activeFromStart) << "the Napoliten is bought later";
    EXPECT_EQ(Recipe(*napoliten), (std::vector<Kind>{Kind::Pasta, Kind::TomatoSauce, Kind::Parsley}));

    // Every dish that is not free from the start can be bought in the recipe shop.
    for (const auto& food : menu->foods) {
        // The pack is matched by the address of its dish and not by name, so it has to point at
        // the very Food object in the list.
        const bool sold = std::any_of(menu->recipePacks.begin(), menu->recipePacks.end(),
                                      [&](const game::RecipePackData& p) { return p.food == food.get(); });
        // The equality works in both directions: a dish that is not available from the start needs
        // a pack, and a starting dish must not have one.
        EXPECT_EQ(sold, !food->activeFromStart) << food->name;
    }
}

namespace {

struct DamageCase {
    const char* name;
    std::string_view file;
    void (*mutate)(engine::Json&);
    const char* message;  // expected within the error, after the file's name
};

class DamagedCatalogue : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(DamagedCatalogue, StopsTheLoadNamingTheFileTheEntryAndTheField) {
    const DamageCase& c = GetParam();
    DamagedCopy copy(c.file, c.mutate);
    std::string error;
    EXPECT_EQ(MenuCatalogue::Load(copy.DataDir(), &error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // error begins with the file's name and a colon.
    EXPECT_EQ(error.rfind(std::string(c.file) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << error;
}

// The indices and names in the messages are those of the shipped files. Dish 1 is the Napoliten,
// and an entry pushed onto recipePacks is reported as [7] because seven packs are shipped.
// Reordering the menu or adding a pack means updating this table. Faults of a whole file, such as
// a missing kind or no starting dish, have no single entry to blame, so their messages carry no
// index.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedCatalogue,
    ::testing::Values(
        DamageCase{"UnknownIngredient", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 1)["ingredients"].At(1) = "Basil"; },
                   "dishes[1] \"SpagettiNapoliten\": unknown ingredient \"Basil\" in \"ingredients\""},
        DamageCase{"MissingIngredientKind", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) {
                       // The entries to keep are collected in a new array that then replaces the
                       // old one, so nothing is removed from the list while the loop is reading
                       // it.
                       engine::Json kept = engine::Json::Array();
                       for (const engine::Json& i : j["ingredients"].GetItems())
                           if (i.Find("kind")->StringView() != "Parsley") kept.Push(i);
                       j["ingredients"] = kept;
                   },
                   "the kind \"Parsley\" is not defined"},
        DamageCase{"DuplicateDishName", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 2)["name"] = "SpagettiPlain"; },
                   "dishes[2]: duplicate name \"SpagettiPlain\" (also dishes[0]) in \"name\""},
        DamageCase{"NegativePackPrice", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "recipePacks", 0)["price"] = -150; },
                   "recipePacks[0] \"SpagettiNapoliten\": must lie in 0..1000000 in \"price\""},
        DamageCase{"NegativeUnitPrice", MenuCatalogue::kSuppliesFile,
                   [](engine::Json& j) { Entry(j, "items", 1)["unitPurchasePrice"] = -4.0; },
                   "items[1] \"Meat\": must lie in 0..1000000 in \"unitPurchasePrice\""},
        DamageCase{"UnknownField", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 0)["colour"] = "red"; },
                   "dishes[0] \"SpagettiPlain\": unknown field \"colour\""},
        DamageCase{"MissingField", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 3).Erase("saveKey"); },
                   "dishes[3] \"SpagettiFunghi\": missing field \"saveKey\""},
        DamageCase{"WrongType", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 0)["activeFromStart"] = 1; },
                   "must be true or false in \"activeFromStart\""},
        DamageCase{"NameWithoutPlateModel", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 4)["name"] = "GrilledMeat"; },
                   "a dish of Meat needs \"Steak\" in its name"},
        DamageCase{"NoStartingDish", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 0)["activeFromStart"] = false; },
                   "no dish is activeFromStart"},
        DamageCase{"MaximumBelowCost", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 1)["maximumSalePrice"] = 1; },
                   "maximumSalePrice is below the ingredients' cost 1.75"},
        DamageCase{"UnknownPicture", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "dishes", 0)["itemImage"] = "dish-pizza"; },
                   "unknown picture \"dish-pizza\" in \"itemImage\""},
        DamageCase{"UnknownSupplyItem", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "ingredients", 0)["boxRelated"] = "Rice"; },
                   "ingredients[0] \"Pasta\": unknown supply item \"Rice\""},
        DamageCase{"PackOfAStartingDish", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { Entry(j, "recipePacks", 0)["food"] = "SpagettiPlain"; },
                   "is available from the start and cannot be sold"},
        DamageCase{"UnknownSection", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { j["desserts"] = engine::Json::Array(); },
                   "unknown section \"desserts\""},
        DamageCase{"FractionalCount", MenuCatalogue::kSuppliesFile,
                   [](engine::Json& j) { Entry(j, "items", 0)["itemCount"] = 2.5; },
                   "items[0] \"Spaghetti\": must be a whole number in \"itemCount\""},
        DamageCase{"EntryThatIsNoObject", MenuCatalogue::kMenuFile,
                   [](engine::Json& j) { j["recipePacks"].Push("SteakDeluxe"); },
                   "recipePacks[7]: must be an object of fields"},
        DamageCase{"OtherFormat", MenuCatalogue::kSuppliesFile, [](engine::Json& j) { j["format"] = 2; },
                   "\"format\" must be 1"}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// As a plain test this runs under the name DamagedCatalogue, while the table's cases run under
// Entries/DamagedCatalogue. A filter for DamagedCatalogue.* picks the plain ones only.
TEST(DamagedCatalogue, AFileThatIsNoJsonOrMissingIsNamed) {
    // The empty mutation leaves a sound copy, which the test then damages at the level of the
    // files themselves.
    DamagedCopy copy(MenuCatalogue::kMenuFile, [](engine::Json&) {});
    ASSERT_TRUE(engine::AtomicWriteFile(engine::PathJoin(copy.DataDir(), MenuCatalogue::kMenuFile),
                                        "{\"format\": 1,"));
    std::string error;
    EXPECT_EQ(MenuCatalogue::Load(copy.DataDir(), &error), nullptr);
    EXPECT_EQ(error.rfind("menu.json: not JSON", 0), 0u) << error;

    // The menu file is still cut short at this point, so the expected message also shows that a
    // missing supplies file is reported ahead of it. The same error string is used again, and Load
    // must replace the old text, since the new message has to stand at the start.
    ASSERT_TRUE(engine::RemoveFile(engine::PathJoin(copy.DataDir(), MenuCatalogue::kSuppliesFile)));
    EXPECT_EQ(MenuCatalogue::Load(copy.DataDir(), &error), nullptr);
    EXPECT_EQ(error.rfind("supplies.json: missing", 0), 0u) << error;
}

namespace {

// The game binary beside this test program's folder (build/<preset>/app/trattoria).
std::string GameBinary() {
    // readlink adds no terminating zero, so the string is built from the returned length. A path
    // longer than 4095 bytes would come back cut.
    std::array<char, 4096> self{};
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    // An empty path is returned when the link cannot be read, and the caller's check that the game
    // exists then fails with a message.
    if (n <= 0) return {};
    // The first parent_path drops the program's name and the second its folder, which leaves
    // build/<preset>, where app/trattoria is then appended.
    return (std::filesystem::path(std::string(self.data(), static_cast<size_t>(n)))
                .parent_path()
                .parent_path() /
            "app" / "trattoria")
        .string();
}

}  // namespace

TEST(DamagedCatalogue, TheHeadlessGameRefusesToStartWithExitTwoAndTheMessage) {
    const std::string game = GameBinary();
    ASSERT_TRUE(std::filesystem::exists(game)) << "the game is built at " << game;
    DamagedCopy copy(MenuCatalogue::kMenuFile,
                     [](engine::Json& j) { Entry(j, "dishes", 1)["ingredients"].At(1) = "Basil"; });
    // The temporary folder's name comes from mkdtemp: letters, digits and slashes only.
    const std::string command = "TRATTORIA_ASSETS_DIR='" + copy.dir.path + "' '" + game +
                                "' --headless --frames 1 --data-dir '" + copy.dir.File("save") + "' 2>&1";
    // The command goes through a shell, which handles the variable set in front, the quotes and
    // the 2>&1. That last part joins the error stream to the output, so the message is found
    // whichever stream the game writes it to.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // Output is read in pieces of up to 511 characters. A longer line arrives in several pieces
    // and is whole again once they are appended.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    // The pipe is read to its end before it is closed, so the game is not cut off while still
    // writing. pclose waits for the process and returns a wait status, not the exit code itself.
    const int status = ::pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, so this is asserted first; a process
    // ended by a signal stops the test here.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    // The same damage as the UnknownIngredient case, which ties the text the game prints to the
    // error Load returns.
    EXPECT_NE(output.find("menu.json: dishes[1] \"SpagettiNapoliten\": unknown ingredient \"Basil\""),
              std::string::npos)
        << output;
}
