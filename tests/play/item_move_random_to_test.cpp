// The flying item icon: its wait, its path to the target and its end.
#include "play/item_move_random_to.h"

#include <gtest/gtest.h>

#include "play_fixture.h"
#include "support/scaled_random.h"

namespace {

class ItemMoveRandomToTest : public play_test::PlayFixture {};

TEST_F(ItemMoveRandomToTest, WaitsThenFliesToTheTargetAndVanishes) {
    struct Case {
        float draw;     // 0: the deepest dip (-2) and the slowest speed (0.4); 1: +0.5 and 0.6
        float seconds;  // the flight: half a unit of distance at that speed
    };
    for (Case c : {Case{0.0f, 0.5f / 0.4f}, Case{1.0f, 0.5f / 0.6f}}) {
        SCOPED_TRACE(c.draw);
        ScaledRandom random(c.draw);
        engine.setRandom(random);
        Node* parent = engine.createNode("Canvas");
        Node* target = engine.createNode("btn_hint", parent);
        target->setPosition({300.0f, -200.0f, 0.0f});
        ItemMoveRandomTo* fly = ItemMoveRandomTo::spawn(parent, "icon_hint", {80.0f, 80.0f, 0.0f},
                                                        {-100.0f, 50.0f, 0.0f}, target, 0.5f);
        NodeRef icon(&fly->node());
        stepSeconds(0.45);
        ASSERT_TRUE(icon.get());
        EXPECT_EQ(icon->position(), Vector3(-100.0f, 50.0f, 0.0f)) << "still waiting";

        // Halfway along x's curve: between start and target, and turning.
        stepSeconds(0.05 + 0.2 / (0.4 + 0.2 * c.draw));
        ASSERT_TRUE(icon.get());
        EXPECT_GT(icon->position().x, -100.0f);
        EXPECT_LT(icon->position().x, 300.0f);
        EXPECT_NE(icon->localRotation, 0.0f);
        // x has arrived before y does.
        stepSeconds(0.25 / (0.4 + 0.2 * c.draw));
        ASSERT_TRUE(icon.get());
        EXPECT_FLOAT_EQ(icon->position().x, 300.0f);
        EXPECT_GT(icon->position().y, -200.0f);
        stepSeconds(c.seconds * 0.5 + 0.1);
        EXPECT_FALSE(icon.get()) << "gone once it arrived";
        engine.destroy(parent);
        step();
    }
}

TEST_F(ItemMoveRandomToTest, WithoutATargetItVanishesAfterItsWait) {
    Node* parent = engine.createNode("Canvas");
    ItemMoveRandomTo* fly =
        ItemMoveRandomTo::spawn(parent, "icon_hint", {80.0f, 80.0f, 0.0f}, {}, nullptr, 0.2f);
    NodeRef icon(&fly->node());
    stepSeconds(0.1);
    EXPECT_TRUE(icon.get());
    stepSeconds(0.2);
    EXPECT_FALSE(icon.get());
}

}  // namespace
