/*
 * Picks one angry line at random; with no lines it returns a static string, so the reference stays
 * valid either way.
 */
#include "customers/customer_components.h"

#include "engine/core/random.h"

namespace game {

const std::string& CustomerComponents::GetARandomAngryReaction() const {
    static const std::string kNone;
    if (angryCustomerReactions.empty()) return kNone;
    const int i = engine::Random::Range(0, static_cast<int>(angryCustomerReactions.size()));
    return angryCustomerReactions[static_cast<size_t>(i)];
}

}  // namespace game
