#include "Orthova_for_Desktop/Utilities/ResourceState.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using State = ResourceState<QStringList>;

TEST(ResourceState, StartsEmpty) {
    const State state;
    EXPECT_EQ(state.state(), State::Case::empty);
    EXPECT_EQ(state.data(), nullptr);
}

TEST(ResourceState, EqualOnlyInTheSameCaseWithEqualValues) {
    const State states[] = {State::empty(), State::loading(), State::loaded({"a"}), State::loaded({"b"}),
                            State::loaded({})};
    for (size_t i = 0; i < std::size(states); ++i) {
        for (size_t j = 0; j < std::size(states); ++j)
            EXPECT_EQ(states[i] == states[j], i == j) << i << " vs " << j;
    }
    EXPECT_EQ(State::loaded({"a"}), State::loaded({"a"}));
    EXPECT_EQ(State::empty(), State());
}

TEST(ResourceState, LoadedKeepsItsValue) {
    const State state = State::loaded({"x", "y"});
    EXPECT_EQ(state.state(), State::Case::loaded);
    ASSERT_NE(state.data(), nullptr);
    EXPECT_EQ(*state.data(), QStringList({"x", "y"}));
    EXPECT_EQ(State::loading().data(), nullptr);
}

}  // namespace
