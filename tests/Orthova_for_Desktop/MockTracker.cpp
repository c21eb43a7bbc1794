#include "Orthova_for_Desktop/MockTracker.h"

MockTracker::MockTracker() = default;
MockTracker::~MockTracker() = default;

template class testing::NiceMock<MockTracker>;
template class testing::StrictMock<MockTracker>;
