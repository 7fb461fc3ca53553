/*
 * Scripts a key press, two wheel turns and a close request, takes the wheel events out from
 * between the others, and checks that the rest still come out in order.
 */
#include <gtest/gtest.h>

#include "platform/input.hpp"

namespace {

TEST(EventOfKind, TakesOnlyThatKindAndLeavesTheRestInOrder) {
  plat::script::Reset();
  plat::script::SetKey('A', true);
  plat::script::Wheel(-2);
  plat::script::RequestClose();
  plat::script::Wheel(1);

  ASSERT_EQ(plat::PollEventOfKind(plat::EVENT_MOUSEWHEEL), plat::EVENT_MOUSEWHEEL);
  EXPECT_EQ(plat::EventData(), -2);
  EXPECT_EQ(plat::PeekEvent(), plat::EVENT_KEYDOWN);
  ASSERT_EQ(plat::PollEventOfKind(plat::EVENT_MOUSEWHEEL), plat::EVENT_MOUSEWHEEL);
  EXPECT_EQ(plat::EventData(), 1);
  // No wheel event is left: the call returns 0 and the two waiting events stay queued.
  EXPECT_EQ(plat::PollEventOfKind(plat::EVENT_MOUSEWHEEL), 0);
  EXPECT_EQ(plat::EventID(), plat::EVENT_MOUSEWHEEL) << "none left: the current event stays";

  EXPECT_EQ(plat::PollEvent(), plat::EVENT_KEYDOWN);
  EXPECT_EQ(plat::PollEvent(), plat::EVENT_APPTERMINATE);
  EXPECT_EQ(plat::PollEvent(), 0);
  plat::script::Reset();
}

}  // namespace
