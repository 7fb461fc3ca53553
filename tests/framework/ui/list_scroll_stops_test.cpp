#include "framework/ui/list_scroll_stops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// A viewport of 100 and a track of 300 centred on x = 400: the track runs from 250 to 550.
TEST(HorizontalStops, CountTheColumnWindowsAndSpreadTheStopsOverTheTrack) {
  const struct {
    std::vector<int> widths;
    int displays;
    std::vector<float> triggers;
  } cases[] = {
      {{60, 60, 60, 60}, 5, {250, 350, 450, 550, 650}},  // left end, a third, two thirds, right end
      {{30, 30, 30, 30, 30}, 4, {250, 400, 550, 700}},   // left end, middle, right end
      {{60, 60}, 3, {250, 550, 850}},
      {{40, 150, 40}, 4, {250, 400, 550, 700}},  // a column wider than the view is a display of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.widths));
    const T_HorizontalStops s = Calc_HorizontalStops(c.widths, 100, 300.0f, 400.0f);
    EXPECT_EQ(s.totalDisplays, c.displays);
    EXPECT_EQ(s.Triggers, c.triggers);
    ASSERT_EQ(s.SectionsWidths.size(), static_cast<std::size_t>(c.displays));
  }
}

TEST(HorizontalStops, WithOneOrTwoDisplaysTheKnobHasNowhereToGo) {
  // Everything fits: one display, a negative section.
  const T_HorizontalStops fits = Calc_HorizontalStops({50, 50, 50}, 100, 300.0f, 400.0f);
  EXPECT_EQ(fits.totalDisplays, 1);
  EXPECT_EQ(fits.Triggers, std::vector<float>{250});
  EXPECT_FLOAT_EQ(fits.SectionsWidths[0], -300.0f);

  // One column wider than the view: two displays and an endless section.
  const T_HorizontalStops wide = Calc_HorizontalStops({150}, 100, 300.0f, 400.0f);
  EXPECT_EQ(wide.totalDisplays, 2);
  EXPECT_TRUE(std::isinf(wide.SectionsWidths[0]) && wide.SectionsWidths[0] > 0);
  EXPECT_FLOAT_EQ(wide.Triggers[0], 250.0f);
}

TEST(HorizontalStops, EndsForAnyColumnWiderThanTheView) {
  // These slid an empty window for ever; run them where a hang fails instead of stopping the suite.
  const std::vector<std::vector<int>> cases = {{150}, {40, 150, 40}, {150, 150, 150}, {30, 30, 500, 30}, {101}};
  for (const auto& widths : cases) {
    // Detached, so that a walk that never ends fails the test rather than blocking it.
    auto result = std::make_shared<std::promise<T_HorizontalStops>>();
    auto done = result->get_future();
    std::thread([result, widths] { result->set_value(Calc_HorizontalStops(widths, 100, 300.0f, 400.0f)); }).detach();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << ::testing::PrintToString(widths);
    const T_HorizontalStops s = done.get();
    EXPECT_GE(s.totalDisplays, 2);
    EXPECT_LE(s.totalDisplays, static_cast<int>(widths.size()) + 1);
  }
}

TEST(VerticalStops, StartWhereTheRowsFillTheTrack) {
  // Rows of 20 on a track of 40 centred on y = 300: the running height reaches 40 at the second row.
  const T_VerticalStops s = Calc_VerticalStops({20, 20, 20, 20}, 40.0f, 300.0f);
  EXPECT_EQ(s.totalDisplays, 4);
  EXPECT_FLOAT_EQ(s.sectionSize, 13.0f);  // 40 div 3
  EXPECT_EQ(s.Triggers, (std::vector<int>{280, 293, 306, 319}));

  // Rows that never fill the track: a single stop at its top.
  const T_VerticalStops one = Calc_VerticalStops({20, 20}, 100.0f, 300.0f);
  EXPECT_EQ(one.totalDisplays, 1);
  EXPECT_FLOAT_EQ(one.sectionSize, 100.0f);
  EXPECT_EQ(one.Triggers, std::vector<int>{250});
}

TEST(RangeLabels, NumberRowsAndColumnsFromOne) {
  EXPECT_EQ(VerticalRangeText(1, 5, 12, false), "1-5/12");
  EXPECT_EQ(VerticalRangeText(2, 6, 11, true), "1-5/11");  // the header is row 1
  EXPECT_EQ(HorizontalRangeText(0, 3, 28), "1-4 /28");
  EXPECT_EQ(HorizontalRangeText(0, -1, 5), "1-0 /5");  // a first column too wide to show
}

}  // namespace
