#pragma once
#include <string>

// The word wrap of window texts, as a pure function of the text and the line length in characters.
struct T_WrappedText {
  std::string Text;  // the lines, each but the last followed by "\n"
  int Lines = 0;     // lines appended
};

// The first line holds at most lineLength characters, every later line lineLength + 1 (its final
// space included). A line is cut just after its last space; a word too long for a line is broken
// after lineLength characters, since texts from files and player names reach the wrap. A line feed
// already in the text is an ordinary character.
T_WrappedText WrapWindowText(const std::string& text, int lineLength);

// Characters per line of a window: (width - 2 margins) / width of "x", truncated; at least 1, also
// for a font without an "x".
int WrapLineLength(float width, float margin, float xWidth);
