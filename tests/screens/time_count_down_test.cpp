// The counting text: whole-second steps on real time, its formats, and one call at the end.
#include "screens/time_count_down.h"

#include "screens_fixture.h"

namespace {

class TimeCountDownTest : public screens_test::ScreensFixture {};

TEST_F(TimeCountDownTest, CountsDownOnRealTimeAndCallsBackOnce) {
    openMain();
    Node* n = textNode("count", find("Canvas"));
    auto* count = n->addBehaviour<TimeCountDown>();
    count->prefixTxt = "in ";
    count->endTxt = "!";
    int calls = 0;
    count->StartRun(3.0f, [&calls](bool done) { calls += done ? 1 : 0; });
    EXPECT_EQ(textOf(n), "in 3!");
    // Paused play does not stop it: it counts real time.
    engine.setTimeScale(0.0);
    stepSeconds(1.1);
    EXPECT_EQ(textOf(n), "in 2!");  // one whole second taken off
    stepSeconds(3.0);
    EXPECT_FALSE(count->_isRunning);
    EXPECT_EQ(calls, 1);
    stepSeconds(2.0);
    EXPECT_EQ(calls, 1);
    engine.setTimeScale(1.0);

    count->isTimeFormat = true;
    count->prefixTxt = count->endTxt = "";
    count->StartRun(125.0f);
    EXPECT_EQ(textOf(n), "2m 5sec");
}

}  // namespace
