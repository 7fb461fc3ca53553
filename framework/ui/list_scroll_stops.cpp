#include "framework/ui/list_scroll_stops.hpp"

#include <deque>
#include <limits>

#include "platform/strings.hpp"

T_HorizontalStops Calc_HorizontalStops(const std::vector<int>& widths, int view, float track, float indicatorX) {
  const int total = static_cast<int>(widths.size());
  std::deque<int> window;  // widths of the columns in the window being slid along the row
  int acc = 0, n = 0;
  bool started = false;
  for (int i = 0; i < total; ++i) {
    window.push_back(widths[i]);
    if (acc < view) acc += widths[i];
    if (acc > view) started = true;
    if (!started) continue;
    if (acc > view) {
      acc -= window.back();
      window.pop_back();
      // A column wider than the view alone is a display of its own; stepping back to it again
      // would slide the same empty window for ever.
      if (!window.empty()) --i;
    }
    ++n;
    if (!window.empty()) {
      acc -= window.front();
      window.pop_front();
    }
  }
  ++n;  // the window that reaches the last column

  T_HorizontalStops s;
  s.totalDisplays = n;
  // With two displays the section is endless and with one it is negative: the knob never steps.
  const float section = n == 2 ? std::numeric_limits<float>::infinity() : track / static_cast<float>(n - 2);
  s.SectionsWidths.assign(static_cast<std::size_t>(n), section);
  s.Triggers.resize(static_cast<std::size_t>(n));
  s.Triggers[0] = static_cast<float>(plat::FloatToInt(indicatorX) - plat::FloatToInt(track / 2.0f));
  for (int k = 1; k < n; ++k) s.Triggers[k] = s.Triggers[k - 1] + s.SectionsWidths[k - 1];
  return s;
}

T_VerticalStops Calc_VerticalStops(const std::vector<int>& heights, float track, float indicatorY) {
  const int length = plat::FloatToInt(track);
  int acc = 0, n = 1;
  bool started = false;
  for (const int h : heights) {
    if (acc < length) acc += h;
    if (acc >= length) started = true;
    if (started) ++n;
  }
  T_VerticalStops s;
  s.totalDisplays = n;
  const int section = n > 1 ? length / (n - 1) : length;
  s.sectionSize = static_cast<float>(section);
  const int top = plat::FloatToInt(indicatorY) - plat::FloatToInt(track / 2.0f);
  s.Triggers.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) s.Triggers[k] = k * section + top;
  return s;
}

std::string VerticalRangeText(int first, int last, int total, bool header) {
  // With a header the data rows count from 1. One line, as every range reads: a second line in the
  // narrow bar split the range from its total.
  const int shift = header ? 1 : 0;
  return plat::StringFromInt(first - shift) + "-" + plat::StringFromInt(last - shift) + "/" +
         plat::StringFromInt(total);
}

std::string HorizontalRangeText(int first, int last, int total) {
  return plat::StringFromInt(first + 1) + "-" + plat::StringFromInt(last + 1) + " /" + plat::StringFromInt(total);
}
