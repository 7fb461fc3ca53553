#include "framework/ui/word_wrap.hpp"

#include <algorithm>

#include "platform/strings.hpp"

T_WrappedText WrapWindowText(const std::string& text, int lineLength) {
  const int L = std::max(1, lineLength);
  const int n = static_cast<int>(text.size());
  T_WrappedText out;
  int p = 0;
  while (p < n) {
    const int allowance = out.Lines == 0 ? L : L + 1;
    if (n - p < allowance) {
      out.Text += text.substr(static_cast<std::size_t>(p));
      ++out.Lines;
      break;
    }
    const std::size_t window = static_cast<std::size_t>(allowance);
    const std::size_t space = text.substr(static_cast<std::size_t>(p), window).rfind(' ');
    int take;
    if (space != std::string::npos) {
      take = static_cast<int>(space) + 1;
    } else {
      // A word longer than the line: break it at the line's end, keeping a space that follows
      // at the end of the line, as every other line does.
      take = L;
      if (p + take < n && text[static_cast<std::size_t>(p + take)] == ' ') ++take;
    }
    out.Text += text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(take));
    out.Text += "\n";
    ++out.Lines;
    p += take;
  }
  return out;
}

int WrapLineLength(float width, float margin, float xWidth) {
  if (!(xWidth > 0.0f)) return 1;
  const float chars = (width - 2.0f * margin) / xWidth;  // single precision, as the layout is
  return std::max(1, plat::FloatToInt(chars));
}
