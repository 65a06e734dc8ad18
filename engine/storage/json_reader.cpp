// Json::Parse: the parsing library's event reader builds our value directly, so no second tree is
// made and key order is ours to keep. This is the only file of the runtime that sees the library.
#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/storage/json.h"

namespace engine {

// Receives the reader's events. The method names and signatures are the ones the library calls.
class JsonBuilder {
  public:
    using number_integer_t = int64_t;
    using number_unsigned_t = uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = nlohmann::json::binary_t;

    bool null() { return Put(Json()); }
    bool boolean(bool flag) { return Put(Json(flag)); }
    bool number_integer(int64_t number) { return Put(Json(number)); }
    bool number_unsigned(uint64_t number) { return Put(Json(number)); }
    bool number_float(double number, const std::string& /*text*/) { return Put(Json(number)); }
    bool string(std::string& text) { return Put(Json(std::move(text))); }
    bool binary(binary_t& /*bytes*/) { return Refuse("binary data is not JSON text"); }

    bool start_object(std::size_t /*count*/) { return Open(Json::Object()); }
    bool key(std::string& name) {
        pendingKey = std::move(name);
        return true;
    }
    bool end_object() {
        // A key given twice keeps its first place and takes its last value (as assigning would).
        Json::MergeRepeatedKeys(open.back()->members);
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t /*count*/) { return Open(Json::Array()); }
    bool end_array() {
        open.pop_back();
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& e) {
        // The library's text starts with its own tag in brackets; the rest names line and column.
        std::string_view text = e.what();
        if (const size_t tagEnd = text.find("] ");
            !text.empty() && text.front() == '[' && tagEnd != text.npos) {
            text.remove_prefix(tagEnd + 2);
        }
        return Refuse(std::string(text));
    }

    Json root;
    std::string error;

  private:
    // Adds a finished value where the reader is: the root, the open array or the open object.
    bool Put(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return true;
        }
        Json& parent = *open.back();
        if (parent.IsObject()) {
            parent.members.push_back(Json::Member{std::move(pendingKey), std::move(value)});
        } else {
            parent.items.push_back(std::move(value));
        }
        return true;
    }

    // Pointers to open containers stay valid: a parent is never appended to while a child is open.
    bool Open(Json container) {
        if (open.size() >= static_cast<size_t>(Json::kMaxDepth)) {
            return Refuse("nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        }
        if (open.empty()) {
            root = std::move(container);
            open.push_back(&root);
            return true;
        }
        Json& parent = *open.back();
        Json* added = nullptr;
        if (parent.IsObject()) {
            parent.members.push_back(Json::Member{std::move(pendingKey), std::move(container)});
            added = &parent.members.back().value;
        } else {
            parent.items.push_back(std::move(container));
            added = &parent.items.back();
        }
        open.push_back(added);
        return true;
    }

    bool Refuse(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }

    std::vector<Json*> open;
    std::string pendingKey;
};

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    JsonBuilder builder;
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                           nlohmann::json::input_format_t::json,
                                           /*strict=*/true, /*ignore_comments=*/false);
    } catch (const std::exception& e) {
        builder.error = e.what();
        parsed = false;
    }
    if (!parsed) {
        if (error) *error = builder.error.empty() ? "the text is not JSON" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.root);
}

}  // namespace engine
