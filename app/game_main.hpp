#pragma once

// Start-up, the main loop and the exit. Returns the process exit code.
int GameMain();
