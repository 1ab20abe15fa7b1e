#pragma once
// Everything the application object needs before the first window: the style, the
// faces the windows are drawn with, the toolkit's own texts in Dutch, and the roles
// a screen reader sees. The program, its tests and its tools prepare it the same
// way.
namespace application {

// Call right after the application object exists.
void prepare();

// True when the toolkit's own texts (the context menu of a text box, the buttons
// of a message box) are Dutch.
bool toolkitSpeaksDutch();

} // namespace application
