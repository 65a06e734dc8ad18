// What play does at its events, counted at the allocator: a call scheduled under a name never seen
// before, and a log line formatted on the stack. And the names themselves stay right.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bench/alloc_count.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Door : public Component {};

TEST(EventAllocations, ACallUnderANewNameAndAStackFormattedLineAllocateNothing) {
    if (!bench::kAllocationsCounted) GTEST_SKIP() << "the sanitizer owns malloc: nothing is counted";
    World world;
    Door* door = world.CreateObject("Door")->AddComponent<Door>();
    world.Step(1.0f / 60.0f);
    // Names built before counting: the table copies them, so the callers' strings may go.
    std::array<std::string, 8> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = "CheckForCloseDoorNumber" + std::to_string(i);
    int calls = 0;
    std::array<char, 96> line;
    Log::SetEcho(false);
    const uint64_t before = bench::Allocations();
    for (const std::string& name : names) door->Schedule(name, 0.0f, [&calls] { ++calls; });
    for (const std::string& name : names) door->Schedule(name, 0.0f, [&calls] { ++calls; });
    Log::Info(FormatInto(line, "{0} leaves angry: {1}", {"Customer07", "I've waited long enough!"}));
    const uint64_t allocated = bench::Allocations() - before;
    Log::SetEcho(true);
    EXPECT_EQ(allocated, 0u) << "an event in play reached the allocator";
    EXPECT_TRUE(door->IsScheduled(names[7])) << "the call is found again by an equal name";
    names.fill(std::string(40, 'x'));  // the callers' texts are gone
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 16);
}

TEST(FormatInto, FillsHolesLikeFormatAndCutsAtTheBuffer) {
    std::array<char, 64> roomy;
    EXPECT_EQ(FormatInto(roomy, "{1}-{0}-{2}", {"a", "b"}), "b-a-{2}") << "the same text as Format";
    std::array<char, 8> tight;
    EXPECT_EQ(FormatInto(tight, "{0} leaves", {"Customer07"}), "Customer") << "cut at 8 characters";
    EXPECT_EQ(FormatInto(std::span<char>(), "{0}", {"x"}), "") << "an empty buffer takes nothing";
}

}  // namespace
