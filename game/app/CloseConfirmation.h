#pragma once
// The application's close confirmation. A close the user asks for (the
// window's close button) does not close at once: a caution box asks
// "アプリケーションを終了しますか？" with the buttons No and Yes, No having the
// focus. Yes closes the window as the program's own request; No closes the
// box and the game goes on. While a box is open a further request opens no
// second one.

// The engine's close query (QorEngineHooks::queryCloseFn): opens the box and
// answers false, which keeps the window open; true without the window toolkit,
// where nothing could ask.
bool confirmClose();
