#include <gtest/gtest.h>

#include <string>

#include "platform/core/listener.h"

using namespace sb;

// A listener that removes itself mid-call still has its captures until it returns (the address
// sanitizer sees the difference); the next tell reaches nobody.
TEST(ListenerTest, MayRemoveItselfWhileItIsTold) {
    Listener<int> listener;
    std::string heard;
    listener.Set([&listener, &heard, name = std::string(64, 'x')](int value) {
        listener.Set({});
        heard = name.substr(0, 1) + std::to_string(value);
    });
    ASSERT_TRUE(listener);
    listener.Tell(7);
    EXPECT_EQ(heard, "x7");
    EXPECT_FALSE(listener);
    listener.Tell(8);
    EXPECT_EQ(heard, "x7");
}
