#pragma once
#include <sys/types.h>

#include <string>

// A test can run this test program again as a child process that plays one part of the game, and
// kill it at the moment it chooses: started so, the program runs that part instead of the tests.
namespace testenv {

using ChildPart = int (*)(const std::string& arg);
// Registers a part under its name (from a constant at namespace scope in the test that starts it).
bool RegisterChildPart(const std::string& name, ChildPart part);
// Called by main before the tests: the part's exit code when this process is such a child, else -1.
int RunChildPartIfAsked();
// Starts the part with its argument in a child process, whose output is dropped; -1 when it cannot.
pid_t StartChildPart(const std::string& name, const std::string& arg);

}  // namespace testenv
