#pragma once
// The engine start, above every other part of the engine: settings,
// singletons, window, message loop with frame pacing, and shutdown. The game
// sets its hooks (QorEngineHooks) before it calls runEngineMain.

// Runs the whole program; returns the process exit code.
int runEngineMain();

// Fills the hooks the engine itself supplies: the renderers and the default
// rendering pass of the scene-graph engine. runEngineMain calls it.
void installEngineHooks();

// The engine's singletons, in their order; the game's come after the
// application through the hooks.
void createEngineSingletons();
// The first scene: initialisation commands, renderers, window engine and the
// game's boot.
void startEngine();
// Destroys every singleton, the last created first.
void destroyEngineSingletons();
