// Catalogue: the one strict reader of the authored catalogues in assets/data/ (dishes,
// ingredients, supply items and the catalogues of later subsystems).
//
// File form: one JSON object
//   {"about": "free text for the person editing the file",
//    "format": 1,
//    "<section>": [ {entry}, {entry}, ... ], ...}
// Entries are objects of named fields. Reading is strict, because a catalogue is authored and a
// silent default would ship a wrong dish or a free supply: every field an entry is asked for must
// be present with the right type and range, and a key that nobody asked for is an error too
// (usually a misspelt field). An entry's position in its section is its persistent number in save
// files, so sections are only ever appended to.
//
// The first problem stops the load; its message names the file, the entry and the field:
//   menu.json: dishes[2] "SpagettiNapoliten": unknown ingredient "Basil" in "ingredients"
// Reads after a problem return neutral values, so a loader can read a whole entry and test Ok()
// once at the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"

namespace game {

class CatalogueEntry;

class Catalogue {
  public:
    static constexpr size_t kMaxFileBytes = 1u << 20;  // a catalogue is a few kilobytes; more is a mistake

    // Reads DIR/FILE_NAME: a regular file below the size cap, holding one JSON object whose
    // "format" is `format`. The root may hold "about", "format" and the sections listed in
    // `sections`, each required.
    bool Open(const std::string& dir, std::string_view fileName, int format,
              std::vector<std::string_view> sections);

    // The entries of a section opened above, in file order (empty after a problem).
    std::vector<CatalogueEntry> Entries(std::string_view section);

    bool Ok() const { return error.empty(); }
    // The first problem, naming the file; empty while all is well.
    const std::string& Error() const { return error; }
    const std::string& FileName() const { return fileName; }

    // Records a problem that is not an entry's (first one wins).
    void Fail(std::string_view message);

  private:
    friend class CatalogueEntry;
    std::string fileName;
    std::string error;
    engine::Json root;
};

// One entry of a section. Every read marks its key as known; Finish() reports the rest.
class CatalogueEntry {
  public:
    CatalogueEntry(Catalogue& catalogue, std::string_view section, size_t index, const engine::Json* value);

    // The entry's identity: a non-empty string, unique within its section, used in later
    // messages about this entry.
    std::string Name(std::string_view key);
    std::string String(std::string_view key);  // non-empty
    bool Bool(std::string_view key);
    static constexpr float kNoUpperBound = 3.0e38f;
    // A number in [min, max] (max kNoUpperBound: no upper bound).
    float Number(std::string_view key, float min, float max);
    // A whole number in [min, max].
    int Int(std::string_view key, int min, int max);
    // An array of non-empty strings (may be empty).
    std::vector<std::string> StringList(std::string_view key);

    // Records a problem with this entry (and `key` when given); the first problem wins.
    void Fail(std::string_view message, std::string_view key = {});
    // Reports the first key that no read asked for. Call after the last read.
    bool Finish();

    size_t Index() const { return index; }
    bool Ok() const { return catalogue->Ok(); }

  private:
    const engine::Json* Field(std::string_view key);

    Catalogue* catalogue;
    std::string section;
    size_t index;
    const engine::Json* value;
    std::string name;
    std::vector<std::string> known;
};

}  // namespace game
