#pragma once
#include <functional>
#include <string>

#include "platform/stream.hpp"

// Writes a whole file so that a crash or a full disk never leaves it torn: the bytes go to a
// temporary file beside the target, are flushed to disk, and only then replace the target. On any
// failure the temporary file is removed, the target is left as it was, and the result is false.
bool SaveFileAtomically(const std::string& path, const std::function<void(const plat::Stream&)>& write);

// The temporary file SaveFileAtomically writes for a target.
std::string SaveTempPath(const std::string& path);
