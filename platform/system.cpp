/*
 * Sends the program's messages out, turning Latin-1 into UTF-8 on the way, and raises its fatal
 * errors as exceptions. Print and Notify can each be redirected, and then pass the text on
 * unconverted.
 */
#include "platform/system.hpp"

#include <SDL.h>
#include <cstdio>
#include <mutex>

#include "platform/strings.hpp"

namespace plat {
namespace {
// The saving and decoding threads print their failures too.
std::mutex printing;
// Not owned: the vector must live until CapturePrint is given another one or null.
std::vector<std::string>* captured = nullptr;
NotifyHook notify_hook = nullptr;
}  // namespace

void Print(const std::string& text) {
  // Held through the flush, so that lines from different threads don't mix.
  const std::lock_guard<std::mutex> lock(printing);
  if (captured) {
    captured->push_back(text);
    return;
  }
  const std::string line = Latin1ToUtf8(text);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void CapturePrint(std::vector<std::string>* lines) {
  const std::lock_guard<std::mutex> lock(printing);
  captured = lines;
}

void CaptureNotify(NotifyHook hook) { notify_hook = hook; }

void Notify(const std::string& text, bool serious) {
  if (notify_hook) return notify_hook(text, serious);
  const std::string utf8 = Latin1ToUtf8(text);
  std::fprintf(stderr, "%s%s\n", serious ? "Error: " : "", utf8.c_str());
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver is null until SDL video is initialised; then, as with the two drivers without a
  // screen, standard error is all there is.
  if (driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen") {
    SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, "QVX",
                             utf8.c_str(), nullptr);
  }
}

void RuntimeError(const std::string& message) { throw RuntimeErrorException(message); }

void ExThrow(const std::string& message) { throw RuntimeErrorException(message); }

}  // namespace plat
