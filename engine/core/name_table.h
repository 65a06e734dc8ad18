// NameTable: interned names that live as long as the table, handed out as views.
//
// Rationale: scheduled calls keep a view of their name, and the same few names (a door's close
// check, a bell's delay) are scheduled again and again all day. A tree of strings made a node the
// first time each name appeared, in the middle of play; this table copies names into chunks made
// up front and keeps its index in a reserved sorted vector, so a name seen for the first time costs
// no allocation until the first chunk (4 KB) or the index (512 names) is full.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class NameTable {
  public:
    static constexpr size_t kChunkBytes = 4096;
    static constexpr size_t kReservedNames = 512;

    NameTable() {
        chunks.reserve(16);
        names.reserve(kReservedNames);
        NewChunk(kChunkBytes);
    }

    // The table's own copy of `name`: the same view for equal names.
    std::string_view Intern(std::string_view name) {
        auto at = std::lower_bound(names.begin(), names.end(), name);
        if (at != names.end() && *at == name) return *at;
        if (used + name.size() > capacity) NewChunk(std::max(kChunkBytes, name.size()));
        char* copy = chunks.back().get() + used;
        if (!name.empty()) std::memcpy(copy, name.data(), name.size());
        used += name.size();
        const std::string_view kept(copy, name.size());
        names.insert(at, kept);
        return kept;
    }

    size_t Size() const { return names.size(); }

  private:
    void NewChunk(size_t bytes) {
        chunks.push_back(std::make_unique<char[]>(bytes));
        capacity = bytes;
        used = 0;
    }

    std::vector<std::unique_ptr<char[]>> chunks;
    std::vector<std::string_view> names;  // sorted
    size_t capacity = 0;                  // of the last chunk, bytes
    size_t used = 0;                      // of the last chunk, bytes
};

}  // namespace engine
