// Lines: where each place stands, who faces whom, and how the line moves up when the head leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customers/customer_ai.h"
#include "customers/line.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::Vector3;
using game::Line;

class LineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    Line* MakeLine(Line::LineType type, Line::LineAxis axis, Line::LineDirection direction, float distance,
                   Vector3 at = Vector3::Zero()) {
        engine::CreationBatch batch;
        engine::GameObject* object = engine::CreateObject("Line");
        object->GetTransform().SetPosition(at);
        Line* line = object->AddComponent<Line>();
        line->lineType = type;
        line->lineAxis = axis;
        line->lineDirection = direction;
        line->lineDistance = distance;
        look = engine::CreateObject("Door");
        line->lookPoint = look;
        return line;
    }
    game::CustomerAI* Customer(const std::string& name) {
        engine::CreationBatch batch;
        return engine::CreateObject(name)->AddComponent<game::CustomerAI>();
    }

    engine::World world;
    engine::LogCapture log;
    engine::GameObject* look = nullptr;
};

struct PlaceCase {
    const char* name;
    Line::LineAxis axis;
    Line::LineDirection direction;
    float distance;
    Vector3 origin;
    std::vector<Vector3> places;  // places 1, 2, 3
};

class StraightLinePlaces : public LineTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StraightLinePlaces, StandEvenlySpacedAlongTheAxis) {
    const PlaceCase& c = GetParam();
    Line* line = MakeLine(Line::LineType::Straight, c.axis, c.direction, c.distance, c.origin);
    for (size_t n = 0; n < c.places.size(); ++n) {
        const Vector3 at = line->GetLinePosition(static_cast<int>(n) + 1);
        EXPECT_NEAR(at.x, c.places[n].x, 1e-5f) << "place " << n + 1;
        EXPECT_NEAR(at.y, c.places[n].y, 1e-5f) << "place " << n + 1;
        EXPECT_NEAR(at.z, c.places[n].z, 1e-5f) << "place " << n + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StraightLinePlaces,
                         ::testing::Values(PlaceCase{"ZMinusAtOrigin",
                                                     Line::LineAxis::Z,
                                                     Line::LineDirection::Minus,
                                                     1.5f,
                                                     {},
                                                     {{0, 0, 0}, {0, 0, -1.5f}, {0, 0, -3}}},
                                           PlaceCase{"XPlusFromAPoint",
                                                     Line::LineAxis::X,
                                                     Line::LineDirection::Plus,
                                                     1.0f,
                                                     {2, 0, 5},
                                                     {{2, 0, 5}, {3, 0, 5}, {4, 0, 5}}},
                                           PlaceCase{"XMinusBeforeTheCounter",
                                                     Line::LineAxis::X,
                                                     Line::LineDirection::Minus,
                                                     0.8f,
                                                     {6, 0, 1},
                                                     {{6, 0, 1}, {5.2f, 0, 1}, {4.4f, 0, 1}}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LineTest, ASpacingOfZeroOrLessFallsBackToOneMetreWithAWarning) {
    Line* line = MakeLine(Line::LineType::Straight, Line::LineAxis::Z, Line::LineDirection::Plus, 0.0f);
    EXPECT_FLOAT_EQ(line->lineDistance, 1.0f);
    EXPECT_TRUE(log.Contains("lineDistance must be greater than 0. Setting to default value of 1."));
    EXPECT_NEAR(line->GetLinePosition(3).z, 2.0f, 1e-5f);
}

TEST_F(LineTest, ANodeLineStandsOnItsNodesAndPastTheLastAtItsOwnPosition) {
    engine::GameObject* parent = engine::CreateObject("Nodes");
    for (float z : {1.0f, 2.5f})
        engine::CreateObject("Node", &parent->GetTransform())->GetTransform().SetPosition({0, 0, z});
    Line* line;
    {
        engine::CreationBatch batch;
        engine::GameObject* object = engine::CreateObject("Line");
        object->GetTransform().SetPosition({9, 0, 9});
        line = object->AddComponent<Line>();
        line->lineType = Line::LineType::Node;
        line->nodesParent = parent;
    }
    ASSERT_EQ(line->nodes.size(), 2u);
    EXPECT_NEAR(line->GetLinePosition(2).z, 2.5f, 1e-5f);
    EXPECT_NEAR(line->GetLinePosition(3).x, 9.0f, 1e-5f) << "beyond the last node: the line's own position";
    EXPECT_TRUE(log.Contains("Invalid node index 2. Returning default position."));
    line->nodes.clear();
    EXPECT_NEAR(line->GetLinePosition(1).z, 9.0f, 1e-5f);
    EXPECT_TRUE(log.Contains("Nodes list is empty! Returning default position."));
}

TEST_F(LineTest, RemovingFromAnEmptyLineWarnsAndChangesNothing) {
    Line* line = MakeLine(Line::LineType::Straight, Line::LineAxis::Z, Line::LineDirection::Minus, 1.0f);
    line->RemoveCustomerFromLine();
    EXPECT_TRUE(log.Contains("No customers to remove!"));
    EXPECT_TRUE(line->IsEmpty());
}

TEST_F(LineTest, TheHeadFacesTheLookPointAndEveryoneElseTheCustomerInFront) {
    Line* line = MakeLine(Line::LineType::Straight, Line::LineAxis::Z, Line::LineDirection::Minus, 1.0f);
    game::CustomerAI* a = Customer("A");
    game::CustomerAI* b = Customer("B");
    game::CustomerAI* c = Customer("C");
    EXPECT_NEAR(line->AddCustomerToLineAndGetTargetPosition(*a).z, 0.0f, 1e-5f);
    EXPECT_NEAR(line->AddCustomerToLineAndGetTargetPosition(*b).z, -1.0f, 1e-5f);
    EXPECT_NEAR(line->AddCustomerToLineAndGetTargetPosition(*c).z, -2.0f, 1e-5f);
    line->CustomerReachedTheLine(*b);
    EXPECT_EQ(line->CustomerCount(), 3) << "a customer already in the line is not added twice";
    EXPECT_EQ(line->GetLookPoint(*a), look);
    EXPECT_EQ(line->GetLookPoint(*b), &a->GetGameObject());
    EXPECT_EQ(line->GetLookPoint(*c), &b->GetGameObject());

    // The head leaves: everyone moves up a place and faces anew.
    line->RemoveCustomerFromLine();
    EXPECT_EQ(line->FirstCustomer(), b);
    EXPECT_NEAR(b->targetPosition.z, 0.0f, 1e-5f);
    EXPECT_NEAR(c->targetPosition.z, -1.0f, 1e-5f);
    EXPECT_EQ(b->lookPoint.Get(), look);
    EXPECT_EQ(c->lookPoint.Get(), &b->GetGameObject());
}

}  // namespace
