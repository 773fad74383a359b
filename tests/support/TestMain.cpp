#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
