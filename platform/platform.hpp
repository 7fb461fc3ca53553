#pragma once
// Everything the game asks of the machine.
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/mathx.hpp"
#include "platform/random.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"
