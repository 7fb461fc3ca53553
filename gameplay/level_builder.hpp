#pragma once

// Turns the three level settings into a playable board: the level record, the invention, the
// market with its items, the people with their needs and envy, and the first prices.
void Create_Nivel(int pieceKinds, int people, int envy);
void Create_Personas(int people, int pieceKinds, int envy);

void ModuleInit_LevelBuilder();
