#pragma once
// A fresh machine with a scripted random source and a memory-only store, for rule tests.

#include <gtest/gtest.h>

#include "host/log.h"
#include "host/prefs.h"
#include "host/random.h"
#include "rules/ZeDiData02.h"

namespace zedi::testing {

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ZeDiData02::Reset(); }
  void TearDown() override {
    // Every scripted draw must have been asked for, each inside its range.
    EXPECT_EQ(random.Pending(), 0u) << "scripted draws left over";
    EXPECT_EQ(random.Misfits(), 0) << "a scripted draw fell outside the asked range";
    ZeDiData02::Reset();
  }

  host::ScriptedRandom random;
  host::Prefs prefs;  // memory only
  host::Log log{host::Log::Options{.to_stderr = false, .capture = true}};
};

}  // namespace zedi::testing
