#include <gtest/gtest.h>

#include "framework/ui/word_wrap.hpp"

namespace {

struct WrapCase {
  const char* name;
  std::string text;
  int length;
  std::string wrapped;
  int lines;
};

class WordWrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapTable, Wraps) {
  const WrapCase& c = GetParam();
  const T_WrappedText w = WrapWindowText(c.text, c.length);
  EXPECT_EQ(w.Text, c.wrapped);
  EXPECT_EQ(w.Lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordWrapTable,
    ::testing::Values(
        WrapCase{"Empty", "", 10, "", 0},
        WrapCase{"ShortStaysOneLine", "Hello you", 10, "Hello you", 1},
        // The whole-rest rule needs fewer characters than the allowance.
        WrapCase{"ExactFitIsCutAtItsLastSpace", "abcd efghi", 10, "abcd \nefghi", 2},
        // The first line holds 10, a later line 11 with its space.
        WrapCase{"LaterLinesHoldOneMore", "aaaa bbbb cccccccccc dd", 10, "aaaa bbbb \ncccccccccc \ndd", 3},
        WrapCase{"NineLettersThenThree", "aaaaaaaaa bbb", 10, "aaaaaaaaa \nbbb", 2},
        WrapCase{"DoubleSpacesStayInTheLine", "aaaa  bbbb  cc", 10, "aaaa  \nbbbb  cc", 2},
        WrapCase{"LineFeedIsAnOrdinaryCharacter", "ab\ncd efgh ij", 10, "ab\ncd \nefgh ij", 2},
        // A word longer than a line is broken at the line's end; the space after it stays on its line.
        WrapCase{"LongFirstWordIsBroken", "cccccccccc dd", 10, "cccccccccc \ndd", 2},
        WrapCase{"WordWithoutEndIsBrokenEveryLine", std::string(25, 'x'), 10,
                 std::string(10, 'x') + "\n" + std::string(10, 'x') + "\n" + std::string(5, 'x'), 3},
        WrapCase{"LongLaterWordIsBroken", "ab cdefghijklmnop q", 5, "ab \ncdefg\nhijkl\nmnop \nq", 5},
        WrapCase{"LongWordInTheRestIsKept", "ab cdefghijkl", 10, "ab \ncdefghijkl", 2},
        // Highlight marks are characters like any other.
        WrapCase{"HighlightMarksCount", "<abcd> efg hij", 10, "<abcd> \nefg hij", 2},
        WrapCase{"HighlightCutInsideIsKept", "one <two three> four", 10, "one <two \nthree> \nfour", 3},
        WrapCase{"ZeroLengthActsAsOne", "ab c", 0, "a\nb \nc", 3}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(WordWrap, LineLengthFromTheWindowWidth) {
  EXPECT_EQ(WrapLineLength(400.0f, 10.0f, 9.0f), 42);  // 380 / 9 = 42.2
  EXPECT_EQ(WrapLineLength(120.0f, 10.0f, 10.0f), 10);
  EXPECT_EQ(WrapLineLength(400.0f, 10.0f, 0.0f), 1) << "a font without an x";
  EXPECT_EQ(WrapLineLength(10.0f, 10.0f, 9.0f), 1) << "narrower than its margins";
}

}  // namespace
