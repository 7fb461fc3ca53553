#pragma once

// A unit's once-only start-up: `if (!ModuleInit_FirstRun(done)) return;` at the top of its
// ModuleInit_..., with `done` a static of that unit. Every guard that has run is remembered here,
// so that a fresh start (the test fixtures, the seeded player's restart) can forget them all at
// once and the next ModuleInit_... runs again as in a new process.
bool ModuleInit_FirstRun(bool& done);
void ForgetModuleInits();
