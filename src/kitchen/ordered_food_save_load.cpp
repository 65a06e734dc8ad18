/*
 * Keeps the list of open tickets in memory in step with its file and with the ticket board. At
 * start the file is read into orderedFoodList, entries without a dish on the menu are removed, and
 * one board ticket is added for each entry that stays. Later changes go to the list first and then
 * ask for a write, whose text is built from the list only when the write queue takes it, so
 * several changes before that moment share one write. A file that could not be used whole is set
 * aside before anything new is written.
 */
#include "kitchen/ordered_food_save_load.h"

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/registries.h"
#include "frame/save_files.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "menu/food_list.h"

namespace game {

namespace {

constexpr const char* kListKey = "orderedFoods";
constexpr const char* kIndexKey = "prefabIndex";
constexpr const char* kLoadError = "JSON couldn't be loaded: ";
constexpr const char* kSaveError = "Save error: ";
constexpr const char* kReadyCheckName = "CheckForReadyFoodsInLoad";

// Null when the scene has no FoodComponents; both callers test the result before using it.
FoodComponents* Foods() {
    return FromScene(&SceneRegistry::foodComponents);
}

// Moves the unusable file to NAME.bad so the next save cannot overwrite what it held.
void KeepAside(const std::string& path) {
    // The engine:: qualifier matters: without it the name would find this function, which returns
    // nothing to append to the message.
    engine::Log::Error("The ticket file \"" + path + "\" could not be used whole; " +
                       engine::KeepAside(path));
}

// An entry's prefabIndex, when it is an object holding a whole number within an int.
bool ReadEntry(const engine::Json& entry, int& prefabIndex) {
    const engine::Json* index = entry.IsObject() ? entry.Find(kIndexKey) : nullptr;
    if (!index || !index->IsInteger()) return false;
    const int64_t value = index->AsInt64();
    // The range is tested in 64 bits before the cast. 4294967298, for instance, could be narrowed
    // to 2 and bring back a ticket for another dish.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    prefabIndex = static_cast<int>(value);
    return true;
}

}  // namespace

// The default path is worked out at each call but stored in a member, because the function returns
// a reference and a local string would be gone by then.
const std::string& OrderedFoodSaveLoad::savePath() const {
    if (!pathOverride.empty()) return pathOverride;
    defaultPath = SavePath(kFileName);
    return defaultPath;
}

void OrderedFoodSaveLoad::Initialize() {
    orderedFoodList = LoadAll();
    FoodComponents* foods = Foods();
    FoodList* list = foods ? foods->foodList.Get() : nullptr;
    FoodCanvasScrollView* board = foods ? foods->foodCanvasScrollView.Get() : nullptr;
    // A saved dish that is not on the menu any more is dropped from the list as well as from the
    // board: entry i of the list must stay ticket i, or closing a ticket would remove another's.
    bool dropped = false;
    // The index moves on only when an entry stays, since an erase shifts the next one into place
    // i. With {2, 9, 0} and no dish 9, the 9 is erased at i = 1, the 0 moves there and is examined
    // next, leaving {2, 0}.
    for (size_t i = 0; i < orderedFoodList.size();) {
        const int prefabIndex = orderedFoodList[i].prefabIndex;
        Food* food = list ? list->At(prefabIndex) : nullptr;
        if (!food) {
            engine::Log::Error("\"" + savePath() + "\": ticket " + std::to_string(i) + " names dish " +
                               std::to_string(prefabIndex) + ", which is not on the menu; it is skipped");
            orderedFoodList.erase(orderedFoodList.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
            continue;
        }
        if (board) board->AddNewFoodRecipe(food, false);
        ++i;
    }
    // LoadAll may already have moved the file because of a malformed entry, hence the existence
    // test. The shortened list is not written here; it reaches the disk with the next Save or
    // RemoveFoodInIndex.
    if (dropped && engine::FileExists(savePath())) KeepAside(savePath());
    Schedule(kReadyCheckName, kReadyCheckDelaySeconds, [this] { CheckForReadyFoodsInLoad(); });
}

void OrderedFoodSaveLoad::CheckForReadyFoodsInLoad() {
    FoodComponents* foods = Foods();
    if (FoodCanvasScrollView* board = foods ? foods->foodCanvasScrollView.Get() : nullptr)
        board->CheckAllRecipesAndFinalFoodsOnScene(false);
}

// The entry goes to the end of the list and no ticket is added to the board here, so the caller's
// new ticket must be the last one as well.
void OrderedFoodSaveLoad::Save(int prefabIndex) {
    orderedFoodList.push_back({prefabIndex});
    SaveToFile();
}

// The output is written in every case, and a negative contentIndex gives -1 too.
void OrderedFoodSaveLoad::Load(int contentIndex, int& prefabIndex) const {
    const bool inRange = contentIndex >= 0 && static_cast<size_t>(contentIndex) < orderedFoodList.size();
    prefabIndex = inRange ? orderedFoodList[static_cast<size_t>(contentIndex)].prefabIndex : -1;
}

// Later entries move down one place: removing index 1 from {2, 0, 5} leaves {2, 5}, so the board
// has to drop the same ticket. An index out of range changes nothing and asks for no write.
void OrderedFoodSaveLoad::RemoveFoodInIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= orderedFoodList.size()) return;
    orderedFoodList.erase(orderedFoodList.begin() + index);
    SaveToFile();
}

// Returns the entries without touching orderedFoodList; Initialize does the assignment.
std::vector<OrderedFoodSaveLoad::OrderedFoodData> OrderedFoodSaveLoad::LoadAll() {
    const std::string& path = savePath();
    engine::ReadResult read = engine::ReadRegularFile(path);
    if (read.status == engine::ReadResult::Status::Missing) return {};
    if (read.status == engine::ReadResult::Status::Failed) {
        engine::Log::Error(kLoadError + read.reason + " (\"" + path + "\")");
        KeepAside(path);
        return {};
    }
    std::string reason;
    std::optional<engine::Json> parsed = engine::Json::Parse(read.text, &reason);
    // This points into parsed, which therefore has to outlive the loop below.
    const engine::Json* list = parsed && parsed->IsObject() ? parsed->Find(kListKey) : nullptr;
    if (!parsed) {
        if (reason.empty()) reason = "the text is not JSON";
    } else if (!list || !list->IsArray()) {
        reason = std::string("it is not an object with an \"") + kListKey + "\" list";
    }
    // Catches both failures, since list is also null when parsing failed; reason was filled above
    // for whichever case applies.
    if (!list || !list->IsArray()) {
        engine::Log::Error(kLoadError + reason + " (\"" + path + "\")");
        KeepAside(path);
        return {};
    }
    std::vector<OrderedFoodData> result;
    result.reserve(list->Size());
    bool whole = true;
    for (size_t i = 0; i < list->Size(); ++i) {
        int prefabIndex = 0;
        if (ReadEntry(list->At(i), prefabIndex)) {
            result.push_back({prefabIndex});
            continue;
        }
        engine::Log::Error("\"" + path + "\": ticket " + std::to_string(i) +
                           " is not an object with a whole-number prefabIndex; it is skipped");
        whole = false;
    }
    // Done after the loop, so one bad entry costs only itself while the original file is still
    // kept.
    if (!whole) KeepAside(path);
    return result;
}

void OrderedFoodSaveLoad::SaveToFile() {
    // A request still pending for another path is withdrawn before requestedPath changes, because
    // DeferredPath reports that member to the queue.
    if (requested && requestedPath != savePath()) engine::DeferredWrites::Withdraw(*this);
    requestedPath = savePath();
    requested = true;
    engine::DeferredWrites::Request(*this);
}

std::string OrderedFoodSaveLoad::TakeContents() {
    // From here the destructor no longer owes a write; a later change sets the flag again through
    // SaveToFile.
    requested = false;
    return ToText({orderedFoodList});
}

// Only logs: no new write is requested here.
void OrderedFoodSaveLoad::OnWriteFailed() {
    // The list in memory keeps the change: the next write that works stores it.
    std::string failedPath, reason;
    // The recorded failure may belong to another file, in which case its reason is replaced by a
    // general one.
    if (!engine::SaveFailures::Failing(&failedPath, &reason) || failedPath != requestedPath)
        reason = "the write failed";
    engine::Log::Error(kSaveError + reason + " (\"" + requestedPath + "\")");
}

OrderedFoodSaveLoad::~OrderedFoodSaveLoad() {
    // Withdrawn first so that the queue does not keep a source that is being destroyed; the flag
    // then tells whether a change still has to be written here.
    engine::DeferredWrites::Withdraw(*this);
    if (requested && !engine::AtomicWriteFile(requestedPath, ToText({orderedFoodList})))
        engine::Log::Error(kSaveError + std::string("the tickets could not be written (\"") + requestedPath +
                           "\")");
}

std::string OrderedFoodSaveLoad::ToText(const OrderedFoodListWrapper& wrapper) {
    engine::Json list = engine::Json::Array();
    for (const OrderedFoodData& entry : wrapper.orderedFoods) {
        engine::Json item = engine::Json::Object();
        item[kIndexKey] = entry.prefabIndex;
        list.Push(std::move(item));
    }
    engine::Json root = engine::Json::Object();
    root[kListKey] = std::move(list);
    return root.Dump();
}

}  // namespace game
