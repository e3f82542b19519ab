#pragma once
#include <gtest/gtest.h>

namespace harness {

// Installed by every test program: after each test, the windows it left behind go, so the next test in
// the same process starts with none. The windows the program keeps (forms::get) are destroyed, and so
// are the windows that own themselves (freed when closed, such as print previews), whether or not the
// test closed them. Deferred deletions run too, so nothing half-gone reaches the next test.
class LeftoverWindows : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override;
};

// What OnTestEnd does, for the harness's own tests.
void removeLeftoverWindows();

}  // namespace harness
