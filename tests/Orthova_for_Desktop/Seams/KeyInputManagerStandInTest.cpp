#include "Orthova_for_Desktop/Seams/KeyInputManager.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(KeyInputManagerStandIn, OwnsNoChangeCounts) {
    EXPECT_TRUE(KeyInputManager::shared()->ownPasteboardChangeCounts().isEmpty());
}

}  // namespace
