#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// One line to standard output (Latin-1 text, written as UTF-8).
void Print(const std::string& text);

// Tests collect the printed lines instead of (or beside) standard output.
void CapturePrint(std::vector<std::string>* lines);

// A message box; on a machine without a display, standard error.
void Notify(const std::string& text, bool serious = false);
// Tests see each box as it would open (and wait for its click) instead of its being shown.
using NotifyHook = void (*)(const std::string& text, bool serious);
void CaptureNotify(NotifyHook hook);

// A fatal error of the game. It is thrown, so that the program's top level reports it and ends, and a
// test can expect it.
struct RuntimeErrorException : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void RuntimeError(const std::string& message);
[[noreturn]] void ExThrow(const std::string& message);

}  // namespace plat
