/*
 * Turns the text of a script line into one scene object, or into null with a reason. ResolveTarget
 * tries a path, then an object name, then a component type, and the first form that settles the
 * matter ends the search. Types are compared by the readable class name that ComponentTypeName
 * derives from run-time type information, with FindComponentByType doing the search on a single
 * object. An ambiguous target is refused, not guessed at, so a script does not act on an arbitrary
 * match.
 */
#include "target.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "script_args.h"

namespace app {

std::string ComponentTypeName(const engine::Component& component) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so this names the
    // derived class and not the base.
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to be released with free
    // and not delete. If it fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::": in "game::OvenBell" it is found at 4, and the text from 6
    // on is "OvenBell".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

engine::Component* FindComponentByType(engine::GameObject& object, std::string_view typeName) {
    for (const auto& c : object.Components()) {
        // The comparison is exact and case-sensitive. Components already marked for destruction
        // are passed over, so a target does not resolve through one about to vanish.
        if (!c->IsDestroyRequested() && ComponentTypeName(*c) == typeName) return c.get();
    }
    return nullptr;
}

engine::GameObject* ResolveTarget(engine::World& world, std::string_view target, std::string* why) {
    // Lets each failure set the reason and return null in one statement; why may be null if the
    // caller does not want the text.
    auto fail = [why](std::string message) -> engine::GameObject* {
        if (why) *why = std::move(message);
        return nullptr;
    };
    if (target.empty()) return fail("no target named");
    // 1. A path from a root.
    if (target.find('/') != std::string_view::npos) {
        // A target with a slash is settled here: if the path fails, names and types are not tried.
        if (engine::GameObject* found = world.FindByPath(target)) return found;
        return fail("no object at path " + QuoteInput(target));
    }
    // 2. A unique object name (active or not).
    std::vector<engine::GameObject*> named;
    world.ForEachObject([&](engine::GameObject& go) {
        if (go.Name() == target) named.push_back(&go);
    });
    if (named.size() == 1) return named.front();
    if (named.size() > 1) {
        // Several objects share the name: an active one, if it is the only active one, is meant.
        engine::GameObject* active = nullptr;
        int activeCount = 0;
        for (engine::GameObject* go : named) {
            if (go->ActiveInHierarchy()) {
                active = go;
                ++activeCount;
            }
        }
        // With three objects of one name and one of them active, that one is returned; with none
        // or two active the name is refused.
        if (activeCount == 1) return active;
        return fail("the name " + QuoteInput(target) + " is not unique (" + std::to_string(named.size()) +
                    " objects); give a path or Type#k");
    }
    // 3. Type or Type#k among active objects, in scene order.
    std::string_view typeName = target;
    size_t k = 0;
    bool indexed = false;
    // Reached only when no object has the whole text as its name, so an object whose name contains
    // '#' is still found by name.
    if (const size_t hash = target.find('#'); hash != std::string_view::npos) {
        typeName = target.substr(0, hash);
        const std::string_view digits = target.substr(hash + 1);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        // Comparing p with the end rejects trailing characters: "Bell#2x" parses 2 but stops at
        // the x. An empty part, a minus sign or a number too large for size_t sets ec.
        if (ec != std::errc() || p != digits.data() + digits.size()) {
            return fail(QuoteInput(target) + ": the part after # must be a number");
        }
        indexed = true;
    }
    std::vector<engine::GameObject*> typed;
    world.ForEachObject(
        [&](engine::GameObject& go) {
            // An object is added once however many matching components it carries, so k counts
            // objects, not components.
            if (go.ActiveInHierarchy() && FindComponentByType(go, typeName)) typed.push_back(&go);
        },
        false);
    if (indexed) {
        // k starts at 0: with three matches, #0 to #2 are valid and #3 fails.
        if (k < typed.size()) return typed[k];
        return fail("there are " + std::to_string(typed.size()) + " active objects with a " +
                    QuoteInput(typeName) + ", so no #" + std::to_string(k));
    }
    if (typed.size() == 1) return typed.front();
    if (typed.empty()) return fail("no object, path or active component type named " + QuoteInput(target));
    return fail(std::to_string(typed.size()) + " active objects carry a " + QuoteInput(typeName) + "; use " +
                QuoteInput(std::string(typeName) + "#k"));
}

}  // namespace app
