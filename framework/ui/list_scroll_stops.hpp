#pragma once
#include <string>
#include <vector>

// The arithmetic of the list grid's knobs and range labels, kept apart from the objects so that it
// can be checked on its own.

// Stops of the horizontal knob: one per window of columns the knob can show.
struct T_HorizontalStops {
  int totalDisplays = 0;
  std::vector<float> Triggers;        // x of each stop
  std::vector<float> SectionsWidths;  // distance from each stop to the next
};
// widths: the cells of the first row, truncated; view: the grid's width, truncated; track: the
// indicator's length; indicatorX: its centre.
T_HorizontalStops Calc_HorizontalStops(const std::vector<int>& widths, int view, float track, float indicatorX);

// Stops of the vertical knob.
struct T_VerticalStops {
  int totalDisplays = 1;
  float sectionSize = 0.0f;
  std::vector<int> Triggers;  // y of each stop
};
// heights: the rows the knob counts, truncated, in grid order.
T_VerticalStops Calc_VerticalStops(const std::vector<int>& heights, float track, float indicatorY);

// "first-last" over the total. Rows are passed by their numbers (the header is row 1), columns by
// their 0-based indexes.
std::string VerticalRangeText(int first, int last, int total, bool header);
std::string HorizontalRangeText(int first, int last, int total);
