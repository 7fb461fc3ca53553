#pragma once

// Brings up every unit the screens use, once.
void ModuleInit_GameStates();
