/*
 * Loads a JSON data file and checks it strictly, so that a mistake in it is reported with its
 * place. Open validates the file, its format number and its sections; Entries then wraps each
 * array element in a CatalogueEntry, whose typed readers record the keys they are asked for.
 * Finish compares that record with the keys present. Errors from both classes end in
 * Catalogue::Fail, and later reads give fallback values, so a caller can read a whole entry and
 * test once. Entries point into the catalogue and its root: keep it alive, and do not reopen it,
 * while they are in use.
 */
#include "frame/catalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"

namespace game {

namespace {

constexpr std::string_view kAboutKey = "about";
constexpr std::string_view kFormatKey = "format";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// Keeps the first error only; later ones are often just consequences of it.
void Catalogue::Fail(std::string_view message) {
    if (!error.empty()) return;
    error = fileName + ": " + std::string(message);
}

// Checks run from cheap to detailed, and each failure returns at once. The error and root are
// reset first, so one object can open several files in turn. After a failure past parsing, root
// still holds the file's content, but Entries hands out nothing unless Ok().
bool Catalogue::Open(const std::string& dir, std::string_view fileName_, int format,
                     std::vector<std::string_view> sections) {
    fileName = std::string(fileName_);
    error.clear();
    root = engine::Json();
    const std::string path = engine::PathJoin(dir, fileName);

    // Only a regular file of sane size is read: a directory or a device in its place is a broken
    // install, not a catalogue.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        Fail("missing (looked for " + path + ")");
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Fail("not a regular file (" + path + ")");
        return false;
    }
    // The size is tested before the read, so an oversized file is never pulled into memory.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes (" + path + ")");
        return false;
    }
    const std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        Fail("cannot be read (" + path + ")");
        return false;
    }
    std::string parseError;
    std::optional<engine::Json> parsed = engine::Json::Parse(*text, &parseError);
    if (!parsed) {
        Fail("not JSON: " + parseError);
        return false;
    }
    if (!parsed->IsObject()) {
        Fail("the file must hold one JSON object");
        return false;
    }
    root = std::move(*parsed);

    const engine::Json* formatValue = root.Find(kFormatKey);
    // A missing, non-integer or different format number gives the same message.
    if (!formatValue || !formatValue->IsInteger() || formatValue->AsInt(-1) != format) {
        Fail("\"format\" must be " + std::to_string(format));
        return false;
    }
    for (const engine::Json::Member& member : root.GetMembers()) {
        // The "about" value may be of any type and may be absent; it is skipped here and not
        // looked for below.
        if (member.key == kAboutKey || member.key == kFormatKey) continue;
        // Unknown names are rejected before missing ones are looked for, so a misspelt section is
        // reported by the spelling found in the file.
        if (std::find(sections.begin(), sections.end(), member.key) == sections.end()) {
            Fail("unknown section " + Quoted(member.key));
            return false;
        }
        if (!member.value.IsArray()) {
            Fail("section " + Quoted(member.key) + " must be an array of entries");
            return false;
        }
    }
    for (std::string_view section : sections) {
        if (!root.Has(section)) {
            Fail("missing section " + Quoted(section));
            return false;
        }
    }
    return true;
}

// Gives an empty list after a failure, so a caller's loop simply does not run; check Ok() to tell
// that from an empty section.
std::vector<CatalogueEntry> Catalogue::Entries(std::string_view section) {
    std::vector<CatalogueEntry> entries;
    const engine::Json* list = Ok() ? root.Find(section) : nullptr;
    if (!list) return entries;
    entries.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) entries.emplace_back(*this, section, i, &list->At(i));
    return entries;
}

CatalogueEntry::CatalogueEntry(Catalogue& catalogue_, std::string_view section_, size_t index_,
                               const engine::Json* value_)
    : catalogue(&catalogue_), section(section_), index(index_), value(value_) {
    // A non-object element fails here, before a reader looks up a field in it.
    if (!value->IsObject()) Fail("must be an object of fields");
}

// Builds the location in front of the message: a bad "price" in the third entry of "dishes", named
// "Soup", reads dishes[2] "Soup": must be a number in "price". The name appears only after Name()
// has succeeded, so reading it first gives clearer errors for the other fields.
void CatalogueEntry::Fail(std::string_view message, std::string_view key) {
    std::string where = section + "[" + std::to_string(index) + "]";
    if (!name.empty()) where += " " + Quoted(name);
    std::string text = where + ": " + std::string(message);
    if (!key.empty()) text += " in " + Quoted(key);
    catalogue->Fail(text);
}

// The readers all go through here. The key is recorded even when the field is absent, and absence
// is itself an error, so there are no optional fields.
const engine::Json* CatalogueEntry::Field(std::string_view key) {
    if (!Ok()) return nullptr;
    known.emplace_back(key);
    const engine::Json* field = value->Find(key);
    if (!field) Fail("missing field " + Quoted(key));
    return field;
}

std::string CatalogueEntry::Name(std::string_view key) {
    std::string text = String(key);
    if (!Ok()) return text;
    // Names identify entries across the catalogues: two of one name would make a lookup ambiguous.
    const engine::Json* list = catalogue->root.Find(section);
    // Only earlier entries are compared, so each pair is checked once and the later entry gets the
    // blame. The raw JSON is searched, so it does not matter whether the earlier entries have been
    // read.
    for (size_t i = 0; list && i < index; ++i) {
        const engine::Json* other = list->At(i).Find(key);
        if (other && other->IsString() && other->StringView() == text) {
            Fail("duplicate name " + Quoted(text) + " (also " + section + "[" + std::to_string(i) + "])",
                 key);
            return text;
        }
    }
    name = text;
    return text;
}

std::string CatalogueEntry::String(std::string_view key) {
    const engine::Json* field = Field(key);
    if (!field) return {};
    if (!field->IsString() || field->StringView().empty()) {
        Fail("must be a non-empty string", key);
        return {};
    }
    return field->AsString();
}

bool CatalogueEntry::Bool(std::string_view key) {
    const engine::Json* field = Field(key);
    if (!field) return false;
    if (!field->IsBool()) {
        Fail("must be true or false", key);
        return false;
    }
    return field->AsBool();
}

// Both bounds are inclusive and are compared as double, before the narrowing to float. On failure
// the result is min, which keeps the caller's value in range.
float CatalogueEntry::Number(std::string_view key, float min, float max) {
    const engine::Json* field = Field(key);
    if (!field) return min;
    if (!field->IsNumber()) {
        Fail("must be a number", key);
        return min;
    }
    const double number = field->AsDouble();
    if (!std::isfinite(number) || number < min || number > max) {
        // With kNoUpperBound or more as max, the message names only the lower bound.
        Fail(max >= kNoUpperBound
                 ? "must be at least " + engine::FormatGeneral(min)
                 : "must lie in " + engine::FormatGeneral(min) + ".." + engine::FormatGeneral(max),
             key);
        return min;
    }
    return static_cast<float>(number);
}

int CatalogueEntry::Int(std::string_view key, int min, int max) {
    const engine::Json* field = Field(key);
    if (!field) return min;
    const double number = field->IsNumber() ? field->AsDouble() : std::nan("");
    // The test is on the value, not the spelling: 3.0 passes as 3, while 3.5 fails.
    if (!field->IsNumber() || number != std::floor(number)) {
        Fail("must be a whole number", key);
        return min;
    }
    // Must come before the cast: converting a double that does not fit in an int is undefined
    // behaviour.
    if (number < min || number > max) {
        Fail("must lie in " + std::to_string(min) + ".." + std::to_string(max), key);
        return min;
    }
    return static_cast<int>(number);
}

// An empty array is accepted, but an empty string inside one is not, and a single bad item
// discards the items already gathered.
std::vector<std::string> CatalogueEntry::StringList(std::string_view key) {
    std::vector<std::string> items;
    const engine::Json* field = Field(key);
    if (!field) return items;
    if (!field->IsArray()) {
        Fail("must be an array of strings", key);
        return items;
    }
    for (const engine::Json& item : field->GetItems()) {
        if (!item.IsString() || item.StringView().empty()) {
            Fail("must hold non-empty strings only", key);
            return {};
        }
        items.push_back(item.AsString());
    }
    return items;
}

// Call it after every field has been read: a key not yet asked for counts as unknown. Together
// with Field's missing-field error, this means an entry must hold exactly the keys its reader
// uses.
bool CatalogueEntry::Finish() {
    if (!Ok()) return false;
    for (const engine::Json::Member& member : value->GetMembers()) {
        if (std::find(known.begin(), known.end(), member.key) == known.end()) {
            Fail("unknown field " + Quoted(member.key));
            return false;
        }
    }
    return true;
}

}  // namespace game
