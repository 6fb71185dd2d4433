/*
 * Checks the random and list helpers partly by exact rules and partly by counting many draws. Each
 * test starts from the same seed, so the statistical checks see repeatable numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "framework/helpers/ListExtensions.h"
#include "framework/helpers/RandomUtil.h"
#include "support/EngineFixture.h"

namespace RandomUtil = Extensions::RandomUtil;
namespace ListExtensions = Extensions::ListExtensions;

namespace {
class RandomUtilTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Random::InitState(7);
    }
};

enum class Pick { A, B, C };
// "Again" repeats the value of C, so the enum has four named entries but three distinct values.
VELMORA_ENUM(Pick, {"A", 0}, {"B", 1}, {"C", 2}, {"Again", 2})
}  // namespace

TEST_F(RandomUtilTest, ChancesAtTheirBoundsAreCertain) {
    // With 2000 draws, even a one in a hundred slip at a bound would almost surely show.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(RandomUtil::GetChance(0));
        ASSERT_TRUE(RandomUtil::GetChance(100));
        ASSERT_FALSE(RandomUtil::GetChance(0.f));
    }
}

TEST_F(RandomUtilTest, WeightedPicksFollowTheWeightsAndAllZeroIsALogicError) {
    std::array<int, 3> counts{};
    // Of 40000 draws, weights 3 and 1 should get about 30000 and 10000, a ratio of 3, and weight 0
    // none. Without a positive weight there is nothing to pick, and the call throws.
    for (int i = 0; i < 40000; ++i)
        ++counts[static_cast<size_t>(RandomUtil::NextWeightedInd(std::vector<int>{0, 3, 1}))];
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(static_cast<double>(counts[1]) / counts[2], 3.0, 0.15);
    EXPECT_THROW(RandomUtil::NextWeightedInd(std::vector<int>{0, 0}), std::logic_error);
    EXPECT_THROW(RandomUtil::NextWeightedInd(std::vector<float>{0.f, -1.f}), std::logic_error);
}

TEST_F(RandomUtilTest, EnumPicksCountADuplicatedValueTwice) {
    std::array<int, 3> counts{};
    // Picks are made per named entry, so each of the four gets about 10000 draws and value 2
    // collects those of both C and "Again", about 20000.
    for (int i = 0; i < 40000; ++i) ++counts[static_cast<size_t>(RandomUtil::NextEnum<Pick>())];
    EXPECT_NEAR(counts[2] / 20000.0, 1.0, 0.05);
    EXPECT_NEAR(counts[0] / 10000.0, 1.0, 0.07);
}

TEST_F(RandomUtilTest, TakeAndShuffleKeepEveryElementOnce) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> taken = RandomUtil::Take(list, 4);
    ASSERT_EQ(taken.size(), 4u);
    // Sorting brings equal values together, so adjacent_find would reveal an element taken twice.
    // This works because the source values are all different.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    std::vector<int> shuffled = list;
    ListExtensions::Shuffle(shuffled);
    // Only the contents are compared, since a shuffle may happen to return the original order.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
}

TEST_F(RandomUtilTest, BorderPointsLieOnTheRectanglesEdges) {
    const Engine::Rect rect{10, 20, 30, 40};
    for (int i = 0; i < 500; ++i) {
        const Engine::Vector2 p = RandomUtil::NextPointOnRectBorder(rect);
        // Exact equality is intended: a point must lie on an edge's own coordinate, and its other
        // coordinate must stay within the rectangle.
        const bool onVertical = (p.x == rect.x || p.x == rect.xMax()) && p.y >= rect.y && p.y <= rect.yMax();
        const bool onHorizontal = (p.y == rect.y || p.y == rect.yMax()) && p.x >= rect.x && p.x <= rect.xMax();
        ASSERT_TRUE(onVertical || onHorizontal) << p.x << ", " << p.y;
    }
}

TEST_F(RandomUtilTest, EmptyAndNegativeInputsLogAndYieldEmptyResults) {
    // An empty list yields the element type's default value, 0 for int, so the log line is what
    // tells it from a real item. A negative length gives an empty optional, while 3 gives {0, 1,
    // 2}.
    EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<int>{}), 0);
    EXPECT_TRUE(LogContains("List was empty."));
    EXPECT_FALSE(ListExtensions::ArrayOfIndices(-1).has_value());
    EXPECT_TRUE(LogContains("Length cannot be negative."));
    EXPECT_EQ(*ListExtensions::ArrayOfIndices(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ListExtensions::Append(std::vector<int>{1}, 2), (std::vector<int>{1, 2}));
}
